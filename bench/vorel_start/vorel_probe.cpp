// The model's own start-up up to its first frame in the window, then a clean end.
#include "bench/vorel_start/probe_report.h"
#include "platform/dx/rm/prepare.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "vorel/scene/skeleton.h"
#include "vorel/shell/model_app.h"

int main() {
    CModelApp app;
    rm::PrepareDriver();  // as the program's main does
    ReadSkeletonFilesAhead();
    if (!gdi::EnsureApplication() || !app.InitInstance())
        return 1;
    win::PumpMessages();  // the window paints what the first frame left in it
    ReportFirstFrame();
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
    return 0;
}
