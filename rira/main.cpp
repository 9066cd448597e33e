// The solar-system model.
#include "rira/solar_app.h"

namespace {
CSolarApp theApp;
}

int main() {
    // The 3D driver loads while the toolkit starts and the windows are made.
    CSolarApp::PrepareDriver();
    return win::RunApplication(theApp);
}
