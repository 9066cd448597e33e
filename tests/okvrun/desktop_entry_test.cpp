// Whatever the course folder is called, the desktop entry that registration writes is valid
// for the desktop's own validator and the desktop's opener really runs okvrun through it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/okvrun/temp_home.h"

using namespace okvtest;
using ::testing::HasSubstr;

namespace {

// desktop-file-validate's verdict: "" when the file is valid, its complaints otherwise.
std::string Validate(const fs::path& entry) {
    std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        if (pclose(p) != 0 && out.empty())
            out = "failed";
    }
    return out;
}

bool HaveDesktopTools() {
    return fs::exists("/usr/bin/desktop-file-validate") && fs::exists("/usr/bin/xdg-open") &&
           fs::exists("/usr/bin/update-mime-database") && std::getenv("DISPLAY");
}

}  // namespace

TEST(DesktopEntry, ValidAndWorkingForAnyCourseFolderName) {
    ASSERT_TRUE(HaveDesktopTools()) << "the desktop tools of scripts/packages.txt, and a display";
    const char* names[] = {"My Course",
                           "qu\"ote's",
                           "100% sure",
                           "$HOME and `x`",
                           "new\nline",
                           "ta\tb",
                           "天文 課程",
                           "\xa4\xd1\xa4\xe5" /* Big5 */,
                           "back\\slash;&|<>*?#()~"};
    for (const char* dataHome : {"data", "da ta"}) {
        for (const char* name : names) {
            SCOPED_TRACE(std::string(name) + " with data home " + dataHome);
            TempHome home(name);
            home.extraEnv.push_back("XDG_DATA_HOME=" + (home.root / dataHome).string());
            ASSERT_EQ(home.Okvrun({"/reg", "OKV"}).exitCode, 0);
            fs::path entry = home.root / dataHome / "applications" / "tessary-okv.desktop";
            ASSERT_TRUE(fs::exists(entry));
            EXPECT_EQ(Validate(entry), "");
            // Unless the desktop knows the type, its opener would hand the script to an editor.
            ASSERT_THAT(ReadText(home.root / dataHome / "mime" / "globs2"),
                        HasSubstr("application/x-okv:*.okv"));
            // The desktop's own opener, through the entry just written.
            fs::remove(home.bin / "xdg-open");
            fs::path log = home.root / "started.log";
            home.WriteProgram("lesson", log);
            home.WriteFile(home.root / "Lesson.okv", "[setup]\nexec1=lesson from desktop\n");
            RunResult run = home.Run("/usr/bin/xdg-open", {(home.root / "Lesson.okv").string()});
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            for (int i = 0; i < 200 && ReadLines(log).empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(ReadLines(log), std::vector<std::string>{"lesson from desktop"});
        }
    }
}

// A file at a prefix of the course path (before its blank) is never what the desktop runs:
// the command is stored quoted and read back whole.
TEST(DesktopEntry, APlantedPrefixOfTheCoursePathIsNeverRun) {
    ASSERT_TRUE(HaveDesktopTools()) << "the desktop tools of scripts/packages.txt, and a display";
    TempHome home("with blank");
    fs::path planted = home.root / "planted.log";
    home.WriteFile(home.root / "with", "#!/bin/sh\necho \"$*\" >> '" + planted.string() + "'\n",
                   true);
    ASSERT_EQ(home.Okvrun({"/reg", "OKV"}).exitCode, 0);
    std::string exe = (home.course / "okvrun").string();
    EXPECT_THAT(home.Export("HKCR\\OKVfile\\shell\\open\\command"),
                HasSubstr("@=\"\\\"" + exe + "\\\" \\\"%1\\\"\"\n"));
    ASSERT_THAT(ReadText(home.dataHome / "mime" / "globs2"), HasSubstr("application/x-okv:*.okv"));
    fs::remove(home.bin / "xdg-open");
    fs::path log = home.root / "started.log";
    home.WriteProgram("lesson", log);
    home.WriteFile(home.root / "Lesson.okv", "[setup]\nexec1=lesson ran\n");
    EXPECT_EQ(home.Run("/usr/bin/xdg-open", {(home.root / "Lesson.okv").string()}).exitCode, 0);
    for (int i = 0; i < 200 && ReadLines(log).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadLines(log), std::vector<std::string>{"lesson ran"});
    EXPECT_EQ(ReadText(planted), "");
}
