#pragma once
// A user of their own for one test: a home folder with its own registry file, XDG folders,
// a course folder holding a copy of the real okvrun, and a stand-in xdg-open on PATH that
// records what it was asked to open.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace okvtest {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;  // -1 when it had to be killed
    std::string errors;
    double seconds = 0;
};

class TempHome {
  public:
    explicit TempHome(const std::string& courseName = "course");
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    fs::path root, course, bin, dataHome, configHome, registryFile, openedLog;

    // Extra variables for the programs started (NAME=value); names listed in dropEnv are
    // left out of the environment.
    std::vector<std::string> extraEnv;
    std::vector<std::string> dropEnv;
    // Where the programs start; "" is the test's own folder.
    fs::path workingDir;

    // Runs a program of ours with the home's environment and waits at most timeoutSec.
    RunResult Run(const fs::path& program, const std::vector<std::string>& args,
                  double timeoutSec = 30) const;
    RunResult Okvrun(const std::vector<std::string>& args, double timeoutSec = 30) const {
        return Run(course / "okvrun", args, timeoutSec);
    }
    // Starts without waiting; the pid, to be waited for with Wait.
    pid_t Start(const fs::path& program, const std::vector<std::string>& args,
                const fs::path& errors = "", const fs::path& output = "") const;
    static RunResult Wait(pid_t pid, double timeoutSec);

    // tessary-registry's export of the store (or of one key).
    std::string Export(const std::string& key = "") const;
    // Lines the stand-in xdg-open has written, waiting up to waitSec for at least `least`.
    std::vector<std::string> Opened(size_t least = 1, double waitSec = 10) const;

    void WriteFile(const fs::path& path, const std::string& text, bool executable = false) const;
    // A shell program in the course folder that appends "name args" to log and then runs body.
    void WriteProgram(const std::string& name, const fs::path& log,
                      const std::string& body = "") const;
    std::vector<std::string> Env() const;

  private:
    testsupport::TempFolder folder_{"okvrun_home"};
};

std::vector<std::string> ReadLines(const fs::path& file);
// Processes running the executable at exe (its real path).
std::vector<pid_t> ProcessesOf(const fs::path& exe);
std::string ReadText(const fs::path& file);

}  // namespace okvtest
