// The message loop over Qt's event loop.
#include "platform/win/app.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include "platform/gdi/application.h"
#include "platform/win/display_check.h"
#include "platform/win/window_qt.h"

namespace win {

namespace {
App* g_app = nullptr;
bool g_quit = false;
int g_quitCode = 0;
}  // namespace

App::App() {
    if (!g_app)
        g_app = this;
}
App::~App() {
    if (g_app == this)
        g_app = nullptr;
}
App* App::Current() {
    return g_app;
}
BOOL App::OnIdle(LONG) {
    return FALSE;
}

// A quit posted before the loop starts (during InitInstance) still ends it at once; the
// flag is consumed when the loop ends, so a later loop starts afresh.
int App::Run() {
    LONG idle = 0;
    while (!g_quit) {
        {
            DispatchScope scope;
            OnIdle(idle++);
        }
        if (g_quit)
            break;
        // Sleep until something arrives, then handle all that is waiting.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        idle = 0;
    }
    g_quit = false;
    exitCode_ = g_quitCode;
    return exitCode_;
}

void PostQuitMessage(int exitCode) {
    g_quit = true;
    g_quitCode = exitCode;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

// The main window is gone: the loop ends, as the frame framework does it.
void WindowGone(Window* window) {
    if (g_app && g_app->m_pMainWnd == window) {
        g_app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
}

int RunApplication(App& app) {
    // Without a display the toolkit would abort the process: the user gets one line and
    // the exit status of a failed start instead.
    if (!DisplayReachable()) {
        ReportNoDisplay();
        return 1;
    }
    if (!gdi::EnsureApplication())
        return 1;
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    app.Run();
    return app.ExitInstance();
}

void PumpMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace win
