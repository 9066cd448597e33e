// The celestial-sphere model.
#include "platform/dx/rm/prepare.h"
#include "vorel/shell/model_app.h"

namespace {
CModelApp theApp;
}

int main() {
    // The 3D driver loads while the toolkit starts and the windows are made.
    rm::PrepareDriver();
    return win::RunApplication(theApp);
}
