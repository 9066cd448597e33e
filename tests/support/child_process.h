#pragma once
// Other programs started by a cross-process test: they end with the test process however
// it ends, and the test waits for them with generous bounds.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Starts args[0] (searched in PATH) in dir, or in this directory when dir is empty. A quiet
// program writes to /dev/null: one that outlives the test must not hold the test's output
// open, or whoever reads it (ctest) waits for it for ever.
inline pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& dir = {},
                   bool quiet = false) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(126);
        if (quiet) {
            int null = open("/dev/null", O_RDWR);
            if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0)
                _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Polls done every 50 ms, running between() in each pause (a message pump, say).
inline bool WaitFor(const std::function<bool()>& done, int ms = 45000,
                    const std::function<void()>& between = {}) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        if (between)
            between();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

inline bool Exited(pid_t p, int* status) {
    return waitpid(p, status, WNOHANG) == p;
}

inline void Stop(pid_t p) {
    if (p <= 0)
        return;
    kill(p, SIGTERM);
    waitpid(p, nullptr, 0);
}

// An X server of its own (screen such as "1280x1024x24"); *display is its name (":5"),
// empty when it did not start.
inline pid_t StartDisplay(const std::string& screen, std::string* display) {
    display->clear();
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    pid_t server =
        Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
               "tcp", "-noreset"});  // no reset (refusing connections) when the last client leaves
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty())
        *display = ":" + number;
    return server;
}

// openbox on $DISPLAY. It names itself the window manager (_NET_SUPPORTING_WM_CHECK) before
// it has finished starting, and a window mapped in between may never be framed or listed as
// the tests expect; the file `ready` appears once it has (its start-up command), so a test
// waits for that file after starting it.
inline std::filesystem::path OpenboxReadyFile() {
    return std::filesystem::temp_directory_path() / ("openbox_ready_" + std::to_string(getpid()));
}
inline std::vector<std::string> OpenboxCommand(const std::filesystem::path& ready) {
    std::error_code ec;
    std::filesystem::remove(ready, ec);
    return {"openbox", "--sm-disable", "--startup", "touch " + ready.string()};
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
