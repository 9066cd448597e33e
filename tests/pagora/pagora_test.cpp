// Runs the real help viewer from the course folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/child_process.h"
#include "tests/support/test_home.h"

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

// Started by a launch script, the viewer may be given anything: only an HTML page that lies
// inside the folder it was started in (links followed) goes to the browser.
TEST(Pagora, RefusesWhatIsNotAPageOfItsFolder) {
    TestHome home;
    home.AddRecorder("xdg-open");
    home.AddFile("course/help_htm/help_clock.htm");
    home.AddFile("course/vorel.okv", "[setup]\nrunonce1=vorel\n");
    home.AddFile("outside.htm");
    std::filesystem::create_symlink(home.Dir() / "outside.htm",
                                    home.Dir() / "course/help_htm/out.htm");
    std::filesystem::create_directory_symlink(home.Dir(), home.Dir() / "course/up");
    const std::filesystem::path course = home.Dir() / "course";
    struct Row {
        std::vector<std::string> args;
        const char* said;
    } rows[] = {
        {{"../../../../../../etc/passwd", "-top"}, "不開啟"},
        {{"/etc/passwd"}, "不開啟"},
        {{"../outside.htm", "-top"}, "不開啟"},
        {{"help_htm/out.htm"}, "不開啟"},
        {{"up/outside.htm"}, "不開啟"},
        {{(home.Dir() / "outside.htm").string()}, "不開啟"},
        {{"vorel.okv"}, "不開啟"},  // handed to the desktop, it would run the script
        {{"help_htm"}, "找不到說明頁"},
        {{"nothere", "-platformpluginpath", home.Dir().string(), "-platform", "evil"},
         "找不到說明頁：nothere"},
    };
    for (const Row& r : rows) {
        std::string command =
            "cd '" + course.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + kPagora + "'";
        for (const std::string& a : r.args) command += " '" + a + "'";
        std::string out = Shell(command + " 2>&1; echo \"exit=$?\"");
        EXPECT_NE(out.find(std::string("Pagora: ") + r.said), std::string::npos) << out;
        EXPECT_NE(out.find("exit=1"), std::string::npos) << out;
    }
    EXPECT_EQ(home.Recorded("xdg-open", 1, 0), "");
}

// Options for the toolkit on the viewer's command line are words like any other: with a
// display, a missing page still gets its message box instead of a toolkit that gave up.
TEST(Pagora, TheToolkitNeverReadsTheCommandLine) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs the test display";
    TestHome home;
    home.AddRecorder("xdg-open");
    pid_t pid = Spawn(home.Dir(), {kPagora, "nothere", "-platform", "evil", "-display", ":4711"});
    ASSERT_GT(pid, 0);
    std::string window;
    for (int i = 0; i < 200 && window.empty() && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = FindWindowOf(pid, "說明");
    }
    EXPECT_FALSE(window.empty()) << "no message box from the viewer";
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Without a display, or with one that cannot be reached, one line says so and the status
// is 1; the toolkit is never asked (it would abort).
TEST(Pagora, WithoutADisplayOneLineAndStatusOne) {
    TestHome home;
    home.AddRecorder("xdg-open");
    home.AddFile("help_htm/help_clock.htm");
    for (const char* display : {"-u DISPLAY", "DISPLAY=:4711", "DISPLAY=nowhere.invalid:0"}) {
        std::string out =
            Shell("cd '" + home.Dir().string() + "' && env -u WAYLAND_DISPLAY " + display + " '" +
                  kPagora + "' help_htm/help_clock.htm -top 2>&1; echo \"exit=$?\"");
        EXPECT_NE(out.find("Pagora: 沒有可用的顯示器"), std::string::npos) << display << out;
        EXPECT_NE(out.find("no display available"), std::string::npos) << display << out;
        EXPECT_NE(out.find("\nexit=1\n"), std::string::npos) << display << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << display << out;
    }
    EXPECT_EQ(home.Recorded("xdg-open", 1, 0), "");
}
