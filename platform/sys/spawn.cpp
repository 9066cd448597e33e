#include "platform/sys/spawn.h"

#include "platform/sys/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

extern char** environ;

namespace sys {
namespace {

std::mutex gChildVariablesMutex;
std::map<std::string, std::string> gChildVariables;

// environ with the child variables put in place of any of the same name.
std::vector<std::string> ChildEnvironment() {
    std::lock_guard<std::mutex> lock(gChildVariablesMutex);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry = *e;
        std::string_view name = entry.substr(0, entry.find('='));
        if (!gChildVariables.count(std::string(name)))
            env.emplace_back(entry);
    }
    for (const auto& [name, value] : gChildVariables) env.push_back(name + "=" + value);
    return env;
}

}  // namespace

void SetChildVariable(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> lock(gChildVariablesMutex);
    gChildVariables[name] = value;
}

SpawnResult Spawn(const std::string& path, const std::vector<std::string>& argv,
                  const std::string& workingDir) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // A started program must never read the launcher's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

    // Its own session: no terminal signals from ours; no blocked or ignored signals
    // inherited from a toolkit's threads.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> envText = ChildEnvironment();
    std::vector<char*> envp;
    envp.reserve(envText.size() + 1);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    // glibc's posix_spawn reports a failed exec (or chdir) as its own result.
    int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, args.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return {-1, rc};
    return {pid, 0};
}

void ReapInBackground(int pid) {
    if (pid <= 0)
        return;
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // No thread to spare: the zombie stays until we exit, which is harmless.
    }
}

}  // namespace sys
