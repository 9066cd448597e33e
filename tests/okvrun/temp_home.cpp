#include "tests/okvrun/temp_home.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace okvtest {

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<pid_t> ProcessesOf(const fs::path& exe) {
    std::vector<pid_t> found;
    std::error_code ec;
    fs::path real = fs::canonical(exe, ec);
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        fs::path target = fs::read_symlink(entry.path() / "exe", linkError);
        if (!linkError && target == real)
            found.push_back(std::stoi(name));
    }
    return found;
}

TempHome::TempHome(const std::string& courseName) {
    if (!folder_.ok())
        throw std::runtime_error("no temporary folder for the home");  // fails the case
    root = folder_.path();
    course = root / courseName;
    bin = root / "bin";
    dataHome = root / "data";
    configHome = root / "config";
    registryFile = root / "registry.sqlite3";
    openedLog = root / "opened.log";
    for (const fs::path& p : {course, bin, dataHome, configHome}) fs::create_directories(p);
    fs::copy_file(fs::path(TESSARY_STAGE_DIR) / "okvrun", course / "okvrun");
    fs::permissions(course / "okvrun", fs::perms::owner_all, fs::perm_options::add);
    WriteFile(bin / "xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + openedLog.string() + "'\n", true);
}

std::vector<std::string> TempHome::Env() const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        for (const char* name : {"PATH=", "HOME=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=",
                                 "TESSARY_REGISTRY=", "XDG_DATA_DIRS="}) {
            if (entry.rfind(name, 0) == 0)
                entry.clear();
        }
        for (const std::string& name : dropEnv) {
            if (entry.rfind(name + "=", 0) == 0)
                entry.clear();
        }
        if (!entry.empty())
            env.push_back(entry);
    }
    const char* path = std::getenv("PATH");
    env.push_back("PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
    env.push_back("HOME=" + root.string());
    env.push_back("XDG_DATA_HOME=" + dataHome.string());
    env.push_back("XDG_CONFIG_HOME=" + configHome.string());
    env.push_back("TESSARY_REGISTRY=" + registryFile.string());
    // An extra variable takes the place of one of the same name.
    for (const std::string& e : extraEnv) {
        std::string name = e.substr(0, e.find('=') + 1);
        std::erase_if(env, [&](const std::string& old) { return old.rfind(name, 0) == 0; });
        env.push_back(e);
    }
    return env;
}

pid_t TempHome::Start(const fs::path& program, const std::vector<std::string>& args,
                      const fs::path& errors, const fs::path& output) const {
    std::vector<std::string> argvText{program.string()};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText = Env();
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    if (!errors.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

RunResult TempHome::Wait(pid_t pid, double timeoutSec) {
    RunResult result;
    double start = Now();
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (done < 0)
            break;
        if (Now() - start > timeoutSec) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.seconds = Now() - start;
    return result;
}

RunResult TempHome::Run(const fs::path& program, const std::vector<std::string>& args,
                        double timeoutSec) const {
    fs::path errors = root / "stderr.txt";
    pid_t pid = Start(program, args, errors);
    RunResult result = Wait(pid, timeoutSec);
    result.errors = ReadText(errors);
    return result;
}

std::string TempHome::Export(const std::string& key) const {
    fs::path out = root / "export.txt";
    std::vector<std::string> args;
    if (!key.empty())
        args.push_back(key);
    pid_t pid = Start(fs::path(TESSARY_STAGE_DIR) / "tessary-registry", args, "", out);
    if (pid < 0)
        return "";
    Wait(pid, 30);
    return ReadText(out);
}

std::vector<std::string> TempHome::Opened(size_t least, double waitSec) const {
    double start = Now();
    std::vector<std::string> lines = ReadLines(openedLog);
    while (lines.size() < least && Now() - start < waitSec) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        lines = ReadLines(openedLog);
    }
    return lines;
}

void TempHome::WriteFile(const fs::path& path, const std::string& text, bool executable) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    if (executable)
        chmod(path.c_str(), 0755);
}

void TempHome::WriteProgram(const std::string& name, const fs::path& log,
                            const std::string& body) const {
    WriteFile(course / name,
              "#!/bin/sh\necho \"" + name + " $*\" >> '" + log.string() + "'\n" + body + "\n",
              true);
}

}  // namespace okvtest
