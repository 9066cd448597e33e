#pragma once
// Process start to first frame, measured on probe programs started from the course folder
// (TESSARY_STAGE_DIR): each prints the monotonic time of its first frame in the window and
// its peak resident memory in KiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/median.h"

namespace bench {

// Milliseconds from the start to the probe's first frame and its peak memory in KiB. False
// when it did not report. environment: assignments put before the probe's command.
inline bool StartProbe(const std::string& probe, double* ms, long* rssKiB,
                       const std::string& environment = "") {
    const std::string command =
        "cd '" TESSARY_STAGE_DIR "' && " + environment + " exec '" + probe + "'";
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long long start = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return false;
    long long shown = 0;
    long rss = 0;
    const bool read = std::fscanf(out, "%lld %ld", &shown, &rss) == 2;
    if (pclose(out) != 0 || !read)
        return false;
    *ms = (shown - start) / 1e6;
    *rssKiB = rss;
    return true;
}

// The model's start against the bare program's, median of 5 starts each after one of each
// to warm the file cache, and the model's peak memory.
inline void StartAgainstBare(benchmark::State& state, const std::string& modelProbe,
                             const std::string& bareProbe) {
    std::vector<double> model, bare, modelPeaks, barePeaks;
    long peak = 0;
    for (auto _ : state) {
        double ms = 0;
        long rss = 0;
        if (!StartProbe(modelProbe, &ms, &rss) || !StartProbe(bareProbe, &ms, &rss)) {
            state.SkipWithError("a probe did not report its first frame");
            return;
        }
        for (int i = 0; i < 5; ++i) {
            if (StartProbe(modelProbe, &ms, &rss)) {
                model.push_back(ms);
                modelPeaks.push_back(rss / 1024.0);
                peak = std::max(peak, rss);
            }
            if (StartProbe(bareProbe, &ms, &rss)) {
                bare.push_back(ms);
                barePeaks.push_back(rss / 1024.0);
            }
        }
        state.SetIterationTime(Median(model) / 1000);
    }
    state.counters["model_ms"] = Median(model);
    state.counters["bare_ms"] = Median(bare);
    state.counters["ratio"] = Median(model) / Median(bare);
    // The highest of the starts, and the middle one: a loaded machine moves a start's peak
    // by a MiB or two (when the driver's threads run, which of its shader builds come first).
    state.counters["model_peak_MiB"] = peak / 1024.0;
    state.counters["model_peak_median_MiB"] = Median(modelPeaks);
    state.counters["bare_peak_median_MiB"] = Median(barePeaks);
    // A user's first start finds no program binaries kept yet and compiles every program:
    // one start with a cache folder of its own, empty. On a new machine the driver's own
    // shader cache is empty as well, and compiling its shader variants costs the most
    // memory of all: a second start with both folders empty.
    char folder[] = "/tmp/tessary-programs-XXXXXX";
    double ms = 0;
    long rss = 0;
    if (mkdtemp(folder) != nullptr &&
        StartProbe(modelProbe, &ms, &rss, std::string("TESSARY_PROGRAM_CACHE='") + folder + "'"))
        state.counters["model_peak_first_start_MiB"] = rss / 1024.0;
    std::system((std::string("rm -rf '") + folder + "'").c_str());
    char programs[] = "/tmp/tessary-programs-XXXXXX";
    char shaders[] = "/tmp/tessary-shaders-XXXXXX";
    if (mkdtemp(programs) != nullptr && mkdtemp(shaders) != nullptr &&
        StartProbe(modelProbe, &ms, &rss,
                   std::string("TESSARY_PROGRAM_CACHE='") + programs +
                       "' MESA_SHADER_CACHE_DIR='" + shaders + "'"))
        state.counters["model_peak_new_machine_MiB"] = rss / 1024.0;
    std::system((std::string("rm -rf '") + programs + "' '" + shaders + "'").c_str());
}

}  // namespace bench
