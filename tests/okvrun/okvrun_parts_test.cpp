// The launcher's pure rules: its folder, the running-copy name, where a command leads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "okvrun/launcher_paths.h"
#include "okvrun/running_copy.h"
#include "okvrun/script_command.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

TEST(LauncherPaths, FolderAndNameFromTheExecutable) {
    struct Row {
        const char* exe;
        const char* home;
        const char* name;
        const char* full;
        const char* path;
    } rows[] = {
        {"/home/a/Course/OkvRun", "/home/a/Course", "OkvRun", "/home/a/Course/OkvRun",
         "/home/a/Course/OkvRun"},
        {"/a/okvrun", "/a", "okvrun", "/a/okvrun", "/a/okvrun"},
        // The root keeps its slash, so the registered command holds two.
        {"/okvrun", "/", "okvrun", "//okvrun", "/okvrun"},
        {"/x/My Course/okvrun", "/x/My Course", "okvrun", "/x/My Course/okvrun",
         "/x/My Course/okvrun"},
    };
    for (const Row& r : rows) {
        LauncherPaths p = LauncherPathsFrom(r.exe);
        EXPECT_EQ(p.homeDir, r.home) << r.exe;
        EXPECT_EQ(p.exeName, r.name) << r.exe;
        EXPECT_EQ(p.fullPath, r.full) << r.exe;
        EXPECT_EQ(p.path, r.path) << r.exe;
    }
}

TEST(RunningCopy, NameIsTheTextAfterTheLastSlashCutAtAQuote) {
    EXPECT_EQ(RunningName("/c/vorel"), "vorel");
    EXPECT_EQ(RunningName("/c/bin/vorel -top"), "vorel -top");
    EXPECT_EQ(RunningName("/c/vorel\" x"), "vorel");
    EXPECT_TRUE(SameProgramName("VOREL.EXE", "vorel"));
    EXPECT_TRUE(SameProgramName("vorel", "Vorel.exe"));
    EXPECT_FALSE(SameProgramName("vorel -top", "vorel"));
    EXPECT_FALSE(SameProgramName("vorel2", "vorel"));
    // Names longer than the kernel's 15-character short name still compare whole.
    EXPECT_TRUE(SameProgramName("a_very_long_program_name", "A_VERY_LONG_PROGRAM_NAME.exe"));
}

TEST(RunningCopy, ExplorerIsNeverRunning) {
    EXPECT_FALSE(IsRunning("explorer.exe"));
}

class ScriptCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.ok());
        root = temp.path();
        home = root / "course";
        fs::create_directories(home / "bin");
        std::ofstream(home / "bin" / "vorel") << "x";
        std::ofstream(root / "evil") << "x";
        fs::create_symlink(root / "evil", home / "link_out");
        fs::create_symlink(home / "bin" / "vorel", home / "link_in");
    }
    testsupport::TempFolder temp{"okv_cmd"};
    fs::path root, home;
};

TEST_F(ScriptCommandTest, WhereACommandLeads) {
    struct Row {
        const char* value;
        CommandCheck check;
        const char* program;  // relative to the course folder
        size_t args;
    } rows[] = {
        {"bin/vorel", CommandCheck::Ok, "bin/vorel", 0},
        {"bin\\vorel.exe -top  x", CommandCheck::Ok, "bin/vorel", 2},
        {"\"bin/vorel\" \"a b\"", CommandCheck::Ok, "bin/vorel", 1},
        {"link_in", CommandCheck::Ok, "bin/vorel", 0},
        {"bin/../bin/vorel", CommandCheck::Ok, "bin/vorel", 0},
        {"", CommandCheck::Empty, "", 0},
        {"   ", CommandCheck::Empty, "", 0},
        {"missing", CommandCheck::Missing, "", 0},
        {"bin", CommandCheck::Missing, "", 0},
        {"../evil", CommandCheck::Outside, "", 0},
        {"..\\evil", CommandCheck::Outside, "", 0},
        {"bin/../../evil", CommandCheck::Outside, "", 0},
        {"../course/../evil", CommandCheck::Outside, "", 0},
        {"link_out", CommandCheck::Outside, "", 0},
        {"/bin/sh -c x", CommandCheck::Outside, "", 0},
        {"../nothing_there", CommandCheck::Outside, "", 0},
    };
    for (const Row& r : rows) {
        ScriptCommand c = ResolveScriptCommand(home.string(), r.value);
        EXPECT_EQ(c.check, r.check) << r.value;
        if (r.check == CommandCheck::Ok) {
            EXPECT_EQ(c.program, fs::canonical(home / r.program).string()) << r.value;
            EXPECT_EQ(c.args.size(), r.args) << r.value;
        }
    }
}
