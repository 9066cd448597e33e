// Showing, placing and measuring windows.
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "platform/win/foreign_qt.h"
#include "platform/win/top_window_qt.h"
#include "platform/win/window.h"
#include "platform/win/window_qt.h"

namespace win {

namespace {
RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
QRect OuterOf(const QRect& client, const FrameExtents& f) {
    return client.adjusted(-f.left, -f.top, f.right, f.bottom);
}
QRect ClientOf(const QRect& outer, const FrameExtents& f) {
    QRect client = outer.adjusted(f.left, f.top, -f.right, -f.bottom);
    return QRect(client.topLeft(), client.size().expandedTo(QSize(1, 1)));
}
bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
// A native window made before its first showing (to learn its frame early) and placed
// since is mapped as a normal window whatever its state says; made anew at the showing,
// it starts minimised.
void ShowMinimized(QWidget* w) {
    if (w->isWindow() && !w->isVisible() && w->windowHandle() && OnX11())
        w->windowHandle()->destroy();
    w->showMinimized();
}
}  // namespace

FrameExtents KnownFrame(WindowImpl& impl) {
    QWidget* w = impl.widget;
    if (!w || !w->isWindow() || !OnX11())
        return FrameExtents{};
    // The native window exists from here on, so its frame can be asked for before it is
    // ever mapped; it keeps the static gravity that client-area placement relies on.
    auto id = static_cast<unsigned long>(w->winId());
    FrameExtents f;
    if (impl.frameOf != id) {
        impl.frameOf = id;
        RequestFrameExtents(id, &f);
        impl.frame = f;
    } else if (ReadFrameExtents(id, &f)) {
        impl.frame = f;  // the window manager may change it (another decoration, a theme)
    }
    return impl.frame;
}

void PrepareTopLevel(WindowImpl& impl) {
    KnownFrame(impl);
}

void PlaceOuter(WindowImpl& impl, const QRect& outer) {
    QWidget* w = impl.widget;
    FrameExtents f = KnownFrame(impl);
    QRect client = ClientOf(outer, f);
    impl.placedOuter = outer;
    impl.placedWith = f;
    impl.pinnedClient = client.topLeft();
    impl.placing = true;
    // Client-area geometry: with static gravity the window manager frames the window
    // around it without moving it, so the outer rectangle is the one asked for.
    w->setGeometry(client);
    impl.placing = false;
}

bool FollowFrame(WindowImpl& impl) {
    if (impl.placing || !impl.placedOuter.isValid() || !impl.widget)
        return false;
    FrameExtents f = KnownFrame(impl);
    if (f == impl.placedWith)
        return false;
    // Framed otherwise than assumed (the window manager answered late, or changed the
    // decoration): the outer rectangle stays the program's.
    QPointer<QWidget> w = impl.widget;
    Window* owner = impl.owner;
    QRect outer = impl.placedOuter;
    QTimer::singleShot(0, w, [w, owner, outer] {
        if (w && IsLive(owner) && owner->Impl().placedOuter == outer)
            PlaceOuter(owner->Impl(), outer);
    });
    return true;
}

void ForgetPlacement(WindowImpl& impl) {
    impl.placedOuter = QRect();
}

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
            ShowMinimized(w);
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
                ShowMinimized(w);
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
            if (impl_->pinned)
                KeepFromMovesByWindowManager(w);
        }
    }
    if (w->isWindow()) {
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
            // x, y, cx, cy are the outer rectangle, frame included.
            FrameExtents f = KnownFrame(*impl_);
            QRect outer = OuterOf(w->geometry(), f);
            if (!(flags & SWP_NOMOVE))
                outer.moveTopLeft(QPoint(x, y));
            if (!(flags & SWP_NOSIZE))
                outer.setSize(
                    QSize(std::max(cx, f.left + f.right + 1), std::max(cy, f.top + f.bottom + 1)));
            PlaceOuter(*impl_, outer);
        }
    } else {
        if (!(flags & SWP_NOMOVE))
            w->move(x, y);
        if (!(flags & SWP_NOSIZE))
            w->resize(std::max(cx, 1), std::max(cy, 1));
    }
    impl_->placing = true;
    if (flags & SWP_SHOWWINDOW)
        w->show();
    if (flags & SWP_HIDEWINDOW)
        w->hide();
    impl_->placing = false;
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
        *rect = ToRect(OuterOf(w->geometry(), KnownFrame(*impl_)));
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
