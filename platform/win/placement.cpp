// Showing, placing and measuring windows.
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "platform/win/foreign_qt.h"
#include "platform/win/frame_extents_x11.h"
#include "platform/win/motif_hints_x11.h"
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
// A window manager forgets a window's states when it is hidden: one kept above the others
// is mapped again in that state.
void KeepAboveWhenShown(QWidget* w) {
    if (w->isWindow() && !w->isVisible() && w->windowHandle() && OnX11() &&
        w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        KeepAboveByWindowManager(NativeWindowOf(w), true, false);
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

unsigned long NativeWindowOf(QWidget* w) {
    if (!w->windowHandle())
        w->winId();
    QWindow* native = w->windowHandle();
    return native ? static_cast<unsigned long>(native->winId()) : 0;
}

void SyncToolkitConnection() {
    if (!OnX11())
        return;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
}

FrameExtents KnownFrame(WindowImpl& impl) {
    QWidget* w = impl.widget;
    if (!w || !w->isWindow() || !OnX11())
        return FrameExtents{};
    // The native window exists from here on, so its frame can be asked for before it is
    // ever mapped; it keeps the static gravity that client-area placement relies on.
    unsigned long id = NativeWindowOf(w);
    FrameExtents f;
    if (impl.frameOf != id) {
        impl.frameOf = id;
        RequestFrameExtents(id, &f);
        impl.frame = f;
    } else if (FramedByWindowManager(id) && ReadFrameExtents(id, &f)) {
        // The window manager may change it (another decoration, a theme). A window it has
        // let go of (hidden) or not taken back on yet says no frame, but gets its frame
        // again when it is shown.
        impl.frame = f;
    }
    return impl.frame;
}

void PrepareTopLevel(WindowImpl& impl) {
    QWidget* w = impl.widget;
    if (!w || !w->isWindow() || !OnX11())
        return;
    // What the user may not do changes the frame some window managers give (no sizing
    // border, no handle): said before the frame is asked for.
    NativeWindowOf(w);
    ApplyUserLimits(*impl.owner);
    KnownFrame(impl);
}

void PlaceOuter(WindowImpl& impl, const QRect& outer) {
    QWidget* w = impl.widget;
    FrameExtents f = KnownFrame(impl);
    if (w->isVisible() && !w->isMinimized() && OnX11()) {
        // Mapped just now: Qt's requests must reach the server first, then the window
        // manager's first placement is waited for, which would otherwise win.
        SyncToolkitConnection();
        WaitUntilManaged(NativeWindowOf(w));
    }
    QRect client = ClientOf(outer, f);
    impl.placedOuter = outer;
    impl.placedWith = f;
    // Without a window manager the server does what it is told at once.
    impl.placementPending = OnX11() && WindowManagerRunning();
    impl.placedAt.start();
    impl.pinnedClient = client.topLeft();
    impl.placing = true;
    // Client-area geometry: with static gravity the window manager frames the window
    // around it without moving it, so the outer rectangle is the one asked for.
    w->setGeometry(client);
    impl.toldSize = w->size();  // a hidden window hears of it when it is shown
    impl.placing = false;
}

namespace {
// How long a placement may wait for the window manager before the toolkit's reports of
// the window are believed again.
constexpr qint64 kPlacementWaitMs = 10000;

// Where the client area stands: the server's word for a top-level window (the toolkit may
// still be handling older reports of it), the toolkit's without X11.
QRect ClientOnServer(WindowImpl& impl) {
    QWidget* w = impl.widget;
    int x = 0, y = 0, width = 0, height = 0;
    if (!w->isWindow() || !OnX11() || !w->testAttribute(Qt::WA_WState_Created))
        return w->geometry();
    SyncToolkitConnection();
    if (ServerGeometry(NativeWindowOf(w), &x, &y, &width, &height))
        return QRect(x, y, width, height);
    return w->geometry();
}

bool PlacementPending(WindowImpl& impl) {
    if (!impl.placementPending || !impl.widget)
        return false;
    if (impl.placedAt.elapsed() < kPlacementWaitMs) {
        // Done once the server has the client area where the placement put it, in the
        // frame it assumed (a frame that shows up late has the window placed again).
        if (KnownFrame(impl) != impl.placedWith ||
            ClientOnServer(impl) != ClientOf(impl.placedOuter, impl.placedWith))
            return true;
    }
    impl.placementPending = false;
    return false;
}
}  // namespace

bool ChangedByOthers(WindowImpl& impl) {
    if (impl.placing || !impl.placedOuter.isValid() || !impl.widget)
        return false;
    FrameExtents f = KnownFrame(impl);
    if (f != impl.placedWith) {
        // Framed otherwise than assumed (the window manager answered late, or changed the
        // decoration): the outer rectangle stays the program's.
        QPointer<QWidget> w = impl.widget;
        Window* owner = impl.owner;
        QRect outer = impl.placedOuter;
        QTimer::singleShot(0, w, [w, owner, outer] {
            if (w && IsLive(owner) && owner->Impl().placedOuter == outer)
                PlaceOuter(owner->Impl(), outer);
        });
        return false;
    }
    if (ClientOnServer(impl) == ClientOf(impl.placedOuter, f)) {
        impl.placementPending = false;
        return false;  // an older report of the toolkit's
    }
    if (PlacementPending(impl))
        return false;
    impl.placementPending = false;
    return true;
}

void ForgetPlacement(WindowImpl& impl) {
    impl.placedOuter = QRect();
    impl.placementPending = false;
}

void TakeSizeFromOthers(WindowImpl& impl) {
    QWidget* w = impl.widget;
    if (!w || !impl.placedOuter.isValid() || ClientOnServer(impl).size() != w->size())
        return;  // nothing placed, or an older report of the toolkit's
    impl.placedOuter.setSize(OuterOf(QRect(QPoint(), w->size()), KnownFrame(impl)).size());
    impl.toldSize = w->size();
}

BOOL Window::ShowWindow(int command) {
    if (IsForeignHandle(this))
        return ShowForeign(this, command);
    if (!IsWindow())
        return FALSE;
    QWidget* w = impl_->widget;
    BOOL wasVisible = w->isVisible();
    if (command != SW_HIDE)
        KeepAboveWhenShown(w);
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
            Qt::WindowFlags flags = w->windowFlags();
            flags.setFlag(Qt::WindowStaysOnTopHint, top);
            if (OnX11() && w->windowHandle()) {
                // Asked of the window manager for the native window as it stands: it stays
                // where it is, framed as it is, with the focus it has. Through the widget
                // the window would be unmapped, mapped again and placed anew; through the
                // native window Qt makes it anew and rewrites every hint, so the window
                // manager frames it twice (once with sizing handles) while it is placed.
                w->overrideWindowFlags(flags);
                KeepAboveByWindowManager(NativeWindowOf(w), top,
                                         w->isVisible() && WindowManagerRunning());
            } else {
                bool visible = w->isVisible();
                bool minimized = w->isMinimized();
                w->setWindowFlags(flags);  // hides the window
                if (visible)
                    minimized ? w->showMinimized() : w->show();
                ApplyUserLimits(*this);
            }
        }
    }
    if (w->isWindow()) {
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
            // x, y, cx, cy are the outer rectangle, frame included.
            FrameExtents f = KnownFrame(*impl_);
            // A pending placement, or where the window stands with the size the program was
            // told last: the toolkit may report an older size, the server a place the window
            // manager passes through while it takes the window on.
            QRect outer =
                PlacementPending(*impl_)
                    ? impl_->placedOuter
                    : OuterOf(QRect(w->geometry().topLeft(),
                                    impl_->toldSize.isValid() ? impl_->toldSize : w->size()),
                              f);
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
    if (flags & SWP_SHOWWINDOW) {
        KeepAboveWhenShown(w);
        w->show();
    }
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
        *rect = ToRect(OuterOnScreen(*impl_));
    } else {
        QPoint origin = w->mapToGlobal(QPoint(0, 0));
        *rect = ToRect(QRect(origin, w->size()));
    }
}

namespace {
// The size the window was last told of: the toolkit's report may be older, and so may the
// server's while the window manager still has requests of the window to carry out.
QSize ToldSize(const WindowImpl& impl) {
    return impl.toldSize.isValid() ? impl.toldSize : impl.widget->size();
}

// The size of ClientOnScreen without asking the server where the window stands (three
// round trips): a view asks for its size before each frame it copies into the window,
// and waiting for the server was up to a quarter of the frame's time on the main thread.
QSize ClientSizeOnScreen(WindowImpl& impl) {
    if (PlacementPending(impl))
        return ClientOf(impl.placedOuter, impl.placedWith).size();
    return ToldSize(impl);
}
}  // namespace

QRect ClientOnScreen(WindowImpl& impl) {
    // A top-level window's client area stands where the layer placed it, even before the
    // server has been told.
    if (PlacementPending(impl))
        return ClientOf(impl.placedOuter, impl.placedWith);
    return QRect(ClientOnServer(impl).topLeft(), ToldSize(impl));
}

QRect OuterOnScreen(WindowImpl& impl) {
    // Just placed: where the program put it, even while the toolkit still reports where
    // the window manager first had it.
    if (PlacementPending(impl))
        return impl.placedOuter;
    return OuterOf(ClientOnScreen(impl), KnownFrame(impl));
}

bool IsOlderReport(WindowImpl& impl) {
    QWidget* w = impl.widget;
    // Only while the program's placement holds: sizes the window manager or the user
    // gave it since are reported as they come.
    if (impl.placing || !impl.placedOuter.isValid() || !w || !w->isWindow() || !OnX11() ||
        w->isMinimized())
        return false;
    return w->size() != ClientOnScreen(impl).size();
}

void Window::ClientToScreen(POINT* point) const {
    if (!point || !IsWindow())
        return;
    QWidget* w = impl_->widget;
    QPoint origin = w->isWindow() ? ClientOnScreen(*impl_).topLeft() : w->mapToGlobal(QPoint(0, 0));
    point->x += origin.x();
    point->y += origin.y();
}

void Window::GetClientRect(RECT* rect) const {
    if (!rect)
        return;
    if (!IsWindow()) {
        *rect = RECT{};
        return;
    }
    QSize size = impl_->widget->isWindow() ? ClientSizeOnScreen(*impl_) : impl_->widget->size();
    *rect = RECT{0, 0, size.width(), size.height()};
}

}  // namespace win
