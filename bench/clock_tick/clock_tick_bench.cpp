// The clock panel's tick on the running model at 1920 x 1080, the clock running at its
// first period (100 ms) with every overlay of the sphere panel on: 600 ticks, each one's
// delay against the time it was due and the time its frame took inside it, and the ticks
// that never came. Goal: none lost, the worst delay at most 20 ms.
// Run it under an X server of at least 1920 x 1080, on all cores and on two:
//   build/bench/clock_tick/clock_tick_bench
//   taskset -c 0,1 build/bench/clock_tick/clock_tick_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include "bench/median.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/running_model.h"
#include "platform/win/controls.h"
#include "resources/dialogs/control_ids.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTicks = 600;
constexpr double kPeriodMs = CClockPanel::kFirstPeriodMs;
using Clock = std::chrono::steady_clock;

using bench::Median;
double Worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Each WM_TIMER of the panel: when it arrived and how long the panel took with it (the
// tick's frame included), in milliseconds from the start of the run.
struct TickLog {
    Clock::time_point origin;
    std::vector<double> arrivals, handling;
    win::WNDPROC previous = nullptr;
};
TickLog g_log;

LRESULT TimedPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER)
        return win::CallWindowProc(g_log.previous, window, message, wParam, lParam);
    const auto t0 = Clock::now();
    LRESULT result = win::CallWindowProc(g_log.previous, window, message, wParam, lParam);
    const auto t1 = Clock::now();
    g_log.arrivals.push_back(std::chrono::duration<double, std::milli>(t0 - g_log.origin).count());
    g_log.handling.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    return result;
}

// Every switch of the sphere panel that adds something to the picture, on, as a user
// clicks them; the faintest magnitudes and brighter.
void EverythingOn(CCelestialPanel& panel) {
    namespace ids = resources::sphere;
    const int switches[] = {ids::IDC_BOUNDARIES, ids::IDC_CONSTELLATION_NAMES,
                            ids::IDC_STAR_NAMES, ids::IDC_FIGURES,
                            ids::IDC_EQUATOR,    ids::IDC_ECLIPTIC,
                            ids::IDC_PLANETS,    ids::IDC_SCALES,
                            ids::IDC_GRID,       ids::IDC_MAGNITUDE_BRIGHTER};
    for (int id : switches) {
        win::Button button(panel.GetDlgItem(id));
        if (button && button.GetCheck() != BST_CHECKED)
            button.Click();
    }
    win::ComboBox magnitudes(panel.GetDlgItem(ids::IDC_MAGNITUDE_LIST));
    if (magnitudes && magnitudes.GetCount() > 0) {
        magnitudes.SetCurSel(magnitudes.GetCount() - 1);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(ids::IDC_MAGNITUDE_LIST, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(magnitudes.Handle()));
    }
}

void BM_TickAgainstItsDueTime(benchmark::State& state) {
    static RunningModel model(TESSARY_STAGE_DIR, kWidth, kHeight);
    RECT client{};
    if (model.view)
        model.view->GetClientRect(&client);
    if (!model.view || client.right != kWidth || client.bottom != kHeight ||
        !model.view->m_sceneBuilt || !model.view->m_clockPanel) {
        state.SkipWithError("no 1920x1080 view with its scene and clock panel");
        return;
    }
    CClockPanel& panel = *model.view->m_clockPanel;
    if (model.view->m_spherePanel)
        EverythingOn(*model.view->m_spherePanel);
    win::PumpMessages();

    for (auto _ : state) {
        g_log = TickLog{};
        g_log.origin = Clock::now();
        g_log.previous = panel.SetWindowProc(&TimedPanelProc);
        win::Button run(panel.GetDlgItem(resources::clock::IDC_RUN));
        if (run.GetCheck() != BST_CHECKED)
            run.Click();
        // One tick more than counted: the first only fixes the timer's phase.
        while (static_cast<int>(g_log.arrivals.size()) <= kTicks)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        run.Click();
        panel.SetWindowProc(g_log.previous);

        // Each tick is due a period after the one before, as the timer schedules it; a
        // tick that comes after the next one was due loses that one (and any further ones
        // it passed), and the timer counts its period from the late tick on. The earliest tick
        // before the first loss counts as on time, which fixes the phase the timer started with.
        std::vector<double> delays, frames;
        std::vector<double> due(g_log.arrivals.size());
        size_t firstLoss = g_log.arrivals.size();
        long lost = 0;
        due[0] = g_log.arrivals[0];
        for (size_t i = 1; i < g_log.arrivals.size(); ++i) {
            due[i] = due[i - 1] + kPeriodMs;
            const double late = g_log.arrivals[i - 1] - due[i];
            if (late > 0) {
                lost += 1 + static_cast<long>(late / kPeriodMs);
                due[i] = g_log.arrivals[i - 1] + kPeriodMs;
                firstLoss = std::min(firstLoss, i);
            }
        }
        double phase = 0;
        for (size_t i = 0; i < firstLoss; ++i) phase = std::min(phase, g_log.arrivals[i] - due[i]);
        for (size_t i = 1; i < g_log.arrivals.size(); ++i) {
            delays.push_back(g_log.arrivals[i] - due[i] - (i < firstLoss ? phase : 0));
            frames.push_back(g_log.handling[i]);
        }
        state.SetIterationTime((g_log.arrivals.back() - g_log.arrivals.front()) / 1000);
        state.counters["ticks"] = static_cast<double>(delays.size());
        state.counters["lost"] = static_cast<double>(lost);
        state.counters["delay_median_ms"] = Median(delays);
        state.counters["delay_worst_ms"] = Worst(delays);
        state.counters["frame_median_ms"] = Median(frames);
        state.counters["frame_worst_ms"] = Worst(frames);
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
            state.counters["cores"] = CPU_COUNT(&cpus);
    }
}
BENCHMARK(BM_TickAgainstItsDueTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
