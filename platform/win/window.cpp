// Window objects: the procedure chain, the message map dispatch and the default procedure.
#include "platform/win/window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <unordered_set>

#include "platform/gdi/dc_qt.h"
#include "platform/sys/big5.h"
#include "platform/win/control_qt.h"
#include "platform/win/foreign_qt.h"
#include "platform/win/frame_extents_x11.h"
#include "platform/win/top_window_qt.h"
#include "platform/win/window_qt.h"

namespace win {

namespace {
std::unordered_set<const Window*>& Live() {
    static std::unordered_set<const Window*> live;
    return live;
}
int g_dispatchDepth = 0;
Window* g_capture = nullptr;

int ScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}
}  // namespace

void RegisterWindow(Window* w) {
    Live().insert(w);
}
void UnregisterWindow(Window* w) {
    Live().erase(w);
}
bool IsLive(const Window* w) {
    return w && Live().count(w) != 0;
}
bool InDispatch() {
    return g_dispatchDepth > 0;
}
DispatchScope::DispatchScope() {
    ++g_dispatchDepth;
}
DispatchScope::~DispatchScope() {
    --g_dispatchDepth;
}

QString FromBig5(const char* big5) {
    return big5 ? FromBig5(std::string(big5)) : QString();
}
QString FromBig5(const std::string& big5) {
    return QString::fromStdString(sys::Big5ToUtf8(big5));
}
std::string ToBig5(const QString& text) {
    return sys::Utf8ToBig5(text.toStdString());
}

Window* WindowFromWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property("win.window");
        if (v.isValid()) {
            auto* found = reinterpret_cast<Window*>(v.value<quintptr>());
            return IsLive(found) ? found : nullptr;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Delivery

WindowImpl::WindowImpl(Window* self) : owner(self) {}
WindowImpl::~WindowImpl() = default;

LRESULT WindowImpl::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    DispatchScope scope;
    return proc(owner, message, wParam, lParam);
}

bool WindowImpl::SendInput(UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = owner;
    bool savedReached = reachedClass;
    bool savedConsumed = inputConsumed;
    reachedClass = false;
    inputConsumed = false;
    Send(message, wParam, lParam);
    if (!IsLive(window))
        return false;  // the handler destroyed the window: nothing more for Qt to do
    bool proceed = reachedClass && !inputConsumed;
    reachedClass = savedReached;
    inputConsumed = savedConsumed;
    return proceed;
}

void WindowImpl::Attach(QWidget* w) {
    widget = w;
    w->setProperty("win.window", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(owner)));
    created = true;
}

LRESULT ClassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(window))
        return 0;
    window->impl_->reachedClass = true;
    return window->WindowProc(message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

const MapEntry* FindEntry(const MessageMap* map, UINT message, UINT id, UINT code) {
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const MapEntry* e = map->entries; e && e->thunk; ++e) {
            if (message < e->message || message > e->lastMessage)
                continue;
            if (message == WM_COMMAND || message == WM_NOTIFY) {
                if (e->code != code || id < e->firstId || id > e->lastId)
                    continue;
            }
            return e;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Window

Window::Window() : impl_(std::make_unique<WindowImpl>(this)) {
    RegisterWindow(this);
}

Window::~Window() {
    UnregisterWindow(this);
    if (g_capture == this)
        g_capture = nullptr;
    for (auto& [id, timer] : impl_->timers) delete timer;
    impl_->timers.clear();
    if (impl_->widget && !impl_->widget->parentWidget()) {
        QWidget* w = impl_->widget;
        w->setProperty("win.window", QVariant());
        if (InDispatch())
            w->deleteLater();
        else
            delete w;
    }
}

const MessageMap* Window::ThisMap() {
    static const MapEntry kNone[] = {MapEntry{}};
    static const MessageMap kMap{nullptr, kNone};
    return &kMap;
}

bool Window::IsWindow() const {
    return impl_->created && !impl_->destroying && impl_->widget;
}

BOOL Window::DestroyWindow() {
    if (!IsWindow())
        return FALSE;
    impl_->destroying = true;
    {
        DispatchScope scope;
        impl_->proc(this, WM_DESTROY, 0, 0);
    }
    for (auto& [id, timer] : impl_->timers) delete timer;
    impl_->timers.clear();
    if (g_capture == this)
        ReleaseCapture();
    if (QWidget* w = impl_->widget) {
        w->hide();
        w->setProperty("win.window", QVariant());
        if (!w->parentWidget()) {
            if (InDispatch())
                w->deleteLater();
            else
                delete w;
        }
    }
    impl_->widget = nullptr;
    impl_->created = false;
    {
        DispatchScope scope;
        WindowProc(WM_NCDESTROY, 0, 0);
    }
    WindowGone(this);
    PostNcDestroy();  // may delete this
    return TRUE;
}

LRESULT Window::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return impl_->Send(message, wParam, lParam);
}

BOOL Window::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return win::PostMessage(this, message, wParam, lParam);
}

void Window::SetWindowText(const char* big5) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(big5 ? big5 : ""));
}

std::string Window::GetWindowText() const {
    auto* self = const_cast<Window*>(this);
    std::string text(static_cast<size_t>(self->SendMessage(WM_GETTEXTLENGTH)), '\0');
    self->SendMessage(WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

void Window::SetWindowTextUtf8(const std::string& utf8) {
    SetWindowText(sys::Utf8ToBig5(utf8).c_str());
}
std::string Window::GetWindowTextUtf8() const {
    return sys::Big5ToUtf8(GetWindowText());
}

BOOL Window::IsWindowVisible() const {
    return IsWindow() && impl_->widget->isVisible();
}
BOOL Window::IsIconic() const {
    return IsWindow() && impl_->widget->isMinimized();
}

BOOL Window::EnableWindow(BOOL enable) {
    if (!IsWindow())
        return FALSE;
    BOOL wasDisabled = !impl_->widget->isEnabled();
    impl_->widget->setEnabled(enable != FALSE);
    impl_->style = enable ? (impl_->style & ~WS_DISABLED) : (impl_->style | WS_DISABLED);
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}
BOOL Window::IsWindowEnabled() const {
    return IsWindow() && impl_->widget->isEnabled();
}

namespace {
// A minimised window that an activation would bring back: a window manager restores the
// window it is asked to activate. On an X display without one nothing iconified the
// window, which still stands on the screen and takes the keys as any other.
bool ActivationRestores(QWidget* window) {
    if (!window->isMinimized())
        return false;
    return QGuiApplication::platformName() != QLatin1String("xcb") || WindowManagerRunning();
}
}  // namespace

HWND Window::SetFocus() {
    HWND previous = GetFocus();
    if (!IsWindow())
        return previous;
    QWidget* w = impl_->widget;
    if (impl_->control)
        w = impl_->control->FocusWidget();
    if (w->isWindow()) {
        // A minimised window takes the keys without coming back.
        if (!ActivationRestores(w)) {
            w->activateWindow();
            w->raise();
        }
        // A dialog hands the focus on to its control that had it last, or its first
        // control that takes the focus.
        if (w->focusPolicy() == Qt::NoFocus) {
            QWidget* target = w->focusWidget();
            for (QObject* child : w->children()) {
                auto* c = qobject_cast<QWidget*>(child);
                if (!target && c && c->isEnabled() && c->isVisible() &&
                    c->focusPolicy() != Qt::NoFocus)
                    target = c;
            }
            if (target)
                w = target;
        }
    } else if (!ActivationRestores(w->window())) {
        w->window()->activateWindow();
    }
    w->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL Window::SetForegroundWindow() {
    if (!IsWindow())
        return FALSE;
    QWidget* w = impl_->widget->window();
    if (ActivationRestores(w))
        return TRUE;  // stays minimised until it is restored
    w->raise();
    w->activateWindow();
    return TRUE;
}

HWND Window::SetCapture() {
    HWND previous = g_capture;
    if (IsWindow()) {
        impl_->widget->grabMouse();
        g_capture = this;
    }
    return previous;
}

UINT_PTR Window::SetTimer(UINT_PTR id, UINT elapseMs) {
    if (!IsWindow())
        return 0;
    QTimer*& timer = impl_->timers[id];
    if (!timer) {
        timer = new QTimer();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, [this, id] {
            if (IsWindow())
                SendMessage(WM_TIMER, id, 0);
        });
    }
    timer->start(static_cast<int>(std::max<UINT>(elapseMs, 1)));
    return id;
}

BOOL Window::KillTimer(UINT_PTR id) {
    auto it = impl_->timers.find(id);
    if (it == impl_->timers.end())
        return FALSE;
    // A timer may be killed from its own WM_TIMER handler: let Qt finish with it first.
    it->second->stop();
    it->second->deleteLater();
    impl_->timers.erase(it);
    return TRUE;
}

void Window::Invalidate(BOOL erase) {
    if (!IsWindow())
        return;
    if (erase && !impl_->control && impl_->widget->isWindow())
        EraseBacking(*this);
    impl_->widget->update();
}

void Window::UpdateWindow() {
    if (IsWindow())
        impl_->widget->repaint();
}

HDC Window::GetDC() {
    if (!IsWindow() || impl_->control)
        return nullptr;
    impl_->FitBacking();
    const bool reuse = !impl_->dcOut;
    if (reuse && impl_->dc) {
        impl_->dcOut = true;
        impl_->dc->SetBitsPerPixel(ScreenDepth());
        return impl_->dc.get();
    }
    auto dc = impl_->MakePictureDC();
    QPointer<QWidget> widget = impl_->widget;
    dc->SetChangedCallback([widget](const RECT& r) {
        if (widget)
            widget->update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    });
    dc->SetBitsPerPixel(ScreenDepth());
    if (!reuse)
        return dc.release();
    impl_->dc = std::move(dc);
    impl_->dcOut = true;
    return impl_->dc.get();
}

HDC Window::BeginPaint(RECT* paint) {
    if (paint)
        GetClientRect(paint);
    if (!IsWindow() || impl_->control)
        return nullptr;
    // No change callback: the paint in progress shows the image when the handler returns.
    return impl_->MakePictureDC().release();
}

void Window::EndPaint(HDC dc) {
    delete dc;
}

int Window::ReleaseDC(HDC dc) {
    if (dc && dc == impl_->dc.get()) {
        if (!impl_->dcOut)
            return 0;
        // What the caller selected goes back to the stock objects, as when a DC is freed.
        gdi::ResetDC(*dc);
        impl_->dcOut = false;
        return 1;
    }
    delete dc;
    return dc ? 1 : 0;
}

int Window::GetDlgCtrlID() const {
    return impl_->id;
}
HWND Window::GetParent() const {
    return IsLive(impl_->parent) ? impl_->parent : nullptr;
}
DWORD Window::GetStyle() const {
    return impl_->style;
}

HWND Window::GetDlgItem(int id) const {
    if (!IsWindow())
        return nullptr;
    for (QObject* child : impl_->widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        Window* control = WindowFromWidget(w);
        if (control && control != this && control->impl_->id == id)
            return control;
    }
    return nullptr;
}

WNDPROC Window::SetWindowProc(WNDPROC proc) {
    WNDPROC previous = impl_->proc;
    impl_->proc = proc ? proc : &ClassWindowProc;
    return previous;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    UINT savedM = impl_->curMessage;
    WPARAM savedW = impl_->curW;
    LPARAM savedL = impl_->curL;
    impl_->curMessage = message;
    impl_->curW = wParam;
    impl_->curL = lParam;
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            result = DefWindowProc(message, wParam, lParam);
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &result))
            result = DefWindowProc(message, wParam, lParam);
    } else if (!DispatchMap(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    if (IsLive(this)) {
        impl_->curMessage = savedM;
        impl_->curW = savedW;
        impl_->curL = savedL;
    }
    return result;
}

bool Window::DispatchMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    UINT id = 0, code = 0;
    if (message == WM_COMMAND) {
        id = LOWORD(wParam);
        code = HIWORD(wParam);
    } else if (message == WM_NOTIFY && lParam) {
        auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        id = static_cast<UINT>(hdr->idFrom);
        code = hdr->code;
    }
    const MapEntry* entry = FindEntry(GetMessageMap(), message, id, code);
    if (!entry)
        return false;
    *result = entry->thunk(*this, message, wParam, lParam);
    return true;
}

BOOL Window::OnCommand(WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    return DispatchMap(WM_COMMAND, wParam, lParam, &ignored) ? TRUE : FALSE;
}

BOOL Window::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return DispatchMap(WM_NOTIFY, wParam, lParam, result) ? TRUE : FALSE;
}

LRESULT Window::Default() {
    return DefWindowProc(impl_->curMessage, impl_->curW, impl_->curL);
}

LRESULT Window::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    switch (message) {
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        case WM_SETTEXT:
            if (IsWindow()) {
                QString text = FromBig5(reinterpret_cast<const char*>(lParam));
                if (impl_->widget->isWindow())
                    impl_->widget->setWindowTitle(text);
                else
                    impl_->widget->setProperty("win.text", text);
            }
            return TRUE;
        case WM_GETTEXTLENGTH:
        case WM_GETTEXT: {
            std::string text;
            if (IsWindow())
                text = ToBig5(impl_->widget->isWindow()
                                  ? impl_->widget->windowTitle()
                                  : impl_->widget->property("win.text").toString());
            if (message == WM_GETTEXTLENGTH)
                return static_cast<LRESULT>(text.size());
            if (wParam == 0 || !lParam)
                return 0;
            size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
            reinterpret_cast<char*>(lParam)[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_NCHITTEST: {
            if (!IsWindow())
                return HTNOWHERE;
            POINT p = detail::PointOf(lParam);
            QWidget* w = impl_->widget;
            QPoint at(p.x, p.y);
            if (!w->isWindow())
                return w->rect().contains(w->mapFromGlobal(at)) ? HTCLIENT : HTNOWHERE;
            // The client area the program is told of: a point it takes from ClientToScreen
            // hits what it expects, whatever older report the toolkit still holds.
            QRect client = ClientOnScreen(*impl_);
            if (client.contains(at))
                return HTCLIENT;
            // The title bar: above the client area, over its width, as high as the frame's
            // top (40 pixels while the frame is not known yet).
            int top = impl_->frame.top > 0 ? impl_->frame.top : 40;
            if (p.y < client.top() && p.y >= client.top() - top && p.x >= client.left() &&
                p.x <= client.right())
                return HTCAPTION;
            return HTNOWHERE;
        }
        case WM_ERASEBKGND: {
            if (HDC dc = reinterpret_cast<HDC>(wParam)) {
                if (QImage* image = gdi::TargetImage(dc))
                    image->fill(QColor(GetRValue(impl_->background), GetGValue(impl_->background),
                                       GetBValue(impl_->background)));
            }
            return TRUE;
        }
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Free forms

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(window))
        return 0;
    return window->SendMessage(message, wParam, lParam);
}

namespace {
class PostedMessage : public QEvent {
  public:
    static QEvent::Type Kind() {
        static const int kind = QEvent::registerEventType();
        return static_cast<QEvent::Type>(kind);
    }
    PostedMessage(HWND w, UINT m, WPARAM wp, LPARAM lp)
        : QEvent(Kind()), window(w), message(m), wParam(wp), lParam(lp) {}
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PostOffice : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() != PostedMessage::Kind())
            return QObject::event(e);
        auto* m = static_cast<PostedMessage*>(e);
        if (IsLive(m->window) && m->window->IsWindow())
            m->window->SendMessage(m->message, m->wParam, m->lParam);
        return true;
    }
};

PostOffice& Office() {
    static PostOffice* office = new PostOffice();
    return *office;
}
}  // namespace

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsForeignHandle(window))
        return PostToForeign(window, message, wParam, lParam);
    if (!IsLive(window) || !QCoreApplication::instance())
        return FALSE;
    QCoreApplication::postEvent(&Office(), new PostedMessage(window, message, wParam, lParam));
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return IsLive(window) && window->IsWindow();
}
BOOL EnableWindow(HWND window, BOOL enable) {
    return IsLive(window) ? window->EnableWindow(enable) : FALSE;
}
HWND SetFocus(HWND window) {
    if (IsLive(window))
        return window->SetFocus();
    return GetFocus();
}
HWND GetFocus() {
    QWidget* w = QApplication::focusWidget();
    return w ? WindowFromWidget(w) : nullptr;
}
BOOL SetForegroundWindow(HWND window) {
    if (IsForeignHandle(window))
        return ForegroundForeign(window);
    return IsLive(window) ? window->SetForegroundWindow() : FALSE;
}
BOOL ReleaseCapture() {
    if (IsLive(g_capture) && g_capture->Impl().widget)
        g_capture->Impl().widget->releaseMouse();
    g_capture = nullptr;
    return TRUE;
}
HWND GetCapture() {
    return IsLive(g_capture) ? g_capture : nullptr;
}

}  // namespace win
