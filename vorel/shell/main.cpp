// The celestial-sphere model.
#include "vorel/shell/model_app.h"

namespace {
CModelApp theApp;
}

int main() {
    return win::RunApplication(theApp);
}
