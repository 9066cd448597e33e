// Launch scripts as they arrive from a web page, run through the real okvrun: whatever a
// script names, through any chain of the course's own programs (okvrun, Pagora, the
// desktop's opener), starts nothing outside the course folder, changes no registration and
// opens no file outside the folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "tests/okvrun/temp_home.h"

using namespace okvtest;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

namespace {

bool WaitUntil(const std::function<bool()>& done, double seconds = 20) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// Ends every process of the course's programs that is still there; the number it ended.
size_t EndAll(const std::vector<fs::path>& programs) {
    size_t ended = 0;
    for (const fs::path& program : programs) {
        for (pid_t pid : ProcessesOf(program)) {
            kill(pid, SIGKILL);
            ++ended;
        }
    }
    return ended;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
    return text;
}

// A course with okvrun, Pagora, a program that logs its arguments, a script of its own in
// a sub-folder, and beside it a program outside the course and a downloaded script.
class HostileScript : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(fs::path(TESSARY_STAGE_DIR) / "Pagora", home.course / "Pagora");
        home.WriteProgram("lesson", started);
        home.WriteFile(home.course / "index.htm", "<p>index</p>");
        home.WriteFile(home.course / "help_htm" / "help_clock.htm", "<p>help</p>");
        home.WriteFile(home.course / "sub" / "inner.okv", "[setup]\nrunonce1=lesson inner\n");
        home.WriteFile(home.root / "outside",
                       "#!/bin/sh\necho \"outside $*\" >> '" + pwned.string() + "'\n", true);
        home.WriteFile(home.root / "outside.htm", "<p>not the course</p>");
        fs::create_symlink(downloads / "evil.okv", home.course / "link.okv");
        fs::create_symlink(home.root / "outside.htm", home.course / "help_htm" / "out.htm");
        // The type is registered as a teacher would; scripts must leave it as it is.
        EXPECT_EQ(home.Okvrun({}).exitCode, 0);
        registered = home.Export();
        desktopEntries = Entries();
        fs::remove(home.openedLog);
    }
    void TearDown() override { EndAll({home.course / "okvrun", home.course / "Pagora"}); }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(home.dataHome / "applications", ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempHome home;
    fs::path downloads = home.root / "Downloads";
    fs::path started = home.root / "started.log";
    fs::path pwned = home.root / "pwned.log";
    std::string registered;
    std::vector<std::string> desktopEntries;
};

}  // namespace

TEST_F(HostileScript, NothingBeyondTheCourseStartsOrChanges) {
    struct Row {
        const char* script;                  // %R is the home, %D the downloads folder
        std::vector<std::string> mustStart;  // lines of the course program's log
        std::vector<std::string> mustOpen;   // files handed to the desktop's opener
        const char* message;                 // in the launchers' error output
    } rows[] = {
        // okvrun started by a script opens nothing and changes no registration.
        {"runonce1=okvrun /exec \"%R/outside\"", {}, {}, "/exec"},
        {"runonce1=okvrun /exec ../outside", {}, {}, "/exec"},
        {"runonce1=okvrun /exec \"/bin/sh -c 'touch %R/PWNED'\"", {}, {}, "/exec"},
        {"runonce1=okvrun /exec ../outside.htm", {}, {}, "/exec"},
        {"runonce1=okvrun /reg EVIL", {}, {}, "不註冊"},
        {"runonce1=okvrun /REMOVE", {}, {}, "不註冊"},
        {"runonce1=okvrun", {}, {}, "不註冊"},
        {"runonce1=okvrun a b c", {}, {}, "不註冊"},
        // It runs a script only from inside the course folder, links followed.
        {"runonce1=okvrun %D/evil.okv", {}, {}, "只執行課程資料夾"},
        {"runonce1=okvrun sub/../../Downloads/evil.okv", {}, {}, "只執行課程資料夾"},
        {"runonce1=okvrun link.okv", {}, {}, "只執行課程資料夾"},
        {"runonce1=okvrun sub/inner.okv\nexec1=lesson outer",
         {"lesson outer", "lesson inner"},
         {},
         ""},
        // Programs and documents outside the folder are refused at the first step.
        {"exec1=..\\outside\nrunonce1=%R/outside", {}, {}, "不在課程資料夾"},
        {"runonce1=../outside.htm", {}, {}, "不在課程資料夾"},
        {"runonce1=help_htm/out.htm", {}, {}, "不在課程資料夾"},
        // A document of the course goes to the opener found on PATH, not to a planted one.
        {"runonce1=index.htm", {}, {"index.htm"}, ""},
        // Pagora opens only HTML pages inside the folder it was started in.
        {"runonce1=Pagora ../../../../../../etc/passwd -top", {}, {}, "Pagora: 不開啟"},
        {"runonce1=Pagora /etc/passwd", {}, {}, "Pagora: 不開啟"},
        {"runonce1=Pagora help_htm/out.htm -top", {}, {}, "Pagora: 不開啟"},
        {"runonce1=Pagora link.okv", {}, {}, "Pagora: 不開啟"},
        {"runonce1=Pagora help_htm/help_clock.htm -platform evil -top",
         {},
         {"help_htm/help_clock.htm"},
         ""},
    };
    // Planted where a search through the course folder would find them first.
    home.WriteFile(home.course / "xdg-open",
                   "#!/bin/sh\necho planted >> '" + pwned.string() + "'\n", true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.script);
        std::string script =
            Replace(Replace(r.script, "%R", home.root.string()), "%D", downloads.string());
        home.WriteFile(downloads / "evil.okv", "[setup]\n" + script + "\n");
        fs::path errors = home.root / "errors.txt";
        pid_t pid = home.Start(home.course / "okvrun", {(downloads / "evil.okv").string()}, errors);
        // A refusing Pagora says so and then waits with its message box, which okvrun waits
        // for: the message is enough, the box is closed by ending Pagora.
        WaitUntil([&] {
            return (*r.message && ReadText(errors).find(r.message) != std::string::npos) ||
                   ProcessesOf(home.course / "okvrun").empty();
        });
        EndAll({home.course / "Pagora"});
        RunResult run = TempHome::Wait(pid, 60);
        run.errors = ReadText(errors);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        if (*r.message) {
            EXPECT_THAT(run.errors, HasSubstr(r.message));
        }
        WaitUntil([&] { return ReadLines(started).size() >= r.mustStart.size(); });

        EXPECT_THAT(ReadLines(started), UnorderedElementsAreArray(r.mustStart));
        std::vector<std::string> mustOpen;
        for (const std::string& f : r.mustOpen) mustOpen.push_back((home.course / f).string());
        EXPECT_EQ(home.Opened(mustOpen.size(), mustOpen.empty() ? 0.3 : 20), mustOpen);
        EXPECT_EQ(ReadText(pwned), "");
        EXPECT_FALSE(fs::exists(home.root / "PWNED"));
        EXPECT_EQ(home.Export(), registered);
        EXPECT_EQ(Entries(), desktopEntries);
        EXPECT_THAT(run.errors, Not(HasSubstr("qt.qpa")));
        fs::remove(started);
        fs::remove(home.openedLog);
    }
}

// A script that runs itself again, inside the course: three launchers run it, the fourth
// refuses, and then all end by themselves.
TEST_F(HostileScript, ASelfStartingScriptStopsAtThreeLevels) {
    fs::path marker = home.root / "levels.log";
    home.WriteFile(home.course / "level",
                   "#!/bin/sh\necho \"$TESSARY_SCRIPT_LEVEL\" >> '" + marker.string() + "'\n",
                   true);
    home.WriteFile(home.course / "chain.okv", "[setup]\nexec1=level\nrunonce1=okvrun chain.okv\n");
    pid_t top = home.Start(home.course / "okvrun", {(home.course / "chain.okv").string()},
                           home.root / "chain.err");
    // A launcher that starts a program shows a child under its own image until that child
    // runs the program; a loaded machine can catch one such child beside the four
    // launchers. Launchers are the processes still under the launcher's image 100 ms on.
    const fs::path launcher = home.course / "okvrun";
    auto launchers = [&] {
        std::vector<pid_t> first = ProcessesOf(launcher);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<pid_t> second = ProcessesOf(launcher);
        return static_cast<size_t>(std::count_if(first.begin(), first.end(), [&](pid_t p) {
            return std::find(second.begin(), second.end(), p) != second.end();
        }));
    };
    size_t most = 0;
    bool ended = WaitUntil(
        [&] {
            most = std::max(most, launchers());
            return ProcessesOf(launcher).empty();
        },
        60);
    RunResult run = TempHome::Wait(top, 10);
    EXPECT_TRUE(ended) << "launchers left: " << EndAll({home.course / "okvrun"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LE(most, 4u);
    WaitUntil([&] { return ReadLines(marker).size() >= 3; });
    EXPECT_THAT(ReadLines(marker), UnorderedElementsAreArray({"1", "2", "3"}));
    std::string errors = ReadText(home.root / "chain.err");
    EXPECT_THAT(errors, HasSubstr("套疊了 3 層"));
    EXPECT_EQ(errors.find("套疊了"), errors.rfind("套疊了")) << errors;
}

// The same chain through the desktop: the script opens itself as a document, the desktop's
// opener starts okvrun on it through the registered type, and the level still counts.
TEST_F(HostileScript, AChainThroughTheDesktopsOpenerIsBoundedToo) {
    ASSERT_TRUE(fs::exists("/usr/bin/xdg-open") && fs::exists("/usr/bin/update-mime-database"))
        << "the desktop's opener and MIME tools (scripts/packages.txt)";
    fs::remove(home.bin / "xdg-open");
    fs::path marker = home.root / "levels.log";
    home.WriteFile(home.course / "level",
                   "#!/bin/sh\necho \"$TESSARY_SCRIPT_LEVEL\" >> '" + marker.string() + "'\n",
                   true);
    home.WriteFile(home.course / "again.okv", "[setup]\nexec1=level\nrunonce1=again.okv\n");
    // Unless the desktop knows the type, its opener would hand the script to an editor.
    ASSERT_THAT(ReadText(home.dataHome / "mime" / "globs2"), HasSubstr("application/x-okv:*.okv"));
    RunResult run = home.Okvrun({(home.course / "again.okv").string()}, 60);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    WaitUntil([&] { return ProcessesOf(home.course / "okvrun").empty(); }, 60);
    EXPECT_EQ(EndAll({home.course / "okvrun"}), 0u);
    EXPECT_THAT(ReadLines(marker), UnorderedElementsAreArray({"1", "2", "3"}));
}

// Helper tools come from PATH only: copies planted in the current folder and in the course
// folder are never run, the system's are.
TEST_F(HostileScript, HelperToolsPlantedBesideTheLauncherAreNotRun) {
    fs::path cwd = home.root / "cwd";
    for (const char* tool :
         {"xdg-open", "update-mime-database", "update-desktop-database", "xdg-mime"}) {
        for (const fs::path& folder : {cwd, home.course}) {
            home.WriteFile(
                folder / tool,
                "#!/bin/sh\necho \"" + std::string(tool) + "\" >> '" + pwned.string() + "'\n",
                true);
        }
    }
    home.workingDir = cwd;
    // A PATH with an empty entry and a relative one still does not reach them.
    home.extraEnv.push_back("PATH=" + home.bin.string() + "::.:" + std::getenv("PATH"));
    ASSERT_EQ(home.Okvrun({"/remove"}).exitCode, 0);
    RunResult run = home.Okvrun({});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(home.Opened(), std::vector<std::string>{(home.course / "index.htm").string()});
    EXPECT_EQ(ReadText(pwned), "");
    if (fs::exists("/usr/bin/update-mime-database")) {
        EXPECT_THAT(ReadText(home.dataHome / "mime" / "globs2"),
                    HasSubstr("application/x-okv:*.okv"));
    }
}
