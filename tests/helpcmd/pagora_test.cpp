// Runs the real help viewer from the course folder.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/helpcmd/test_home.h"
#include "tests/support/child_process.h"

namespace {

const std::string kPagora = std::string(TESSARY_STAGE_DIR) + "/Pagora";

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    return out;
}

pid_t Spawn(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    return testsupport::Spawn(args, dir);
}

// The id of a top-level window of process `pid` whose title holds `text`, or "".
std::string FindWindowOf(pid_t pid, const std::string& text) {
    std::string tree = Shell("xwininfo -root -tree 2>/dev/null");
    size_t at = 0;
    while ((at = tree.find("0x", at)) != std::string::npos) {
        size_t end = tree.find('\n', at);
        std::string line = tree.substr(at, end - at);
        at = end;
        if (line.find(text) == std::string::npos)
            continue;
        std::string id = line.substr(0, line.find(' '));
        std::string prop = Shell("xprop -id " + id + " _NET_WM_PID 2>/dev/null");
        if (prop.find("= " + std::to_string(pid)) != std::string::npos)
            return id;
    }
    return "";
}

}  // namespace

TEST(Pagora, OpensAnExistingPageInTheBrowser) {
    TestHome home;
    home.AddRecorder("xdg-open");
    home.AddFile("help_htm/help_clock.htm");
    int status = -1;
    pid_t pid = Spawn(home.Dir(), {kPagora, "help_htm/help_clock.htm", "-top"});
    ASSERT_GT(pid, 0);
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(home.Recorded("xdg-open"), (home.Dir() / "help_htm/help_clock.htm").string() + "\n");
}

TEST(Pagora, NamesAMissingPageInAMessageBox) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs the test display";
    TestHome home;
    home.AddRecorder("xdg-open");
    pid_t pid = Spawn(home.Dir(), {kPagora, "help_htm/help_gone.htm", "-top"});
    ASSERT_GT(pid, 0);

    std::string window;
    for (int i = 0; i < 200 && window.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = FindWindowOf(pid, "說明");
    }
    EXPECT_FALSE(window.empty()) << "no message box from the viewer";
    // The box stays until the user answers it; nothing was handed to the browser.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(home.Recorded("xdg-open", 1, 0), "");
}

TEST(Pagora, MissingPageWithoutDisplayStillSaysWhichPage) {
    TestHome home;
    std::string out =
        Shell("cd '" + home.Dir().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + kPagora +
              "' help_htm/help_gone.htm -top 2>&1; echo \"exit=$?\"");
    EXPECT_NE(out.find("help_htm/help_gone.htm"), std::string::npos) << out;
    EXPECT_NE(out.find("exit=1"), std::string::npos) << out;
}
