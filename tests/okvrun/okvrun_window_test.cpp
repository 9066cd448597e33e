// A runonce program that already runs is brought to the front instead of started again.
// Needs its own X server and window manager, so the cases run alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/win/foreign/foreign_windows.h"
#include "tests/okvrun/temp_home.h"
#include "tests/okvrun/x_root.h"
#include "tests/support/child_process.h"
#include "tests/support/test_display.h"

using namespace okvtest;
namespace foreign = win::foreign;

namespace {

// One display with openbox for the whole process: the windows' cases share it.
testsupport::TestDisplay* gDisplay = nullptr;

bool WaitFor(const std::function<bool()>& done, double seconds = 15) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

std::vector<foreign::TopLevelWindow> WindowsOf(pid_t pid) {
    std::vector<foreign::TopLevelWindow> mine;
    for (const auto& w : foreign::EnumerateTopLevelWindows()) {
        if (w.pid == pid)
            mine.push_back(w);
    }
    return mine;
}

class RunningModel : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        gDisplay = new testsupport::TestDisplay;
        ASSERT_TRUE(gDisplay->Start("800x600x24", testsupport::WindowManager::Openbox))
            << gDisplay->Error();
        ASSERT_TRUE(WaitFor([] { return foreign::DisplayAvailable(); }));
    }
    static void TearDownTestSuite() {
        delete gDisplay;
        gDisplay = nullptr;
    }

    void SetUp() override {
        log = home.root / "model.log";
        fs::copy_file(fs::path(TESSARY_BUILD_DIR) / "tests" / "okvtest_window",
                      home.course / "model");
        home.extraEnv = {"MODEL_LOG=" + log.string()};
    }
    void TearDown() override {
        for (const std::string& line : ReadLines(log)) {
            pid_t pid = std::stoi(line.substr(line.find(' ') + 1));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, WNOHANG);
        }
    }

    // Starts the model as a user would, and waits for its windows.
    pid_t StartModel(const std::string& titles, size_t windows) {
        home.extraEnv.push_back("MODEL_TITLES=" + titles);
        home.extraEnv.push_back("MODEL_ICONIC=1");
        pid_t pid = home.Start(home.course / "model", {});
        EXPECT_TRUE(WaitFor([&] {
            auto mine = WindowsOf(pid);
            return mine.size() == windows &&
                   std::all_of(mine.begin(), mine.end(), [](auto& w) { return w.minimised; });
        })) << "the model's windows did not appear minimised";
        home.extraEnv.resize(1);
        return pid;
    }

    TempHome home;
    fs::path log;
};

}  // namespace

TEST_F(RunningModel, RunningProgramIsBroughtToTheFrontAndNotStartedAgain) {
    pid_t model = StartModel("【Solvane】", 1);
    home.WriteFile(home.course / "v.okv", "[setup]\nrunonce1=model\n");
    RunResult run = home.Okvrun({(home.course / "v.okv").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_LT(run.seconds, 10);  // nothing to wait for
    EXPECT_EQ(ReadLines(log).size(), 1u);
    std::vector<foreign::TopLevelWindow> mine;
    EXPECT_TRUE(WaitFor([&] {
        mine = WindowsOf(model);
        return mine.size() == 1 && !mine[0].minimised && ActiveWindow() == mine[0].id;
    })) << "the window was not restored and activated";
    kill(model, SIGKILL);
    waitpid(model, nullptr, 0);
}

// The option is part of the name looked for, so the program starts although it runs.
TEST_F(RunningModel, ACommandWithAnOptionIsAlwaysStarted) {
    pid_t model = StartModel("【Solvane】", 1);
    home.extraEnv.push_back("MODEL_LIFETIME=2");
    home.WriteFile(home.course / "v.okv", "[setup]\nrunonce1=model -top\n");
    RunResult run = home.Okvrun({(home.course / "v.okv").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> lines = ReadLines(log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], ::testing::EndsWith(" -top"));
    // okvrun waited for the copy it started.
    EXPECT_GE(run.seconds, 1.9);
    kill(model, SIGKILL);
    waitpid(model, nullptr, 0);
}

// Helper windows are never taken for the main window, though a minimised one is restored.
TEST_F(RunningModel, HelperAndUntitledWindowsDoNotCountAsRunning) {
    pid_t model = StartModel("Default IME||DDE Server Window", 3);
    home.extraEnv.push_back("MODEL_LIFETIME=2");
    home.extraEnv.push_back("MODEL_TITLES=second");
    home.WriteFile(home.course / "v.okv", "[setup]\nrunonce1=model\n");
    RunResult run = home.Okvrun({(home.course / "v.okv").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ReadLines(log).size(), 2u);
    EXPECT_TRUE(WaitFor([&] {
        auto mine = WindowsOf(model);
        return mine.size() == 3 &&
               std::none_of(mine.begin(), mine.end(), [](auto& w) { return w.minimised; });
    })) << "the minimised helper windows were not restored";
    kill(model, SIGKILL);
    waitpid(model, nullptr, 0);
}

TEST_F(RunningModel, FindAndCloseAWindowByItsTitle) {
    home.extraEnv.push_back("MODEL_TITLES=【Sferion】");
    pid_t model = home.Start(home.course / "model", {});
    home.extraEnv.resize(1);
    foreign::WindowId id = 0;
    ASSERT_TRUE(WaitFor([&] { return (id = foreign::FindTopLevelWindow("【Sferion】")) != 0; }));
    EXPECT_EQ(foreign::FindTopLevelWindow("【Sferion"), 0u);
    EXPECT_TRUE(foreign::PostCloseMessage(id));
    // The model ends by its normal close path.
    RunResult end = TempHome::Wait(model, 15);
    EXPECT_EQ(end.exitCode, 0);
}
