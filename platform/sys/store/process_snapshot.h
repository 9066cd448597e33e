#pragma once
// The running processes of the system at one moment, as the launcher needs them to see
// whether a program already runs.
#include <string>
#include <vector>

namespace sys {

struct ProcessEntry {
    int pid = 0;
    std::string exePath;  // the executable's path; "" when the system does not tell us
    std::string exeFile;  // its file name: from the path, else the start command, else the
                          // kernel's short name (which is cut at 15 characters)
};

// Processes in ascending pid order. False when the system offers no process list.
bool TakeProcessSnapshot(std::vector<ProcessEntry>* processes);

}  // namespace sys
