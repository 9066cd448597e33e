#pragma once
// The application object and its message loop.
#include "platform/sys/types.h"
#include "platform/win/window.h"

namespace win {

class App {
  public:
    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Creates the main window; FALSE ends the program.
    virtual BOOL InitInstance() { return TRUE; }
    // Runs each time the message queue has emptied; the loop then sleeps until the next
    // message whatever it returns (TRUE only asks to be called again after it).
    virtual BOOL OnIdle(LONG count);
    virtual int ExitInstance() { return exitCode_; }

    // The message loop: ends with PostQuitMessage or when the main window is destroyed.
    int Run();

    static App* Current();

    Window* m_pMainWnd = nullptr;

  private:
    int exitCode_ = 0;
    friend void PostQuitMessage(int);
    friend void WindowGone(Window*);
};

// The program's entry: makes the Qt application, runs InitInstance, the loop and
// ExitInstance. Returns the exit code.
int RunApplication(App& app);

void PostQuitMessage(int exitCode);

// Runs every message waiting now, without sleeping (tests and busy work).
void PumpMessages();

}  // namespace win
