#include "platform/sys/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/sys/path.h"
#include "platform/sys/spawn.h"
#include "platform/sys/tick.h"

namespace sys {

Process::Process(int pid) : pid_(pid) {}

Process::~Process() {
    Release();
}

Process::Process(Process&& other) noexcept
    : pid_(other.pid_), ended_(other.ended_), exitCode_(other.exitCode_) {
    other.pid_ = -1;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Release();
        pid_ = other.pid_;
        ended_ = other.ended_;
        exitCode_ = other.exitCode_;
        other.pid_ = -1;
    }
    return *this;
}

void Process::Release() {
    if (pid_ > 0 && !ended_) {
        Poll(false);
        if (!ended_)
            ReapInBackground(pid_);
    }
    pid_ = -1;
}

void Process::Poll(bool block) {
    if (ended_ || pid_ <= 0)
        return;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r == -1 && errno == EINTR);
    if (r == 0)
        return;
    ended_ = true;
    if (r == -1) {
        exitCode_ = 0;  // someone else collected it; its status is lost
    } else if (WIFEXITED(status)) {
        exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        exitCode_ = 128u + static_cast<DWORD>(WTERMSIG(status));
    } else {
        exitCode_ = 0;
    }
}

bool Process::IsActive() {
    Poll(false);
    return !ended_;
}

DWORD Process::ExitCode() {
    Poll(false);
    return ended_ ? exitCode_ : kStillActive;
}

bool Process::WaitFor(DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        Poll(false);
        if (ended_)
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(5);
    }
}

namespace {

struct Launch {
    std::unique_ptr<Process> process;
    UINT error = 0;  // WinExec-style code when process is null
};

Launch LaunchProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workingDir) {
    if (program.empty())
        return {nullptr, ERROR_FILE_NOT_FOUND};
    std::error_code ec;
    if (!workingDir.empty() && !std::filesystem::is_directory(workingDir, ec))
        return {nullptr, ERROR_PATH_NOT_FOUND};
    std::string path = FindProgramFrom(program, workingDir);
    if (path.empty())
        return {nullptr, ERROR_FILE_NOT_FOUND};
    std::vector<std::string> argv;
    argv.reserve(args.size() + 1);
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    SpawnResult r = Spawn(path, argv, workingDir);
    if (r.pid > 0)
        return {std::make_unique<Process>(r.pid), 0};
    switch (r.error) {
        case ENOENT:
            return {nullptr, ERROR_FILE_NOT_FOUND};
        case ENOTDIR:
            return {nullptr, ERROR_PATH_NOT_FOUND};
        case EACCES:
        case EPERM:
            return {nullptr, ERROR_ACCESS_DENIED};
        case ENOEXEC:
        case EISDIR:
        case ETXTBSY:
            return {nullptr, ERROR_BAD_FORMAT};
        default:
            return {nullptr, 0};
    }
}

Launch LaunchCommandLine(const std::string& commandLine, const std::string& workingDir) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty())
        return {nullptr, ERROR_FILE_NOT_FOUND};
    std::string program = MapPath(words.front());
    words.erase(words.begin());
    return LaunchProgram(program, words, workingDir);
}

}  // namespace

std::unique_ptr<Process> StartProgram(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::string& workingDir) {
    return LaunchProgram(program, args, workingDir).process;
}

std::unique_ptr<Process> StartCommandLine(const std::string& commandLine,
                                          const std::string& workingDir) {
    return LaunchCommandLine(commandLine, workingDir).process;
}

std::unique_ptr<Process> OpenWithDesktop(const std::string& path, const std::string& workingDir) {
    std::string opener = FindSystemTool("xdg-open");
    if (opener.empty())
        return nullptr;
    return StartProgram(opener, {path}, workingDir);
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

}  // namespace sys

UINT WinExec(const char* commandLine, UINT /*showMode*/) {
    if (commandLine == nullptr)
        return ERROR_FILE_NOT_FOUND;
    auto launch = sys::LaunchCommandLine(commandLine, "");
    if (!launch.process)
        return launch.error;
    // Nobody waits for a WinExec child: the destructor hands it to the reaper.
    return 33;
}
