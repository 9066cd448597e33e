#pragma once
// The processors this process runs on.

namespace sys {

// How many processors the process may run on (its affinity: fewer than the machine has
// under `taskset`), at least 1.
int ProcessorsThisProcessMayUse();

}  // namespace sys
