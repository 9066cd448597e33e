#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/gdi/application.h"
#include "platform/sys/process.h"

namespace gdi {

bool EnsureApplication() {
    if (auto* existing = QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(existing) != nullptr;
    // QApplication keeps references to argc and argv for its whole life.
    static std::string name = [] {
        std::string exe = sys::ExecutablePath();
        size_t slash = exe.rfind('/');
        return exe.empty() ? std::string("tessary") : exe.substr(slash + 1);
    }();
    static char platformSwitch[] = "-platform";
    static char xcb[] = "xcb";
    static char* argv[] = {name.data(), platformSwitch, xcb, nullptr};
    // The programs find each other's windows through X11. Asked for on the command line
    // rather than in the environment, so programs we start inherit nothing of it.
    static int argc = std::getenv("QT_QPA_PLATFORM") == nullptr ? 3 : 1;
    static QApplication* app = new QApplication(argc, argv);  // lives as long as the process
    return app != nullptr;
}

}  // namespace gdi
