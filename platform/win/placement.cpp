// Showing, placing and measuring windows.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "platform/win/foreign_qt.h"
#include "platform/win/window.h"
#include "platform/win/window_qt.h"

namespace win {

namespace {
RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
// A window manager frames a new window a little later and may keep the client where and
// as large as the outer window was asked for, or apply its own idea of the size; once the
// frame is known, the outer window is put where and made as large as the program said.
void FollowFrame(Window* window) {
    auto* timer = new QTimer(window->Impl().widget);
    auto checks = std::make_shared<int>(40);
    QObject::connect(timer, &QTimer::timeout, [window, timer, checks] {
        if (!IsLive(window) || !window->Impl().widget) {
            timer->deleteLater();
            return;
        }
        WindowImpl& impl = window->Impl();
        QWidget* w = impl.widget;
        QRect frame = w->frameGeometry();
        bool placed = !impl.wantPos || frame.topLeft() == impl.wantedPos;
        bool sized = !impl.wantedOuter.isValid() || frame.size() == impl.wantedOuter;
        bool framed = frame != w->geometry();
        // A window manager may still be about to frame it: give it a moment first.
        if (!framed && --*checks > 28)
            return;
        if ((placed && sized) || impl.wantTries <= 0 || --*checks < 0) {
            // Done, or no window manager frames it: from now on a move that the program
            // did not make is a drag, and a pinned window goes back.
            impl.wantTries = 0;
            if (impl.pinned && w->pos() != impl.pinnedPos)
                w->move(impl.pinnedPos);
            timer->deleteLater();
            return;
        }
        if (!framed)
            return;
        --impl.wantTries;
        impl.placing = true;
        if (!sized)
            w->resize(std::max(impl.wantedOuter.width() - (frame.width() - w->width()), 1),
                      std::max(impl.wantedOuter.height() - (frame.height() - w->height()), 1));
        if (!placed)
            w->move(impl.wantedPos);
        impl.placing = false;
    });
    timer->start(25);
}

}  // namespace

BOOL Window::ShowWindow(int command) {
    if (IsForeignHandle(this))
        return ShowForeign(this, command);
    if (!IsWindow())
        return FALSE;
    QWidget* w = impl_->widget;
    BOOL wasVisible = w->isVisible();
    switch (command) {
        case SW_HIDE:
            w->hide();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            w->showMinimized();
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            if (w->isWindow())
                w->showNormal();
            else
                w->show();
            break;
        default:
            if (w->isWindow() && (impl_->style & WS_MINIMIZE) && !wasVisible)
                w->showMinimized();
            else
                w->show();
            break;
    }
    impl_->style &= ~WS_MINIMIZE;
    if (w->isWindow() && (command == SW_SHOWNORMAL || command == SW_RESTORE)) {
        w->raise();
        w->activateWindow();
    }
    return wasVisible;
}

BOOL Window::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!IsWindow())
        return FALSE;
    QWidget* w = impl_->widget;
    if (w->isWindow() && !(flags & SWP_NOZORDER) &&
        (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
        bool top = insertAfter == HWND_TOPMOST;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != top) {
            bool visible = w->isVisible();
            bool minimized = w->isMinimized();
            w->setWindowFlag(Qt::WindowStaysOnTopHint, top);  // hides the window
            if (visible)
                minimized ? w->showMinimized() : w->show();
        }
    }
    impl_->placing = true;
    if (!(flags & SWP_NOMOVE)) {
        w->move(x, y);
        impl_->pinnedPos = QPoint(x, y);
    }
    if (!(flags & SWP_NOSIZE)) {
        // cx, cy are the outer size; the frame's share stays the frame's.
        QRect frame = w->isWindow() ? w->frameGeometry() : w->geometry();
        int fw = frame.width() - w->width();
        int fh = frame.height() - w->height();
        w->resize(std::max(cx - fw, 1), std::max(cy - fh, 1));
    }
    if (flags & SWP_SHOWWINDOW)
        w->show();
    if (flags & SWP_HIDEWINDOW)
        w->hide();
    impl_->placing = false;
    if (w->isWindow() && (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        impl_->wantPos = !(flags & SWP_NOMOVE);
        impl_->wantedPos = QPoint(x, y);
        impl_->wantedOuter = (flags & SWP_NOSIZE) ? QSize() : QSize(cx, cy);
        impl_->wantTries = 3;
        FollowFrame(this);
    }
    if (w->isWindow() && !(flags & (SWP_NOZORDER | SWP_NOACTIVATE)) && w->isVisible())
        w->raise();
    return TRUE;
}

void Window::GetWindowRect(RECT* rect) const {
    if (!rect)
        return;
    if (!IsWindow()) {
        *rect = RECT{};
        return;
    }
    QWidget* w = impl_->widget;
    if (w->isWindow()) {
        *rect = ToRect(w->frameGeometry());
    } else {
        QPoint origin = w->mapToGlobal(QPoint(0, 0));
        *rect = ToRect(QRect(origin, w->size()));
    }
}

void Window::GetClientRect(RECT* rect) const {
    if (!rect)
        return;
    *rect = IsWindow() ? RECT{0, 0, impl_->widget->width(), impl_->widget->height()} : RECT{};
}

}  // namespace win
