// The solar-system model's costs as a user meets them, each beside its bare minimum in
// the same run: the time from process start to the first frame in the window against a
// program that only opens a window, makes the GL context and shows one cleared frame
// (median of 5 starts each), with the model's peak resident memory at that frame; and one
// frame with every part of every body, both reference circles, both planes and the labels
// on, at 1920 x 1080, against clearing the viewport and copying the picture into the
// window. Run it under an X server of at least 1920 x 1080 without a window manager.
// On a shared machine the wall times swing with the load; the frame's process CPU time
// (the rasteriser's threads included) and its draw calls are given beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/instruction_window.h"
#include "bench/probe_start.h"
#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"
#include "platform/win/app.h"
#include "platform/win/system.h"
#include "rira/solar_app.h"
#include "rira/solar_view.h"

namespace {

using bench::Median;

constexpr int kWidth = 1920, kHeight = 1080;
using Clock = std::chrono::steady_clock;

void BM_StartToFirstFrame(benchmark::State& state) {
    bench::StartAgainstBare(state, TESSARY_RIRA_PROBE, TESSARY_BARE_PROBE);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The running model, its view made 1920 x 1080, with everything switched on.
struct Model {
    CSolarApp app;
    CSolarView* view = nullptr;
    Model() {
        if (chdir(TESSARY_STAGE_DIR) != 0)
            return;
        win::SetMessageBoxHook([](const std::string&, const std::string&, UINT) { return IDOK; });
        if (!gdi::EnsureApplication() || !app.InitInstance())
            return;
        view = dynamic_cast<CSolarView*>(app.m_pMainWnd);
        for (int i = 0; i < 2000 && view && !view->sceneReady; ++i) {
            win::PumpMessages();
            usleep(1000);
        }
        if (!view || !view->sceneReady)
            return;
        view->SetWindowPos(HWND_NOTOPMOST, 0, 0, kWidth, kHeight, 0);
        win::PumpMessages();
        CSolarSystem& scene = view->scene;
        for (int row = 0; row < resources::kBodyRowCount; ++row)
            scene.ToggleBodyParts(row, 31 & ~scene.rows[row].flags);
        scene.ShowEquator(TRUE);
        scene.ShowEquatorPlane(TRUE);
        scene.ShowEcliptic(TRUE);
        scene.ShowEclipticPlane(TRUE);
        view->Render();
    }
    ~Model() {
        if (view)
            view->DestroyWindow();
    }
};

void BM_FrameWithEverythingAgainstBareMinimum(benchmark::State& state) {
    static Model model;
    RECT client{};
    if (model.view)
        model.view->GetClientRect(&client);
    if (!model.view || !model.view->sceneReady || client.right != kWidth ||
        client.bottom != kHeight) {
        const std::string why =
            "no 1920x1080 view with its scene: " + std::to_string(client.right) + "x" +
            std::to_string(client.bottom);
        state.SkipWithError(why.c_str());
        return;
    }
    CSolarView& view = *model.view;
    std::vector<double> frame, minimum, frameCpu, minimumCpu;
    double day = 0;
    auto cpuMs = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    InstructionWindow counted("rira frame and bare minimum");
    for (auto _ : state) {
        counted.FrameStarts();
        // The clock moves between frames, as it does while it runs.
        if (view.m_clockPanel)
            view.m_clockPanel->m_dayOffset = day += 1.0 / 24;
        const double c0 = cpuMs();
        auto t0 = Clock::now();
        view.Render();
        auto t1 = Clock::now();
        frameCpu.push_back(cpuMs() - c0);
        const double c1 = cpuMs();
        view.viewport->Clear();
        HDC src = nullptr;
        if (view.renderTarget && SUCCEEDED(view.renderTarget->GetDC(&src))) {
            HDC dst = view.GetDC();
            BitBlt(dst, 0, 0, view.width, view.height, src, 0, 0, SRCCOPY);
            view.ReleaseDC(dst);
            view.renderTarget->ReleaseDC(src);
        }
        auto t2 = Clock::now();
        minimumCpu.push_back(cpuMs() - c1);
        frame.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        minimum.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(frame.back() / 1000);
    }
    state.counters["frame_ms"] = Median(frame);
    state.counters["minimum_ms"] = Median(minimum);
    state.counters["ratio"] = Median(frame) / Median(minimum);
    state.counters["frame_cpu_ms"] = Median(frameCpu);
    state.counters["minimum_cpu_ms"] = Median(minimumCpu);
    state.counters["cpu_ratio"] = Median(frameCpu) / Median(minimumCpu);
    view.Render();
    state.counters["draw_calls"] = view.device ? view.device->Stats().drawCalls : 0;
    state.counters["triangles"] = view.device ? view.device->Stats().triangles : 0;
}
BENCHMARK(BM_FrameWithEverythingAgainstBareMinimum)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(CountedOrTimed);

// The same frame while the user holds an arrow key: the content turns 1 degree before each
// frame, so what the discs hide is found again every frame, against the frame with the
// view still (both with the clock moving).
void BM_FrameWhileTurningAgainstStill(benchmark::State& state) {
    static Model model;
    if (!model.view || !model.view->sceneReady) {
        state.SkipWithError("no view with its scene");
        return;
    }
    CSolarView& view = *model.view;
    std::vector<double> turning, still;
    double day = 0;
    DWORD now = 0;
    auto frame = [&](bool turn) {
        if (view.m_clockPanel)
            view.m_clockPanel->m_dayOffset = day += 1.0 / 24;
        if (turn)
            view.RotateByKey(VK_LEFT, now += 1000);  // apart, so each press turns 1 degree
        auto t0 = Clock::now();
        view.Render();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        turning.push_back(frame(true));
        still.push_back(frame(false));
        state.SetIterationTime(turning.back() / 1000);
    }
    view.RotateByKey(VK_ESCAPE, now += 1000);
    state.counters["turning_ms"] = Median(turning);
    state.counters["still_ms"] = Median(still);
    state.counters["ratio"] = Median(turning) / Median(still);
}
BENCHMARK(BM_FrameWhileTurningAgainstStill)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
