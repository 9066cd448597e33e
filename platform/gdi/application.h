#pragma once
// The process's one Qt application object, made on first need.
namespace gdi {

// Creates the QApplication of this process when none exists (call it on the main thread,
// before any window, DC text or font use). It honours QT_QPA_PLATFORM; when that is unset
// it asks for "xcb", because the programs find each other's windows through X11. Returns
// false when a QCoreApplication that is not a GUI application already exists.
bool EnsureApplication();

}  // namespace gdi
