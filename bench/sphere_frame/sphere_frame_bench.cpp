// One frame of the celestial sphere as the clock draws it: the day moves on, the bodies,
// the sun, the sky and the earth are placed for it, everything is drawn (every body with
// its two names, the circles, markers and scales, the constellations as they start) and
// copied into the window at 1920 x 1080. Beside it, in the same run, the bare minimum of a
// frame: clearing the back surface and copying it into the window. And what a warm frame
// allocates.
// Run it under an X server of at least 1920 x 1080 without a window manager; for two
// cores, under `taskset -c 0,1` with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include "bench/median.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "bench/instruction_window.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "platform/win/system.h"
#include "vorel/shell/main_view.h"
#include "vorel/shell/model_app.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kStepDays = 1.0 / 24;  // the clock's first step, one hour a tick
using Clock = std::chrono::steady_clock;

// CPU time of the whole process, every rendering thread included, in milliseconds: on a
// busy machine it says what a frame costs better than the wall clock does.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using bench::Median;

// The running model with its view made 1920 x 1080 and the projection onto the sphere
// off, its clock stopped so that only the benchmark moves the day.
struct Model {
    CModelApp app;
    CMainView* view = nullptr;
    Model() {
        if (chdir(TESSARY_STAGE_DIR) != 0)
            return;
        win::SetMessageBoxHook([](const std::string&, const std::string&, UINT) { return IDOK; });
        if (!gdi::EnsureApplication() || !app.InitInstance())
            return;
        view = dynamic_cast<CMainView*>(app.m_pMainWnd);
        view->SetWindowPos(HWND_NOTOPMOST, 0, 0, kWidth, kHeight, 0);
        win::PumpMessages();
        if (view->m_clockPanel)
            view->m_clockPanel->KillTimer(CClockPanel::kTimerId);
    }
    ~Model() {
        if (view)
            view->DestroyWindow();
    }
    bool Ready(benchmark::State& state) const {
        RECT client{};
        if (view)
            view->GetClientRect(&client);
        if (view && client.right == kWidth && client.bottom == kHeight && view->m_sceneBuilt &&
            view->m_clockPanel)
            return true;
        const std::string why =
            "no 1920x1080 view with its scene and clock: " + std::to_string(client.right) + "x" +
            std::to_string(client.bottom);
        state.SkipWithError(why.c_str());
        return false;
    }
    // The next tick's frame.
    void Tick() {
        view->m_clockPanel->m_dayOffset += kStepDays;
        view->Refresh();
    }
};

Model& TheModel() {
    // The scene is built once per process, however often a benchmark is entered.
    static Model model;
    return model;
}

void BM_SphereFrameAgainstBareMinimum(benchmark::State& state) {
    Model& model = TheModel();
    if (!model.Ready(state))
        return;
    CMainView& view = *model.view;
    CRenderFramework& framework = *view.Framework();
    std::vector<double> refresh, minimum, refreshCpu, minimumCpu;
    InstructionWindow counted("sphere frame and bare minimum");
    for (auto _ : state) {
        counted.FrameStarts();
        const double c0 = ProcessCpuMs();
        auto t0 = Clock::now();
        model.Tick();
        auto t1 = Clock::now();
        const double c1 = ProcessCpuMs();
        framework.ClearTarget(framework.renderRect());
        view.PresentToWindow();
        auto t2 = Clock::now();
        const double c2 = ProcessCpuMs();
        refresh.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        minimum.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        refreshCpu.push_back(c1 - c0);
        minimumCpu.push_back(c2 - c1);
        state.SetIterationTime(refresh.back() / 1000);
    }
    state.counters["frame_ms"] = Median(refresh);
    state.counters["minimum_ms"] = Median(minimum);
    state.counters["ratio"] = Median(refresh) / Median(minimum);
    state.counters["frame_cpu_ms"] = Median(refreshCpu);
    state.counters["minimum_cpu_ms"] = Median(minimumCpu);
    state.counters["cpu_ratio"] = Median(refreshCpu) / Median(minimumCpu);
}
BENCHMARK(BM_SphereFrameAgainstBareMinimum)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(CountedOrTimed);

// Allocations of one frame once the renderer has seen the scene (goal: none): the
// frame's update and drawing into the back surface, and its copy into the window.
void BM_WarmFrameAllocations(benchmark::State& state) {
    Model& model = TheModel();
    if (!model.Ready(state))
        return;
    CMainView& view = *model.view;
    for (int i = 0; i < 5; ++i) model.Tick();
    long drawn = 0, presented = 0, frames = 0;
    for (auto _ : state) {
        view.m_clockPanel->m_dayOffset += kStepDays;
        const long before = g_allocations.load(std::memory_order_relaxed);
        view.Render();
        const long rendered = g_allocations.load(std::memory_order_relaxed);
        view.PresentToWindow();
        drawn += rendered - before;
        presented += g_allocations.load(std::memory_order_relaxed) - rendered;
        ++frames;
    }
    if (frames == 0)
        return;
    state.counters["render_allocs"] = static_cast<double>(drawn) / static_cast<double>(frames);
    state.counters["present_allocs"] = static_cast<double>(presented) / static_cast<double>(frames);
}
BENCHMARK(BM_WarmFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
