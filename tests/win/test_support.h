#pragma once
// Helpers of the window-layer tests: the Qt application, widgets of controls, waiting.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "platform/gdi/application.h"
#include "platform/sys/big5.h"
#include "platform/win/app.h"
#include "platform/win/window_qt.h"
#include "tests/win/test_templates.h"

namespace wintest {

inline QWidget* WidgetOf(HWND w) {
    return w ? w->Impl().widget.data() : nullptr;
}

// The arrow of a spin that steps up (or right) / down (or left).
inline QToolButton* SpinArrow(HWND spin, bool up) {
    for (auto* b : WidgetOf(spin)->findChildren<QToolButton*>()) {
        Qt::ArrowType t = b->arrowType();
        if (up == (t == Qt::UpArrow || t == Qt::RightArrow))
            return b;
    }
    return nullptr;
}

// Makes the window active so that focus changes happen as they do for a user.
inline bool Activate(QWidget* w) {
    w->window()->show();
    w->window()->activateWindow();
    return QTest::qWaitForWindowActive(w->window(), 3000);
}

// Runs messages until done() holds, for a generous while at most.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        win::PumpMessages();
        QTest::qWait(10);
    }
    return true;
}

inline std::string Big5(const char* utf8) {
    return sys::Utf8ToBig5(utf8);
}

class WinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        win::RegisterDialogTemplates(&FindTestTemplate);
    }
    void TearDown() override { win::PumpMessages(); }
};

}  // namespace wintest
