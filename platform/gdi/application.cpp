#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/gdi/application.h"
#include "platform/sys/process.h"

namespace gdi {

bool EnsureApplication() {
    if (auto* existing = QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(existing) != nullptr;
    // The programs find each other's windows through X11.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        qputenv("QT_QPA_PLATFORM", "xcb");
    // QApplication keeps references to argc and argv for its whole life.
    static std::string name = [] {
        std::string exe = sys::ExecutablePath();
        size_t slash = exe.rfind('/');
        return exe.empty() ? std::string("tessary") : exe.substr(slash + 1);
    }();
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static QApplication* app = new QApplication(argc, argv);  // lives as long as the process
    return app != nullptr;
}

}  // namespace gdi
