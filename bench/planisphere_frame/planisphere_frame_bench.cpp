// The planispheres' frames at 1920 x 1080, each beside the bare minimum measured in the
// same run, frame for frame (clearing the target and copying it to the window): one Refresh
// of the observer's own sky at Taipei, and one step of the traditional chart (the keyed
// frames, the boundary pool and the grid moved, then the frame). Run it under an X server
// of at least 1920 x 1080 without a window manager; `taskset -c 0,1` for two cores.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/running_model.h"
#include "platform/win/controls.h"
#include "resources/dialogs/control_ids.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
using Clock = std::chrono::steady_clock;
using bench::Median;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

RunningModel& Model() {
    static RunningModel model(TESSARY_STAGE_DIR, kWidth, kHeight);
    return model;
}

bool Ready(benchmark::State& state) {
    RECT client{};
    if (Model().view)
        Model().view->GetClientRect(&client);
    if (!Model().view || client.right != kWidth || client.bottom != kHeight ||
        !Model().view->m_sceneBuilt) {
        state.SkipWithError("no 1920x1080 view with its scene");
        return false;
    }
    return true;
}

// Runs `frame` and the bare minimum in turn, and reports both medians and their ratio.
template <class Frame>
void Measure(benchmark::State& state, Frame frame) {
    CMainView& view = *Model().view;
    CRenderFramework& framework = *view.Framework();
    std::vector<double> measured, minimum;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        framework.ClearTarget(framework.renderRect());
        view.PresentToWindow();
        const auto t2 = Clock::now();
        measured.push_back(Ms(t0, t1));
        minimum.push_back(Ms(t1, t2));
        state.SetIterationTime(measured.back() / 1000);
    }
    state.counters["frame_ms"] = Median(measured);
    state.counters["minimum_ms"] = Median(minimum);
    state.counters["ratio_minimum"] = Median(measured) / Median(minimum);
}

void BM_ObserverSky(benchmark::State& state) {
    if (!Ready(state))
        return;
    CMainView& view = *Model().view;
    view.OpenPlanisphere();
    CPlanisphereDlg* dlg = view.m_planispherePanel.get();
    if (dlg == nullptr) {
        state.SkipWithError("the planisphere did not open");
        return;
    }
    win::Button(dlg->GetDlgItem(resources::planisphere::IDC_PLANISPHERE_MODE)).Click();
    Measure(state, [&] { view.Refresh(); });
    win::Button(dlg->GetDlgItem(resources::planisphere::IDC_CLOSE)).Click();
}
BENCHMARK(BM_ObserverSky)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_ChartStep(benchmark::State& state) {
    if (!Ready(state))
        return;
    CMainView& view = *Model().view;
    view.OpenTraditionalChart();
    if (!view.m_chartDlg) {
        state.SkipWithError("the chart did not open");
        return;
    }
    int step = 0;
    Measure(state, [&] {
        view.SetChartStep(step);
        step = (step + 1) % (CTraditionalChart::kLastStep + 1);
    });
    win::Button(view.m_chartDlg->GetDlgItem(resources::chart::IDC_CLOSE)).Click();
}
BENCHMARK(BM_ChartStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(66);

}  // namespace

BENCHMARK_MAIN();
