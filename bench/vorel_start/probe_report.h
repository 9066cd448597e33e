#pragma once
// What a start-up probe prints once its first frame is in its window: the monotonic
// clock in nanoseconds (one clock for every process of the machine) and its peak
// resident memory in KiB.
#include <sys/resource.h>

#include <cstdio>
#include <ctime>

inline void ReportFirstFrame() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                usage.ru_maxrss);
    std::fflush(stdout);
}
