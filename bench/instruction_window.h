#pragma once
// Instruction counts of warm frames only: run a benchmark under
//   valgrind --tool=callgrind --collect-atstart=no
// and callgrind counts the frames from the warm-up'th on, leaving out start-up and the
// shader compilation of the first frames. Outside valgrind the requests cost nothing.
#include <benchmark/benchmark.h>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define RUNNING_ON_VALGRIND 0
#endif

class InstructionWindow {
  public:
    explicit InstructionWindow(const char* name, int warmup = 5) : name_(name), warmup_(warmup) {}
    ~InstructionWindow() {
        if (on_)
            CALLGRIND_TOGGLE_COLLECT;
        if (counted_ > 0 && RUNNING_ON_VALGRIND)
            std::fprintf(stderr, "%s: %d frames counted\n", name_, counted_);
    }
    InstructionWindow(const InstructionWindow&) = delete;
    InstructionWindow& operator=(const InstructionWindow&) = delete;

    // Call at the start of every frame.
    void FrameStarts() {
        if (!on_ && ++frames_ > warmup_) {
            CALLGRIND_TOGGLE_COLLECT;
            on_ = true;
        }
        if (on_)
            ++counted_;
    }
    int Counted() const { return counted_; }

  private:
    const char* name_;
    int warmup_;
    int frames_ = 0;
    int counted_ = 0;
    bool on_ = false;
};

// For ->Apply(): a fixed number of frames under valgrind (time means nothing there),
// else at least three seconds of frames.
inline void CountedOrTimed(benchmark::internal::Benchmark* b) {
    if (RUNNING_ON_VALGRIND)
        b->Iterations(25);
    else
        b->MinTime(3.0);
}

// For ->Apply(): a fixed number of frames under valgrind, else five repetitions.
inline void RepeatedOrCounted(benchmark::internal::Benchmark* b) {
    if (RUNNING_ON_VALGRIND)
        b->Iterations(25);
    else
        b->Repetitions(5)->ReportAggregatesOnly(true);
}
