#pragma once
// Internal to platform/sys: the one place where a child process is started.
#include <string>
#include <vector>

namespace sys {

struct SpawnResult {
    int pid = -1;   // > 0 when the child runs
    int error = 0;  // errno of the failure otherwise
};

// Starts the executable at path (absolute) with argv, in workingDir ("" = ours), stdin
// from /dev/null, in a session of its own, default signal dispositions. An exec failure
// is reported here, not by a child that exits at once.
SpawnResult Spawn(const std::string& path, const std::vector<std::string>& argv,
                  const std::string& workingDir);

// Waits for pid in the background so it leaves no zombie.
void ReapInBackground(int pid);

}  // namespace sys
