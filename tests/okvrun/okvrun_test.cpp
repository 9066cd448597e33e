// The real okvrun in a home of its own: registration, scripts, safe starting, the store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/okvrun/temp_home.h"

using namespace okvtest;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const char* kCommandKey = "HKEY_CLASSES_ROOT\\OKVfile\\shell\\open\\command";

// The registered command as the export shows it: "PROGRAM" "%1", quotes escaped.
std::string CommandData(const fs::path& program) {
    return "@=\"\\\"" + program.string() + "\\\" \\\"%1\\\"\"\n";
}

void WaitForLines(const fs::path& file, size_t least, double seconds = 10) {
    for (int i = 0; i < seconds * 20 && ReadLines(file).size() < least; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

TEST(OkvrunRegister, NoArgumentsRegistersOkvAndOpensTheIndexPage) {
    TempHome home;
    RunResult run = home.Okvrun({});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> opened = home.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (home.course / "index.htm").string());

    std::string exe = (home.course / "okvrun").string();
    std::string all = home.Export();
    EXPECT_THAT(all, HasSubstr("[HKEY_CLASSES_ROOT\\.OKV]\n@=\"OKVfile\"\n"));
    EXPECT_THAT(all, HasSubstr("[HKEY_CLASSES_ROOT\\OKVfile]\n@=\"Tessary OKV\"\n"
                               "\"EditFlags\"=hex:00,00,01,00\n"));
    EXPECT_THAT(all, HasSubstr("[" + std::string(kCommandKey) + "]\n" + CommandData(exe)));
    EXPECT_THAT(all, HasSubstr("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"
                               "\\App Paths\\okvrun]\n@=\"" +
                               exe + "\"\n\"path\"=\"" + home.course.string() + "\"\n"));
    // No browser key existed, so none is made.
    EXPECT_THAT(all, Not(HasSubstr("Netscape")));

    // The desktop learns the type: a MIME package, a desktop entry, the default.
    std::string desktop = ReadText(home.dataHome / "applications" / "tessary-okv.desktop");
    EXPECT_THAT(desktop, HasSubstr("Exec=" + exe + " %f\n"));
    EXPECT_THAT(desktop, HasSubstr("MimeType=application/x-okv;\n"));
    EXPECT_THAT(ReadText(home.dataHome / "mime" / "packages" / "tessary-okv.xml"),
                HasSubstr("<glob pattern=\"*.okv\"/>"));
    EXPECT_THAT(ReadText(home.dataHome / "mime" / "globs2"), HasSubstr("application/x-okv:*.okv"));
    EXPECT_THAT(ReadText(home.configHome / "mimeapps.list"),
                HasSubstr("application/x-okv=tessary-okv.desktop"));
}

TEST(OkvrunRegister, RegAbcWritesTheTypeWithTheSameCommand) {
    TempHome home;
    RunResult run = home.Okvrun({"/REG", "abc"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::string exe = (home.course / "okvrun").string();
    std::string all = home.Export();
    EXPECT_THAT(all, HasSubstr("[HKEY_CLASSES_ROOT\\.abc]\n@=\"abcfile\"\n"));
    EXPECT_THAT(all, HasSubstr("[HKEY_CLASSES_ROOT\\abcfile]\n@=\"Tessary abc\"\n"));
    EXPECT_THAT(
        all, HasSubstr("[HKEY_CLASSES_ROOT\\abcfile\\shell\\open\\command]\n" + CommandData(exe)));
    EXPECT_TRUE(fs::exists(home.dataHome / "applications" / "tessary-abc.desktop"));
    // /reg opens no page.
    EXPECT_TRUE(home.Opened(1, 0.5).empty());
}

TEST(OkvrunRegister, RemoveLeavesTheCommandKeyAndTakesTheDesktopEntriesAway) {
    TempHome home;
    ASSERT_EQ(home.Okvrun({}).exitCode, 0);
    ASSERT_TRUE(fs::exists(home.dataHome / "applications" / "tessary-okv.desktop"));
    RunResult run = home.Okvrun({"/Remove"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::string all = home.Export();
    EXPECT_THAT(all, Not(HasSubstr("[HKEY_CLASSES_ROOT\\.OKV]")));
    EXPECT_THAT(all, Not(HasSubstr("Tessary OKV")));
    EXPECT_THAT(all, Not(HasSubstr("App Paths\\okvrun")));
    EXPECT_THAT(all, HasSubstr("[" + std::string(kCommandKey) + "]\n" +
                               CommandData(home.course / "okvrun")));
    EXPECT_FALSE(fs::exists(home.dataHome / "applications" / "tessary-okv.desktop"));
    EXPECT_FALSE(fs::exists(home.dataHome / "mime" / "packages" / "tessary-okv.xml"));
    EXPECT_THAT(ReadText(home.dataHome / "mime" / "globs2"), Not(HasSubstr("*.okv")));
    EXPECT_THAT(ReadText(home.configHome / "mimeapps.list"), Not(HasSubstr("x-okv")));
}

// Trust entries are written only where the browser's key exists; another copy of okvrun
// trusted from an earlier installation elsewhere is forgotten, unrelated programs stay.
TEST(OkvrunRegister, BrowserTrustForgetsAnEarlierInstallation) {
    TempHome home;
    fs::path old = home.root / "old place";
    fs::create_directories(old);
    fs::copy_file(home.course / "okvrun", old / "okvrun");
    // The earlier installation registers itself, then the browser appears with entries.
    ASSERT_EQ(home.Run(old / "okvrun", {"/reg", "xyz"}).exitCode, 0);
    // The browser's key is made by the browser, never by okvrun: a helper writes it here.
    std::string helper = std::string(TESSARY_BUILD_DIR) + "/tests/registry_write";
    std::string trusted =
        "HKCU\\Software\\Netscape\\Netscape Navigator\\User Trusted External "
        "Applications";
    std::string users =
        "HKU\\.Default\\Software\\Netscape\\Netscape Navigator\\User Trusted "
        "External Applications";
    for (const std::string& key : {trusted, users}) {
        ASSERT_EQ(home.Run(helper, {key, (old / "okvrun").string(), "Yes"}).exitCode, 0);
        ASSERT_EQ(home.Run(helper, {key, "/usr/bin/other", "Yes"}).exitCode, 0);
    }
    RunResult run = home.Okvrun({});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const std::string& key : {trusted, users}) {
        std::string text = home.Export(key);
        EXPECT_THAT(text, HasSubstr("\"" + (home.course / "okvrun").string() + "\"=\"Yes\""))
            << key;
        EXPECT_THAT(text, HasSubstr("\"/usr/bin/other\"=\"Yes\"")) << key;
        EXPECT_THAT(text, Not(HasSubstr(old.string()))) << key;
    }
    // /remove takes this copy's trust away again.
    EXPECT_EQ(home.Okvrun({"/remove"}).exitCode, 0);
    for (const std::string& key : {trusted, users}) {
        std::string text = home.Export(key);
        EXPECT_THAT(text, Not(HasSubstr(home.course.string()))) << key;
        EXPECT_THAT(text, HasSubstr("/usr/bin/other")) << key;
    }
}

// What a file manager or a browser's download list does: the desktop's own opener, through
// the MIME type and desktop entry that the registration made, starts okvrun on the file.
TEST(OkvrunRegister, AnOkvFileOpenedByTheDesktopRunsItsScript) {
    const fs::path opener = "/usr/bin/xdg-open";
    ASSERT_TRUE(fs::exists(opener) && fs::exists("/usr/bin/update-mime-database"))
        << "the desktop's opener and MIME tools (scripts/packages.txt)";
    ASSERT_TRUE(std::getenv("DISPLAY")) << "a script runs only with a display";
    TempHome home("My Course");
    ASSERT_EQ(home.Okvrun({}).exitCode, 0);
    fs::path log = home.root / "started.log";
    home.WriteProgram("lesson", log);
    home.WriteFile(home.root / "Downloads" / "Lesson One.OKV",
                   "[setup]\nexec1=lesson from desktop\n");
    // Unless the desktop knows the type, its opener would hand the script to an editor.
    ASSERT_THAT(ReadText(home.dataHome / "mime" / "globs2"), HasSubstr("application/x-okv:*.okv"));
    RunResult run = home.Run(opener, {(home.root / "Downloads" / "Lesson One.OKV").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    WaitForLines(log, 1);
    EXPECT_EQ(ReadLines(log), std::vector<std::string>{"lesson from desktop"});
}

TEST(OkvrunArguments, TwoArgumentsDoNothingThreeRegister) {
    TempHome home;
    // A script path with a blank, split by an unquoted association.
    RunResult two = home.Okvrun({"/home/a/My", "Course/x.okv"});
    EXPECT_EQ(two.exitCode, 0);
    EXPECT_THAT(home.Export(), Not(HasSubstr("OKVfile")));
    EXPECT_TRUE(home.Opened(1, 0.5).empty());
    RunResult three = home.Okvrun({"/home/a/My", "Big", "Course/x.okv"});
    EXPECT_EQ(three.exitCode, 0) << three.errors;
    EXPECT_THAT(home.Export(), HasSubstr("[HKEY_CLASSES_ROOT\\.OKV]"));
    EXPECT_EQ(home.Opened().size(), 1u);
}

// What cannot be read as a script is said so, with status 1, and never waited on.
TEST(OkvrunScript, AScriptThatCannotBeReadIsNamedAndFails) {
    TempHome home;
    fs::create_directory(home.root / "folder.okv");
    ASSERT_EQ(mkfifo((home.root / "fifo.okv").c_str(), 0600), 0);
    home.WriteFile(home.root / "utf16.okv", std::string("\xFF\xFE[\0s\0e\0t\0u\0p\0]\0", 16));
    home.WriteFile(home.root / "nul.okv", std::string("[setup]\nexec1=a\0b\n", 18));
    struct Row {
        const char* name;
        const char* reason;
    } rows[] = {{"missing.okv", "找不到這個檔案"},
                {"folder.okv", "不是一般檔案"},
                {"fifo.okv", "不是一般檔案"},
                {"utf16.okv", "不是文字檔"},
                {"nul.okv", "不是文字檔"}};
    for (const Row& r : rows) {
        RunResult run = home.Okvrun({(home.root / r.name).string()}, 20);
        EXPECT_EQ(run.exitCode, 1) << r.name;
        EXPECT_THAT(run.errors, HasSubstr((home.root / r.name).string() + "」：")) << r.name;
        EXPECT_THAT(run.errors, HasSubstr(r.reason)) << r.name;
    }
    EXPECT_THAT(home.Export(), Not(HasSubstr("OKV")));
}

// Long commands are read; a line longer than the reader takes is named, the rest runs.
TEST(OkvrunScript, LongLinesAreReadALongerOneIsNamedByItsNumber) {
    TempHome home;
    fs::path log = home.root / "started.log";
    home.WriteProgram("lesson", log);
    std::string longArgument(4000, 'a');
    home.WriteFile(home.course / "long.okv", "[setup]\nexec1=lesson " + longArgument +
                                                 "\nexec2=lesson " + std::string(5000, 'b') +
                                                 "\nexec3=lesson short\n");
    RunResult run = home.Okvrun({(home.course / "long.okv").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(run.errors, HasSubstr("第 3 行超過 4096 位元組"));
    WaitForLines(log, 2);
    EXPECT_THAT(ReadLines(log),
                ::testing::UnorderedElementsAre("lesson " + longArgument, "lesson short"));
}

TEST(OkvrunScript, RunonceIsWaitedForExecIsNot) {
    TempHome home;
    fs::path log = home.root / "started.log";
    fs::path ended = home.root / "ended";
    // The exec program outlives everything; the runonce one ends after two seconds.
    fs::path lastingPid = home.root / "lasting.pid";
    home.WriteProgram("lasting", log, "echo $$ > '" + lastingPid.string() + "'; exec sleep 60");
    home.WriteProgram("brief", log, "sleep 2; touch '" + ended.string() + "'");
    home.WriteFile(home.course / "a.okv", "[setup]\nexec1=lasting\nrunonce1=brief first second\n");
    RunResult run = home.Okvrun({(home.course / "a.okv").string()}, 40);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_TRUE(fs::exists(ended));
    auto endedAt = fs::last_write_time(ended);
    // okvrun saw the end within its one-second poll (generous for a loaded machine).
    auto late = fs::file_time_type::clock::now() - endedAt;
    EXPECT_LT(std::chrono::duration<double>(late).count(), 3.0);
    EXPECT_GE(run.seconds, 1.9);
    EXPECT_LT(run.seconds, 20);
    std::vector<std::string> started = ReadLines(log);
    EXPECT_THAT(started, ::testing::UnorderedElementsAre("lasting ", "brief first second"));
    WaitForLines(lastingPid, 1);
    std::vector<std::string> pid = ReadLines(lastingPid);
    ASSERT_EQ(pid.size(), 1u);
    kill(std::stoi(pid[0]), SIGKILL);
}

// The programs run at once, so only what started (and where) is compared, not the order.
TEST(OkvrunScript, EntriesOfTheSetupSectionStartInTheCourseFolder) {
    TempHome home;
    fs::path log = home.root / "started.log";
    for (const char* name : {"p1", "p2", "p3"}) {
        home.WriteProgram(name, log,
                          "echo \"" + std::string(name) + " in $(pwd)\" >> '" + log.string() + "'");
    }
    home.WriteFile(
        home.course / "b.okv",
        "; a comment\n[Setup]\nEXEC2=p2\nexec1=\"p1\"\nrunonce3 = p3.exe\nexec1=ignored\n"
        "[other]\nexec4=p1\n");
    RunResult run = home.Okvrun({(home.course / "b.okv").string()});
    EXPECT_EQ(run.exitCode, 0);
    WaitForLines(log, 6);
    std::string in = " in " + home.course.string();
    EXPECT_THAT(ReadLines(log), ::testing::UnorderedElementsAre("p1 ", "p2 ", "p3 ", "p1" + in,
                                                                "p2" + in, "p3" + in));
}

TEST(OkvrunScript, CourseFolderWithABlankWorks) {
    TempHome home("My Course");
    fs::path log = home.root / "started.log";
    home.WriteProgram("model", log);
    home.WriteFile(home.course / "c.okv", "[setup]\nrunonce1=model -top\nexec1=model plain\n");
    RunResult run = home.Okvrun({(home.course / "c.okv").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    WaitForLines(log, 2);
    EXPECT_THAT(ReadLines(log), ::testing::UnorderedElementsAre("model plain", "model -top"));

    // Registered from there, the desktop entry reaches the program through a link without
    // blanks, which every opener can run.
    ASSERT_EQ(home.Okvrun({}).exitCode, 0);
    fs::path link = home.dataHome / "tessary" / "launchers" / "okv" / "okvrun";
    EXPECT_THAT(ReadText(home.dataHome / "applications" / "tessary-okv.desktop"),
                HasSubstr("Exec=" + link.string() + " %f\n"));
    EXPECT_EQ(fs::read_symlink(link), home.course / "okvrun");
    ASSERT_EQ(home.Okvrun({"/remove"}).exitCode, 0);
    EXPECT_FALSE(fs::exists(link.parent_path()));
}

// Scripts come from web pages: nothing outside the course folder is started.
TEST(OkvrunScript, CommandsLeavingTheCourseFolderAreRefused) {
    TempHome home;
    fs::path log = home.root / "started.log";
    home.WriteFile(home.root / "outside", "#!/bin/sh\necho outside >> '" + log.string() + "'\n",
                   true);
    fs::create_directories(home.course / "sub");
    fs::create_symlink(home.root / "outside", home.course / "link");
    fs::create_directory_symlink(home.root, home.course / "up");
    home.WriteProgram("inside", log);
    const char* refused[] = {"../outside", "sub/../../outside", "link",
                             "up/outside", "/bin/sh -c true",   "..\\outside"};
    std::string script = "[setup]\n";
    int i = 1;
    for (const char* value : refused) script += "exec" + std::to_string(i++) + "=" + value + "\n";
    script += "runonce1=" + (home.root / "outside").string() + "\nexec9=inside\n";
    home.WriteFile(home.course / "d.okv", script);
    RunResult run = home.Okvrun({(home.course / "d.okv").string()});
    EXPECT_EQ(run.exitCode, 0);
    WaitForLines(log, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ReadLines(log), std::vector<std::string>{"inside "});
    for (const char* value : refused) EXPECT_THAT(run.errors, HasSubstr(value));
}

TEST(OkvrunStore, TwoRegistrationsAtOnceLeaveAConsistentStore) {
    TempHome home;
    const std::vector<std::string> exts = {"OKV", "aaa", "bbb", "ccc", "OKV", "ddd"};
    std::vector<pid_t> pids;
    for (const std::string& ext : exts)
        pids.push_back(home.Start(home.course / "okvrun", {"/reg", ext}));
    for (pid_t pid : pids) EXPECT_EQ(TempHome::Wait(pid, 60).exitCode, 0);
    std::string all = home.Export();
    std::string exe = (home.course / "okvrun").string();
    for (const std::string& ext : exts) {
        EXPECT_THAT(all, HasSubstr("[HKEY_CLASSES_ROOT\\." + ext + "]\n@=\"" + ext + "file\"\n"));
        EXPECT_THAT(all, HasSubstr("[HKEY_CLASSES_ROOT\\" + ext + "file\\shell\\open\\command]\n" +
                                   CommandData(exe)));
        EXPECT_TRUE(
            fs::exists(home.dataHome / "applications" /
                       ("tessary-" + std::string(ext == "OKV" ? "okv" : ext) + ".desktop")));
    }
    // Each key once, however many wrote it.
    size_t first = all.find("[HKEY_CLASSES_ROOT\\.OKV]");
    EXPECT_EQ(all.find("[HKEY_CLASSES_ROOT\\.OKV]", first + 1), std::string::npos);
}

// The store cannot be written: a folder stands where its journal goes, which stops even a
// privileged user (and keeps the store from being read as well).
TEST(OkvrunStore, AStoreThatCannotBeWrittenGivesTheMessageAndChangesNothing) {
    TempHome home;
    ASSERT_EQ(home.Okvrun({"/reg", "abc"}).exitCode, 0);
    std::string before = home.Export();
    std::string desktopBefore = ReadText(home.dataHome / "applications" / "tessary-abc.desktop");
    fs::create_directory(home.registryFile.string() + "-journal");
    RunResult run = home.Okvrun({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.errors, HasSubstr("Failed to set data for ''"));
    EXPECT_TRUE(home.Opened(1, 0.5).empty());
    fs::remove(home.registryFile.string() + "-journal");
    EXPECT_EQ(home.Export(), before);
    EXPECT_FALSE(fs::exists(home.dataHome / "applications" / "tessary-okv.desktop"));
    EXPECT_EQ(ReadText(home.dataHome / "applications" / "tessary-abc.desktop"), desktopBefore);
}

// Another program holds the write lock longer than the store waits.
TEST(OkvrunStore, AStoreLockedByAnotherWriterGivesTheMessage) {
    TempHome home;
    ASSERT_EQ(home.Okvrun({"/reg", "abc"}).exitCode, 0);
    std::string before = home.Export();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(home.registryFile.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    RunResult run = home.Okvrun({"/reg", "def"}, 60);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(run.exitCode, 1);
    // The store's own reason comes with the message.
    EXPECT_THAT(run.errors, HasSubstr("Failed to set data for '': create key: database is locked"));
    EXPECT_EQ(home.Export(), before);
}

TEST(OkvrunStore, ReadOnlyStoreFileGivesTheMessage) {
    TempHome home;
    ASSERT_EQ(home.Okvrun({"/reg", "abc"}).exitCode, 0);
    std::string before = home.Export();
    fs::permissions(home.registryFile, fs::perms::owner_read);
    // File permissions do not bind a privileged user: as root (CI), the launcher runs as an
    // ordinary user of a user namespace of its own, to whom the file is read-only.
    RunResult run = geteuid() != 0 ? home.Okvrun({"/reg", "def"})
                                   : home.Run("/usr/bin/unshare",
                                              {"--map-user=1000", "--map-group=1000",
                                               (home.course / "okvrun").string(), "/reg", "def"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.errors, HasSubstr("Failed to set data for ''"));
    EXPECT_EQ(home.Export(), before);
}

TEST(OkvrunExec, ExecOpensADocumentWithTheDesktopAndDoesNotWait) {
    TempHome home;
    home.WriteFile(home.course / "notes page.htm", "<p>x</p>");
    RunResult run = home.Okvrun({"/exec", "notes page.htm"});
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> opened = home.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (home.course / "notes page.htm").string());
}

// A script's programs need a display and okvrun brings windows forward on it, so a script
// without one ends with one line and status 1; registering needs none.
TEST(OkvrunDisplay, WithoutADisplayScriptsStopRegistrationWorks) {
    for (const char* display : {"", "DISPLAY=:4711"}) {
        SCOPED_TRACE(*display ? display : "DISPLAY unset");
        TempHome home;
        home.dropEnv.push_back("DISPLAY");
        if (*display)
            home.extraEnv.push_back(display);
        fs::path log = home.root / "started.log";
        home.WriteProgram("lesson", log);
        home.WriteFile(home.course / "a.okv", "[setup]\nexec1=lesson\nrunonce1=lesson\n");
        RunResult run = home.Okvrun({(home.course / "a.okv").string()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.errors, HasSubstr("okvrun: 沒有可用的顯示器"));
        EXPECT_THAT(run.errors, HasSubstr("no display available"));
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_EQ(home.Okvrun({"/exec", "a.okv"}).exitCode, 1);

        RunResult reg = home.Okvrun({});
        EXPECT_EQ(reg.exitCode, 0) << reg.errors;
        EXPECT_THAT(reg.errors, HasSubstr("不開啟 index.htm"));
        EXPECT_THAT(home.Export(), HasSubstr("[HKEY_CLASSES_ROOT\\.OKV]"));
        EXPECT_EQ(home.Okvrun({"/remove"}).exitCode, 0);
        EXPECT_TRUE(home.Opened(1, 0.3).empty());
        EXPECT_FALSE(fs::exists(log));
    }
}

// A store whose pages are damaged, or that another program keeps locked, is the store's
// failure: both programs give its reason and status 1, and nothing reads as empty.
TEST(OkvrunStore, ADamagedOrLockedStoreFailsWithTheStoresReason) {
    TempHome home;
    for (const char* ext : {"abc", "def", "ghi", "jkl", "mno", "pqr"})
        ASSERT_EQ(home.Okvrun({"/reg", ext}).exitCode, 0);
    const fs::path tool = fs::path(TESSARY_STAGE_DIR) / "tessary-registry";
    ASSERT_GT(fs::file_size(home.registryFile), 3 * 4096u);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(home.registryFile.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    RunResult locked = home.Run(tool, {}, 60);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_THAT(locked.errors, HasSubstr("database is locked"));

    {
        std::fstream f(home.registryFile, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        std::string junk(2 * 4096, '\xde');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"HKCR\\.abc"}}) {
        fs::path out = home.root / "out.txt";
        pid_t pid = home.Start(tool, args, home.root / "err.txt", out);
        RunResult run = TempHome::Wait(pid, 30);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(ReadText(home.root / "err.txt"), HasSubstr(home.registryFile.string()));
        EXPECT_THAT(ReadText(home.root / "err.txt"),
                    ::testing::AnyOf(HasSubstr("damaged"), HasSubstr("malformed")));
        EXPECT_EQ(ReadText(out), "");
    }
    RunResult reg = home.Okvrun({"/reg", "stu"});
    EXPECT_EQ(reg.exitCode, 1);
    EXPECT_THAT(reg.errors, ::testing::AnyOf(HasSubstr("damaged"), HasSubstr("malformed")));
    EXPECT_THAT(reg.errors, HasSubstr("Failed to set data for ''"));
}
