// Starting real programs: the search order, ".exe" names, failures reported as such, exit
// codes, and no zombie left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sys/process.h"
#include "platform/sys/tick.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const char* kChild = "sys_test_child";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits (generously) until path exists and has content.
bool WaitForFile(const fs::path& p, DWORD ms = 15000) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        std::error_code ec;
        if (fs::exists(p, ec) && fs::file_size(p, ec) > 0)
            return true;
        Sleep(10);
    }
    return false;
}

void WriteScript(const fs::path& p, const std::string& body, bool executable = true) {
    std::ofstream(p) << body;
    chmod(p.c_str(), executable ? 0755 : 0644);
}

// A script that writes its place's name into the file given as its first argument.
std::string MarkerScript(const std::string& place) {
    return "#!/bin/sh\nprintf '" + place + "' > \"$1\"\n";
}

int ZombieChildren() {
    int count = 0;
    std::string me = std::to_string(getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string stat = ReadFile(entry.path() / "stat");
        size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == me)
            ++count;
    }
    return count;
}

bool NoZombiesWithin(DWORD ms) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        if (ZombieChildren() == 0)
            return true;
        Sleep(20);
    }
    return ZombieChildren() == 0;
}

// A private temp folder as the current directory, with PATH extended by a second folder;
// both restored afterwards.
class SysProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.ok());
        root_ = temp_.path();
        cwd_ = root_ / "cwd";
        bin_ = root_ / "bin";
        fs::create_directories(cwd_);
        fs::create_directories(bin_);
        oldCwd_ = fs::current_path();
        fs::current_path(cwd_);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        setenv("PATH", oldPath_.c_str(), 1);
        for (const auto& p : exeDirFiles_) fs::remove(p);
    }
    // A file beside the test program (the starting program's directory), removed afterwards.
    fs::path InExeDir(const std::string& name) {
        fs::path p = fs::path(sys::ExecutablePath()).parent_path() / name;
        exeDirFiles_.push_back(p);
        return p;
    }
    std::string Unique(const std::string& stem) const {
        return stem + "_" + std::to_string(getpid());
    }

    testsupport::TempFolder temp_{"sys_process"};
    fs::path root_, cwd_, bin_, oldCwd_;
    std::string oldPath_;
    std::vector<fs::path> exeDirFiles_;
};

TEST_F(SysProcess, ExecutablePathIsThisTest) {
    EXPECT_EQ(fs::path(sys::ExecutablePath()).filename(), "sys_process_test");
}

TEST_F(SysProcess, FindsTheProgramInEachPlaceOfTheSearchOrder) {
    std::string name = Unique("probe");
    // Only in PATH, then also in the current directory, then also beside this program:
    // each time the earlier place wins.
    WriteScript(bin_ / name, MarkerScript("path"));
    struct Step {
        fs::path addAt;
        const char* expected;
    } steps[] = {{bin_ / name, "path"}, {cwd_ / name, "cwd"}, {InExeDir(name), "exe"}};
    int round = 0;
    for (const auto& step : steps) {
        WriteScript(step.addAt, MarkerScript(step.expected));
        fs::path out = root_ / ("out" + std::to_string(round++));
        auto p = sys::StartProgram(name, {out.string()});
        ASSERT_TRUE(p) << step.expected;
        ASSERT_TRUE(p->WaitFor(15000));
        EXPECT_EQ(p->ExitCode(), 0u);
        EXPECT_EQ(ReadFile(out), step.expected);
    }
}

TEST_F(SysProcess, WinExecUsesTheSameSearch) {
    std::string name = Unique("winexec_probe");
    WriteScript(cwd_ / name, MarkerScript("cwd"));
    fs::path out = root_ / "out";
    EXPECT_GT(WinExec((name + " " + out.string()).c_str(), SW_SHOW), 31u);
    ASSERT_TRUE(WaitForFile(out));
    EXPECT_EQ(ReadFile(out), "cwd");
}

TEST_F(SysProcess, ExeSuffixIsDroppedWhenTheFileWithoutItExists) {
    fs::path out = root_ / "out";
    auto p = sys::StartProgram(std::string(kChild) + ".EXE", {"args", out.string(), "x"});
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->WaitFor(15000));
    EXPECT_EQ(ReadFile(out), "x\n");
    EXPECT_EQ(sys::FindProgram("sh.exe"), sys::FindProgram("sh"));
    EXPECT_FALSE(sys::FindProgram("sh").empty());
}

TEST_F(SysProcess, ExeSuffixIsKeptWhenOnlyThatFileExists) {
    std::string name = Unique("only") + ".exe";
    WriteScript(cwd_ / name, MarkerScript("suffixed"));
    EXPECT_EQ(sys::FindProgram(name), (cwd_ / name).string());
}

TEST_F(SysProcess, PathsWithASlashAreNotSearched) {
    std::string name = Unique("slashed");
    WriteScript(bin_ / name, MarkerScript("path"));
    EXPECT_EQ(sys::FindProgram("./" + name), "") << "PATH must not be searched";
    fs::create_directories(root_ / "work" / "tools");
    WriteScript(root_ / "work" / "tools" / name, MarkerScript("work"));
    fs::path out = root_ / "out";
    auto p = sys::StartProgram("tools/" + name, {out.string()}, (root_ / "work").string());
    ASSERT_TRUE(p) << "relative to the working directory";
    ASSERT_TRUE(p->WaitFor(15000));
    EXPECT_EQ(ReadFile(out), "work");
    EXPECT_EQ(sys::FindProgram((bin_ / name).string()), (bin_ / name).string());
}

TEST_F(SysProcess, MissingOrUnrunnableProgramsAreReportedAsNotStarted) {
    EXPECT_FALSE(sys::StartProgram(Unique("no_such_program"), {}));
    EXPECT_EQ(WinExec(Unique("no_such_program").c_str(), SW_SHOW), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("", SW_SHOW), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec(nullptr, SW_SHOW), ERROR_FILE_NOT_FOUND);

    // Not executable: not a program at all.
    std::string plain = Unique("plain");
    WriteScript(cwd_ / plain, "just text\n", false);
    EXPECT_EQ(WinExec(plain.c_str(), SW_SHOW), ERROR_FILE_NOT_FOUND);

    // Executable bit but no format the system can run: the failed exec must be seen here,
    // not as a child that ends at once.
    std::string garbage = Unique("garbage");
    WriteScript(cwd_ / garbage,
                "\x7f"
                "ELF garbage\n");
    EXPECT_FALSE(sys::StartProgram(garbage, {}));
    UINT r = WinExec(garbage.c_str(), SW_SHOW);
    EXPECT_LE(r, 31u);
    EXPECT_NE(r, 0u);

    // A working directory that does not exist.
    EXPECT_FALSE(sys::StartProgram(kChild, {"exit", "0"}, (root_ / "missing").string()));
    EXPECT_TRUE(NoZombiesWithin(5000));
}

TEST_F(SysProcess, ExitCodeAndStillActive) {
    fs::path out = root_ / "out";
    auto p = sys::StartProgram(kChild, {"sleep", "400", out.string()});
    ASSERT_TRUE(p);
    EXPECT_GT(p->Pid(), 0);
    EXPECT_TRUE(p->IsActive());
    EXPECT_EQ(p->ExitCode(), STILL_ACTIVE);
    ASSERT_TRUE(p->WaitFor(15000));
    EXPECT_FALSE(p->IsActive());
    EXPECT_EQ(p->ExitCode(), 0u);

    struct Case {
        const char* code;
        DWORD expected;
    } cases[] = {{"0", 0}, {"7", 7}, {"255", 255}};
    for (const auto& c : cases) {
        auto q = sys::StartProgram(kChild, {"exit", c.code});
        ASSERT_TRUE(q);
        ASSERT_TRUE(q->WaitFor(15000));
        EXPECT_EQ(q->ExitCode(), c.expected) << c.code;
        EXPECT_EQ(q->ExitCode(), c.expected) << "the code stays readable";
    }
}

TEST_F(SysProcess, CommandLineIsSplitOnBlanksWithoutAShell) {
    fs::path out = root_ / "out";
    auto p = sys::StartCommandLine(std::string(kChild) + "  args " + out.string() +
                                   " one \"two words\" $HOME;x '' ");
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->WaitFor(15000));
    EXPECT_EQ(ReadFile(out), "one\ntwo words\n$HOME;x\n''\n");
    EXPECT_FALSE(sys::StartCommandLine("   "));
}

TEST_F(SysProcess, ChildGetsNoTerminalInputAndItsWorkingDirectory) {
    fs::path out = root_ / "stdin";
    auto p = sys::StartProgram(kChild, {"stdin", out.string()});
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->WaitFor(15000)) << "reading standard input must end at once";
    EXPECT_EQ(ReadFile(out), "0");

    fs::path pwd = root_ / "pwd";
    auto q = sys::StartProgram(kChild, {"pwd", pwd.string()}, bin_.string());
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->WaitFor(15000));
    EXPECT_EQ(fs::canonical(ReadFile(pwd)), fs::canonical(bin_));
}

TEST_F(SysProcess, WinExecReturnsAtOnceAndLeavesNoZombie) {
    fs::path out = root_ / "out";
    auto before = std::chrono::steady_clock::now();
    UINT r = WinExec((std::string(kChild) + " sleep 1500 " + out.string()).c_str(), SW_SHOW);
    auto took = std::chrono::steady_clock::now() - before;
    EXPECT_GT(r, 31u);
    EXPECT_FALSE(fs::exists(out)) << "WinExec must not wait for the program";
    EXPECT_LT(took, std::chrono::milliseconds(1400));
    ASSERT_TRUE(WaitForFile(out));
    EXPECT_TRUE(NoZombiesWithin(10000));
}

TEST_F(SysProcess, DroppingARunningProcessLeavesNoZombie) {
    fs::path out = root_ / "out";
    {
        auto p = sys::StartProgram(kChild, {"sleep", "300", out.string()});
        ASSERT_TRUE(p);
        sys::Process moved = std::move(*p);
        EXPECT_EQ(p->Pid(), -1);
        EXPECT_TRUE(moved.IsActive());
    }
    ASSERT_TRUE(WaitForFile(out));
    EXPECT_TRUE(NoZombiesWithin(10000));
}

TEST_F(SysProcess, OpenWithDesktopRunsXdgOpenOnThePath) {
    fs::path out = root_ / "out";
    // A stand-in xdg-open first in PATH records what it was asked to open.
    WriteScript(bin_ / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + out.string() + "'\n");
    auto p = sys::OpenWithDesktop("/course/index.htm");
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->WaitFor(15000));
    EXPECT_EQ(ReadFile(out), "/course/index.htm");
}

}  // namespace

namespace {

TEST(SysProcessCheck, ZombieCheckSeesAnUnreapedChild) {
    // The zombie checks above prove nothing unless they can see one.
    pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    ASSERT_GT(pid, 0);
    DWORD start = GetTickCount();
    while (ZombieChildren() == 0 && GetTickCount() - start < 10000) Sleep(10);
    EXPECT_EQ(ZombieChildren(), 1);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(ZombieChildren(), 0);
}

}  // namespace
