#pragma once
// The solar-system model's application object: it makes the main window, which lays out
// the screen and builds its device and scene at its first paint.
#include "platform/win/app.h"

class CSolarApp : public win::App {
  public:
    BOOL InitInstance() override;
    // Starts loading the 3D driver with the programs of the model's first frame.
    static void PrepareDriver();
};
