#include "okvrun/script_runner.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include "okvrun/running_copy.h"
#include "okvrun/script_command.h"
#include "platform/sys/tick.h"

namespace {

constexpr DWORD kPollMs = 1000;

bool IsExecutable(const std::string& path) {
    std::error_code ec;
    auto perms = std::filesystem::status(path, ec).permissions();
    using std::filesystem::perms;
    return !ec &&
           (perms & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

}  // namespace

ScriptRunner::ScriptRunner(const LauncherPaths& paths, std::ostream& errors)
    : paths_(paths), errors_(errors) {}

std::unique_ptr<sys::Process> ScriptRunner::OpenDocument(const std::string& value) {
    ScriptCommand command = ResolveScriptCommand(paths_.homeDir, value);
    if (command.check == CommandCheck::Outside) {
        errors_ << "okvrun: 不啟動「" << value << "」：它不在課程資料夾 " << paths_.homeDir
                << " 之內\n";
        return nullptr;
    }
    if (command.check != CommandCheck::Ok)
        return nullptr;
    if (IsExecutable(command.program)) {
        return sys::StartProgram(command.program, command.args, paths_.homeDir);
    }
    return sys::OpenWithDesktop(command.program, paths_.homeDir);
}

std::unique_ptr<sys::Process> ScriptRunner::OpenUserDocument(const std::string& file) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::path(paths_.homeDir) / file;
    std::string target = file;
    std::vector<std::string> args;
    // A path that names a file as a whole is not cut at its blanks.
    if (!std::filesystem::exists(whole, ec)) {
        size_t blank = file.find(' ');
        if (blank != std::string::npos && blank >= 2) {
            target = file.substr(0, blank);
            args = sys::SplitCommandLine(file.substr(blank + 1, 255));
        }
    }
    std::string path = (std::filesystem::path(paths_.homeDir) / target).string();
    if (IsExecutable(path) && std::filesystem::is_regular_file(path, ec)) {
        return sys::StartProgram(path, args, paths_.homeDir);
    }
    return sys::OpenWithDesktop(path, paths_.homeDir);
}

void ScriptRunner::KeepUnwaited(std::unique_ptr<sys::Process> process) {
    unwaited_ = std::move(process);
}

void ScriptRunner::StartExec(const std::string& value) {
    ScriptCommand command = ResolveScriptCommand(paths_.homeDir, value);
    if (command.check == CommandCheck::Outside) {
        errors_ << "okvrun: 不啟動「" << value << "」：它不在課程資料夾 " << paths_.homeDir
                << " 之內\n";
        return;
    }
    // Started and forgotten: exec programs are not waited for.
    if (command.check == CommandCheck::Ok && IsExecutable(command.program)) {
        sys::StartProgram(command.program, command.args, paths_.homeDir);
    }
}

void ScriptRunner::RunScript(const sys::IniFile& script) {
    startedProcesses_[0].reset();
    std::vector<std::string> runOnce;
    for (int i = 1; i <= 9; ++i) {
        std::string exec = script.Get("setup", "exec" + std::to_string(i));
        if (!exec.empty())
            StartExec(exec);
        std::string once = script.Get("setup", "runonce" + std::to_string(i));
        if (!once.empty())
            runOnce.push_back(once);
    }
    for (size_t j = 0; j < runOnce.size(); ++j) {
        if (!IsRunning(paths_.homeDir + "/" + runOnce[j])) {
            startedProcesses_[j] = OpenDocument(runOnce[j]);
        }
    }
    WaitForStarted();
}

void ScriptRunner::WaitForStarted() {
    for (;;) {
        bool any = false;
        for (auto& slot : startedProcesses_) {
            if (slot && slot->ExitCode() != STILL_ACTIVE)
                slot.reset();
            any |= slot != nullptr;
        }
        if (!any)
            return;
        Sleep(kPollMs);
    }
}
