#pragma once
// The celestial-sphere model running in the benchmark's process, started as its
// application object starts it from the course folder, its view made width x height. A
// message box answers itself, as nobody is there to read it.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/median.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "platform/win/system.h"
#include "vorel/shell/main_view.h"
#include "vorel/shell/model_app.h"

struct RunningModel {
    CModelApp app;
    CMainView* view = nullptr;
    RunningModel(const char* courseFolder, int width, int height) {
        if (chdir(courseFolder) != 0)
            return;
        win::SetMessageBoxHook([](const std::string&, const std::string&, UINT) { return IDOK; });
        if (!gdi::EnsureApplication() || !app.InitInstance())
            return;
        view = dynamic_cast<CMainView*>(app.m_pMainWnd);
        view->SetWindowPos(HWND_NOTOPMOST, 0, 0, width, height, 0);
        win::PumpMessages();
    }
    ~RunningModel() {
        if (view)
            view->DestroyWindow();
    }
    RunningModel(const RunningModel&) = delete;
    RunningModel& operator=(const RunningModel&) = delete;
};
