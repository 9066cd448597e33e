#pragma once
// The application object of the celestial-sphere model: it creates the view, starts the
// scene on it and shows the first frame; the message loop does the rest.
#include "platform/win/app.h"

class CMainView;

class CModelApp : public win::App {
  public:
    BOOL InitInstance() override;
    // Starts loading the 3D driver with the programs of the model's first frame.
    static void PrepareDriver();
    // Nothing to do when idle, and no default idle work either.
    BOOL OnIdle(LONG count) override;
};
