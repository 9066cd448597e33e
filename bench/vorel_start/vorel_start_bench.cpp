// The model's costs as a user meets them, each beside its bare minimum in the same run:
// one Refresh of the start-up scene at 1920 x 1080 against clearing, reading back and
// copying the same surfaces; the time from process start to the first frame in the window
// against a program that only opens a window, makes the GL context and shows one cleared
// frame (median of 5 starts each); and the model's peak resident memory at that frame.
// Run it under an X server of at least 1920 x 1080 (2560 x 1440 for the largest frame
// size; a little more under a window manager, whose frame comes around the view).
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
#include "bench/running_model.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "platform/win/system.h"
#include "vorel/shell/main_view.h"
#include "vorel/shell/model_app.h"

namespace {

using bench::Median;

constexpr int kWidth = 1920, kHeight = 1080;
using Clock = std::chrono::steady_clock;

void BM_StartToFirstFrame(benchmark::State& state) {
    bench::StartAgainstBare(state, TESSARY_BENCH_DIR "/vorel_probe",
                            TESSARY_BENCH_DIR "/bare_probe");
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: the view's width and height. Three sizes give the frame-cost model (a fixed
// part and a part per megapixel); sizes larger than the screen are skipped.
void BM_RefreshAgainstBareMinimum(benchmark::State& state) {
    // The scene is built once per process, however often the benchmark is entered.
    static RunningModel model(TESSARY_STAGE_DIR, kWidth, kHeight);
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    RECT client{};
    if (model.view) {
        // The client area is to have that size: a window manager's frame comes on top.
        RECT outer{};
        model.view->GetWindowRect(&outer);
        model.view->GetClientRect(&client);
        const int frameWidth = (outer.right - outer.left) - client.right;
        const int frameHeight = (outer.bottom - outer.top) - client.bottom;
        model.view->SetWindowPos(HWND_NOTOPMOST, 0, 0, width + frameWidth, height + frameHeight, 0);
        win::PumpMessages();
        for (int i = 0; i < 200 && (client.right != width || client.bottom != height); ++i) {
            win::PumpMessages();  // a window manager carries the size out in its own time
            usleep(10000);
            model.view->GetClientRect(&client);
        }
    }
    if (!model.view || client.right != width || client.bottom != height ||
        !model.view->m_sceneBuilt) {
        const std::string why = "no " + std::to_string(width) + "x" + std::to_string(height) +
                                " view with its scene: " + std::to_string(client.right) + "x" +
                                std::to_string(client.bottom);
        state.SkipWithError(why.c_str());
        return;
    }
    CMainView& view = *model.view;
    CRenderFramework& framework = *view.Framework();
    std::vector<double> refresh, minimum;
    InstructionWindow counted("Refresh and bare minimum");
    for (auto _ : state) {
        counted.FrameStarts();
        auto t0 = Clock::now();
        view.Refresh();
        auto t1 = Clock::now();
        framework.ClearTarget(framework.renderRect());
        view.PresentToWindow();
        auto t2 = Clock::now();
        refresh.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        minimum.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(refresh.back() / 1000);
    }
    state.counters["refresh_ms"] = Median(refresh);
    state.counters["minimum_ms"] = Median(minimum);
    state.counters["ratio"] = Median(refresh) / Median(minimum);
}
BENCHMARK(BM_RefreshAgainstBareMinimum)
    ->ArgNames({"width", "height"})
    ->Args({kWidth, kHeight})
    ->Args({1280, 720})
    ->Args({2560, 1440})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(CountedOrTimed);

}  // namespace

BENCHMARK_MAIN();
