// One Refresh at 1920 x 1080 with every constellation, boundary, name, bright-star name and
// stick figure on, beside two references measured in the same run, frame for frame: the
// bare minimum (clearing the target and copying it to the window) and the same frame with
// the written overlay switched off (boundaries still drawn). Run it under an X server of
// at least 1920 x 1080 without a window manager; `taskset -c 0,1` for two cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/instruction_window.h"
#include "bench/running_model.h"
#include "platform/dx/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/win/controls.h"
#include "resources/dialogs/control_ids.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
using Clock = std::chrono::steady_clock;

using bench::Median;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void SetOverlay(CConstellations& c, int on) {
    c.showConstellationNames = c.showStarNames = c.showFigures = on;
}

void BM_FullOverlay(benchmark::State& state) {
    static RunningModel model(TESSARY_STAGE_DIR, kWidth, kHeight);
    RECT client{};
    if (model.view)
        model.view->GetClientRect(&client);
    if (!model.view || client.right != kWidth || client.bottom != kHeight ||
        !model.view->m_sceneBuilt || !model.view->m_spherePanel) {
        const std::string why =
            "no 1920x1080 view with its scene and panel: " + std::to_string(client.right) + "x" +
            std::to_string(client.bottom);
        state.SkipWithError(why.c_str());
        return;
    }
    CMainView& view = *model.view;
    CCelestialPanel& panel = *view.m_spherePanel;
    CConstellations& sky = view.m_constellations;
    namespace ids = resources::sphere;
    // Every constellation is shown at start; the panel switches the rest on as a user does.
    for (int id :
         {ids::IDC_BOUNDARIES, ids::IDC_CONSTELLATION_NAMES, ids::IDC_STAR_NAMES, ids::IDC_FIGURES})
        if (panel.IsDlgButtonChecked(id) != BST_CHECKED)
            win::Button(panel.GetDlgItem(id)).Click();
    CRenderFramework& framework = *view.Framework();

    std::vector<double> full, bare, minimum;
    InstructionWindow counted("full overlay frame");
    for (auto _ : state) {
        counted.FrameStarts();
        SetOverlay(sky, 1);
        const auto t0 = Clock::now();
        view.Refresh();
        const auto t1 = Clock::now();
        SetOverlay(sky, 0);
        view.Refresh();
        const auto t2 = Clock::now();
        framework.ClearTarget(framework.renderRect());
        view.PresentToWindow();
        const auto t3 = Clock::now();
        full.push_back(Ms(t0, t1));
        bare.push_back(Ms(t1, t2));
        minimum.push_back(Ms(t2, t3));
        state.SetIterationTime(full.back() / 1000);
    }
    // Where the rest goes, overlay off: the frame without boundaries, then without any
    // constellation (no stars, no boundaries): the scene that the constellations sit on.
    std::vector<double> noBoundaries, noStars;
    for (int i = 0; i < 30; ++i) {
        sky.RefreshBoundaries(false);
        auto a = Clock::now();
        view.Refresh();
        auto b = Clock::now();
        noBoundaries.push_back(Ms(a, b));
        sky.ApplySelection(ConstellationSelection{0, 2, false, false});
        a = Clock::now();
        view.Refresh();
        b = Clock::now();
        noStars.push_back(Ms(a, b));
        sky.ApplySelection(ConstellationSelection{1, 2, false, true});
    }
    // The overlay's own drawing: names, markers and figures written on a frame whose
    // picture has already been read back (the readback is the same with or without them).
    std::vector<double> drawing;
    SetOverlay(sky, 0);
    for (int i = 0; i < 30; ++i) {
        view.Render();
        HDC dc = nullptr;
        if (FAILED(view.backSurface->GetDC(&dc)) || dc == nullptr)
            break;
        GetPixel(dc, 0, 0);
        SetOverlay(sky, 1);
        const auto a = Clock::now();
        sky.DrawOverlay(dc, *view.viewport, view.OverlayModeNow());
        drawing.push_back(Ms(a, Clock::now()));
        SetOverlay(sky, 0);
        view.backSurface->ReleaseDC(dc);
        view.PresentToWindow();
    }
    state.counters["overlay_drawing_ms"] = Median(drawing);
    state.counters["without_boundaries_ms"] = Median(noBoundaries);
    state.counters["without_constellations_ms"] = Median(noStars);
    SetOverlay(sky, 1);
    state.counters["full_ms"] = Median(full);
    state.counters["no_overlay_ms"] = Median(bare);
    state.counters["minimum_ms"] = Median(minimum);
    state.counters["ratio_minimum"] = Median(full) / Median(minimum);
    state.counters["ratio_no_overlay"] = Median(full) / Median(bare);
}
BENCHMARK(BM_FullOverlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
