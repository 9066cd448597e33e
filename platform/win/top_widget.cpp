// Qt events of top-level windows as messages.
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "platform/gdi/dc_qt.h"
#include "platform/win/motif_hints_x11.h"
#include "platform/win/top_window_qt.h"

namespace win {

namespace {
LPARAM Point(int x, int y) {
    return MAKELPARAM(x, y);
}
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (mods & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}
}  // namespace

Qt::WindowFlags FlagsForStyle(DWORD style) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (!(style & WS_CAPTION))
        flags |= Qt::FramelessWindowHint;
    return flags;
}

void EraseBacking(Window& window) {
    WindowImpl& impl = window.Impl();
    if (!impl.widget)
        return;
    auto dc = impl.MakePictureDC();
    impl.Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
}

void ProbeCaption(Window& window) {
    QWidget* w = window.Impl().widget;
    if (!w)
        return;
    // A point in the middle of the title bar, whatever the frame looks like, from the
    // client area the hit test itself goes by.
    QRect client = ClientOnScreen(window.Impl());
    int top = KnownFrame(window.Impl()).top;
    QPoint p(client.center().x(), client.top() - (top > 0 ? top / 2 : 10));
    LRESULT hit = window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x(), p.y()));
    window.Impl().pinned = hit != HTCAPTION;
    window.Impl().pinnedClient = w->geometry().topLeft();
    ApplyUserLimits(window);
    // Once more after Qt's own hints, should it write them again while it maps.
    QPointer<QWidget> self(w);
    Window* owner = &window;
    QTimer::singleShot(0, w, [self, owner] {
        if (self && IsLive(owner))
            ApplyUserLimits(*owner);
    });
}

void ApplyUserLimits(Window& window) {
    QWidget* w = window.Impl().widget;
    bool move = window.Impl().pinned;
    bool resize = !(window.Impl().style & WS_THICKFRAME);
    if (!w || (!move && !resize) || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    unsigned long id = NativeWindowOf(w);
    // Qt's hints go out on its own connection: they are to reach the server before ours
    // are read and written again.
    SyncToolkitConnection();
    RefuseByWindowManager(id, move, resize);
}

TopWidget::TopWidget(Window* owner, bool dialog) : owner_(owner), dialog_(dialog) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(dialog ? Qt::NoFocus : Qt::StrongFocus);
    setMouseTracking(true);
    snapBack_.setSingleShot(true);
    snapBack_.setInterval(150);
    connect(&snapBack_, &QTimer::timeout, this, [this] {
        if (!IsLive(owner_) || !owner_->Impl().pinned)
            return;
        WindowImpl& impl = owner_->Impl();
        if (geometry().topLeft() != impl.pinnedClient) {
            impl.placing = true;
            setGeometry(QRect(impl.pinnedClient, size()));
            impl.placing = false;
        }
    });
}

LRESULT TopWidget::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(owner_) || !owner_->IsWindow())
        return 0;
    return owner_->Impl().Send(message, wParam, lParam);
}

bool TopWidget::event(QEvent* e) {
    if (e->type() == QEvent::Show && IsLive(owner_) && owner_->IsWindow())
        ProbeCaption(*owner_);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
        bool active = e->type() == QEvent::WindowActivate;
        Send(WM_ACTIVATE, MAKEWPARAM(active ? WA_ACTIVE : WA_INACTIVE, isMinimized() ? 1 : 0), 0);
    }
    return QWidget::event(e);
}

void TopWidget::paintEvent(QPaintEvent* e) {
    if (!IsLive(owner_))
        return;
    WindowImpl& impl = owner_->Impl();
    impl.FitBacking();
    // Qt repaints the window under a control whenever the control repaints (a caret, a
    // typed digit); that is no WM_PAINT of the window, whose own area is unchanged.
    QRegion own = e->region();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->isVisible() && !qobject_cast<QGroupBox*>(w))
            own -= QRegion(w->geometry());
    }
    if (!own.isEmpty())
        Send(WM_PAINT);
    if (!IsLive(owner_))
        return;
    QPainter painter(this);
    // Drawn straight into the store, the picture is in place already.
    if (!impl.PaintsOnPicture(painter))
        painter.drawImage(0, 0, impl.backing);
}

void TopWidget::resizeEvent(QResizeEvent*) {
    if (!IsLive(owner_))
        return;
    WindowImpl& impl = owner_->Impl();
    // The picture stays: what the window showed keeps its place and only the part that
    // the new size uncovers gets the class background, until the program draws again.
    if (ChangedByOthers(impl)) {
        if (!impl.pinned) {
            ForgetPlacement(impl);
        } else {
            TakeSizeFromOthers(impl);
        }
    }
    if (IsOlderReport(impl)) {
        impl.FitBacking();  // out of the store, which the toolkit sizes to the report
        return;
    }
    impl.toldSize = size();
    impl.FitBacking();
    UINT type = isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(WM_SIZE, type, Point(width(), height()));
}

void TopWidget::moveEvent(QMoveEvent*) {
    if (!IsLive(owner_))
        return;
    WindowImpl& impl = owner_->Impl();
    // A window the program never placed is where it was shown.
    bool moved = impl.placedOuter.isValid() ? ChangedByOthers(impl) : !impl.placing;
    if (moved && isVisible()) {
        if (impl.pinned && geometry().topLeft() != impl.pinnedClient) {
            // A caption drag the window refused: put it back where the program placed it,
            // once the drag is over (the window manager ignores moves during its own).
            snapBack_.start();
        } else if (!impl.pinned) {
            ForgetPlacement(impl);
        }
    }
    QPoint client = mapToGlobal(QPoint(0, 0));
    Send(WM_MOVE, 0, Point(client.x(), client.y()));
}

void TopWidget::keyPressEvent(QKeyEvent* e) {
    UINT vk = VirtualKeyOf(e->key());
    if (dialog_) {
        // Enter and Esc in a dialog are its commands IDOK and IDCANCEL.
        if (vk == VK_RETURN || vk == VK_ESCAPE) {
            int id = vk == VK_RETURN ? IDOK : IDCANCEL;
            Send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            return;
        }
        QWidget::keyPressEvent(e);
        return;
    }
    DWORD data = 1 | (e->isAutoRepeat() ? (1u << 30) : 0);
    if (vk)
        Send(WM_KEYDOWN, vk, static_cast<LPARAM>(data));
    QString text = e->text();
    if (!text.isEmpty() && IsLive(owner_) && owner_->IsWindow()) {
        char32_t c = text.toUcs4().value(0);
        if (c >= 0x20 && c != 0x7F)
            Send(WM_CHAR, c, static_cast<LPARAM>(data));
        if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB)
            Send(WM_CHAR, vk, static_cast<LPARAM>(data));
    }
}

void TopWidget::keyReleaseEvent(QKeyEvent* e) {
    UINT vk = VirtualKeyOf(e->key());
    if (!dialog_ && vk)
        Send(WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    QWidget::keyReleaseEvent(e);
}

void TopWidget::mousePressEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    UINT message = e->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    Send(message, MouseFlags(e->buttons(), e->modifiers()), Point(p.x(), p.y()));
}

void TopWidget::mouseReleaseEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    UINT message = e->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP;
    Send(message, MouseFlags(e->buttons(), e->modifiers()), Point(p.x(), p.y()));
}

void TopWidget::mouseMoveEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    Send(WM_MOUSEMOVE, MouseFlags(e->buttons(), e->modifiers()), Point(p.x(), p.y()));
}

void TopWidget::closeEvent(QCloseEvent* e) {
    // The title bar's close button, Alt+F4 or another program's WM_DELETE_WINDOW: the
    // window's own WM_CLOSE decides (by default it destroys the window).
    e->ignore();
    QPointer<QWidget> self(this);
    Send(WM_CLOSE);
}

void TopWidget::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) {
        // Minimised, and back from it: a restore keeps the size, so no resize tells it.
        const bool wasMinimized =
            static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
        if (isMinimized())
            Send(WM_SIZE, SIZE_MINIMIZED, Point(width(), height()));
        else if (wasMinimized)
            Send(WM_SIZE, isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, Point(width(), height()));
    }
    QWidget::changeEvent(e);
}

}  // namespace win
