#pragma once
// Runs a launch script: section "setup", exec1..9 started at once, runonce1..9 started
// unless already running, then waits for the runonce programs to end.
#include <array>
#include <iosfwd>
#include <memory>
#include <string>

#include "okvrun/launcher_paths.h"
#include "platform/sys/process.h"
#include "platform/sys/store/ini_file.h"

class ScriptRunner {
  public:
    // Refusals (a command leading outside the course folder) go to errors.
    ScriptRunner(const LauncherPaths& paths, std::ostream& errors);

    // Starts what the script names and returns when every runonce program it started has
    // ended (at once when none was started).
    void RunScript(const sys::IniFile& script);

    // Starts a course-folder command (program then arguments, or a document opened by the
    // desktop). Null when nothing was started.
    std::unique_ptr<sys::Process> OpenDocument(const std::string& value);

    // "/exec FILE": a file named by the user, inside the course folder or not.
    std::unique_ptr<sys::Process> OpenUserDocument(const std::string& file);

    // Slot 1 holds the /exec document, which is never waited for.
    void KeepUnwaited(std::unique_ptr<sys::Process> process);

  private:
    void StartExec(const std::string& value);
    void WaitForStarted();

    LauncherPaths paths_;
    std::ostream& errors_;
    std::array<std::unique_ptr<sys::Process>, 10> startedProcesses_;
    std::unique_ptr<sys::Process> unwaited_;
};
