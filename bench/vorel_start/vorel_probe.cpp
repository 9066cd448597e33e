// The model's own start-up up to its first frame in the window, then a clean end.
#include "bench/vorel_start/probe_report.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "vorel/scene/skeleton.h"
#include "vorel/shell/main_view.h"
#include "vorel/shell/model_app.h"

int main() {
    CModelApp app;
    CModelApp::PrepareDriver();  // as the program's main does
    ReadSkeletonFilesAhead();
    if (!gdi::EnsureApplication() || !app.InitInstance())
        return 1;
    // The clock's first tick is due 100 ms after its panel is made and would draw a second
    // frame inside the pump below; the start ends with the first frame on the screen.
    if (auto* view = dynamic_cast<CMainView*>(app.m_pMainWnd); view && view->m_clockPanel)
        view->m_clockPanel->KillTimer(CClockPanel::kTimerId);
    win::PumpMessages();  // the window paints what the first frame left in it
    ReportFirstFrame();
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
    return 0;
}
