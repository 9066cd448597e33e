// The solar-system model.
#include "rira/solar_app.h"

namespace {
CSolarApp theApp;
}

int main() {
    return win::RunApplication(theApp);
}
