#pragma once
// Starting other programs: the launcher's and the help button's view of processes.
// No shell is ever involved; the program is searched for in the starting program's own
// directory, then the current directory, then PATH (see FindProgram).
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/types.h"

namespace sys {

inline constexpr DWORD kStillActive = 259;

// A started child process. The object reaps its child: when it is destroyed while the
// child still runs, a background reaper waits for the child, so no zombie is left.
class Process {
  public:
    explicit Process(int pid);
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int Pid() const { return pid_; }
    // False once the child has ended (its exit status is then collected).
    bool IsActive();
    // kStillActive while running; the exit status when it ended normally; 128 + signal
    // number when a signal ended it.
    DWORD ExitCode();
    // Waits at most timeoutMs for the end of the child; true when it has ended.
    bool WaitFor(DWORD timeoutMs);

  private:
    void Poll(bool block);
    void Release();

    int pid_ = -1;
    bool ended_ = false;
    DWORD exitCode_ = kStillActive;
};

// Starts program with args (argv[1..]). workingDir "" means the current directory. The
// child's standard input is /dev/null and it runs in a session of its own. Null when the
// program was not found or could not be executed.
std::unique_ptr<Process> StartProgram(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::string& workingDir = "");

// Splits commandLine on blanks (a double-quoted part may hold blanks) and starts its first
// word with the rest as arguments. Backslashes in the program word are mapped to slashes.
std::unique_ptr<Process> StartCommandLine(const std::string& commandLine,
                                          const std::string& workingDir = "");

// Opens a document or URL with the desktop's default application (xdg-open PATH, the
// opener found by FindSystemTool).
std::unique_ptr<Process> OpenWithDesktop(const std::string& path,
                                         const std::string& workingDir = "");

// The absolute path of this process's executable ("" when unknown).
std::string ExecutablePath();

// Finds a program: a name with a slash is a path (relative to the current directory);
// otherwise this program's own directory, the current directory, then each PATH entry.
// A trailing ".exe" (any case) is dropped when the file without it exists. Returns the
// path of an executable regular file, or "" when there is none.
std::string FindProgram(const std::string& name);

// As FindProgram, with a relative path taken relative to workingDir when given.
std::string FindProgramFrom(const std::string& name, const std::string& workingDir);

// A tool of the system (xdg-open, update-mime-database ...): searched in the absolute
// entries of PATH only, never in this program's folder or the current one, where a course
// or a download may have put a file of that name. "" when there is none.
std::string FindSystemTool(const std::string& name);

// Every child started after this call gets NAME=value in its environment, whatever
// started it; this process's own environment stays as it is.
void SetChildVariable(const std::string& name, const std::string& value);

// Words of a command line: blanks separate, double quotes group (and are removed).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace sys

inline constexpr DWORD STILL_ACTIVE = sys::kStillActive;

// Error codes of a program start, with their documented values.
inline constexpr UINT ERROR_FILE_NOT_FOUND = 2;
inline constexpr UINT ERROR_PATH_NOT_FOUND = 3;
inline constexpr UINT ERROR_ACCESS_DENIED = 5;
inline constexpr UINT ERROR_BAD_FORMAT = 11;

// Starts a command line and returns at once. Greater than 31 when the program started;
// ERROR_FILE_NOT_FOUND when it was not found, ERROR_PATH_NOT_FOUND when the directory does
// not exist, ERROR_BAD_FORMAT or ERROR_ACCESS_DENIED when it could not be executed, 0 when
// the system is out of resources. showMode is accepted for the programs' sake; an X11
// program chooses its own first state. The child is reaped in the background.
UINT WinExec(const char* commandLine, UINT showMode);
