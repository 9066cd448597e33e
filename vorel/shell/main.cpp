// The celestial-sphere model.
#include "vorel/scene/skeleton.h"
#include "vorel/shell/model_app.h"

namespace {
CModelApp theApp;
}

int main() {
    // The 3D driver loads and the scene's meshes are read while the toolkit starts and the
    // windows are made.
    CModelApp::PrepareDriver();
    ReadSkeletonFilesAhead();
    return win::RunApplication(theApp);
}
