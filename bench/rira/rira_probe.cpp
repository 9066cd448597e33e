// The solar-system model's own start-up up to its first frame in the window, then a clean
// end. The device and scene come with the window's first paint, so the probe runs the
// messages until the scene is there.
#include <chrono>
#include <thread>

#include "bench/vorel_start/probe_report.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "rira/solar_app.h"
#include "rira/solar_view.h"

int main() {
    CSolarApp app;
    CSolarApp::PrepareDriver();  // as the program's main does
    if (!gdi::EnsureApplication() || !app.InitInstance())
        return 1;
    auto* view = dynamic_cast<CSolarView*>(app.m_pMainWnd);
    if (view == nullptr)
        return 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!view->sceneReady) {
        if (std::chrono::steady_clock::now() > end)
            return 1;
        win::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    win::PumpMessages();  // the window paints what the first frame left in it
    ReportFirstFrame();
    view->DestroyWindow();
    return 0;
}
