// Controls: the class procedure, notifications to the dialog, and input turned into
// messages so that a subclass procedure can drop them.
#include <QApplication>
#include <QKeyEvent>

#include "platform/win/control_qt.h"
#include "platform/win/controls_qt.h"

namespace win {

void ControlBehavior::ApplyColor(const ControlColor&) {}

LRESULT ControlWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (Impl().control && Impl().control->Handle(message, wParam, lParam, &result)) {
        if (message == WM_KEYDOWN)
            Impl().inputConsumed = true;
        return result;
    }
    return Window::WindowProc(message, wParam, lParam);
}

void NotifyParent(Window& control, UINT code) {
    HWND parent = control.GetParent();
    if (!parent)
        return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(control.GetDlgCtrlID(), static_cast<int>(code)),
                        reinterpret_cast<LPARAM>(&control));
}

void ScrollParent(Window& control, UINT message, UINT code, int pos) {
    HWND parent = control.GetParent();
    if (!parent)
        return;
    parent->SendMessage(message, MAKEWPARAM(static_cast<int>(code), pos),
                        reinterpret_cast<LPARAM>(&control));
}

namespace {

Window* ControlOf(QWidget* widget) {
    Window* w = widget ? WindowFromWidget(widget) : nullptr;
    return (w && w->Impl().control) ? w : nullptr;
}

LPARAM KeyData(const QKeyEvent* e) {
    DWORD data = 1;  // repeat count
    if (e->isAutoRepeat())
        data |= 1u << 30;
    return static_cast<LPARAM>(data);
}

class InputHook : public QObject {
  public:
    explicit InputHook(Window* control) : control_(control) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !IsLive(control_))
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        UINT vk = VirtualKeyOf(key->key());
        if (vk == 0)
            return false;
        return !control_->Impl().SendInput(WM_KEYDOWN, vk, KeyData(key));
    }

  private:
    Window* control_;
};

// Focus changes become WM_KILLFOCUS / WM_SETFOCUS of the controls; a control whose
// procedure drops WM_SETFOCUS does not keep the focus, now or later.
void TrackFocus() {
    static bool connected = false;
    if (connected || !qApp)
        return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, [](QWidget* old, QWidget* now) {
        Window* was = ControlOf(old);
        Window* is = ControlOf(now);
        if (was && was != is)
            was->Impl().SendInput(WM_KILLFOCUS, reinterpret_cast<WPARAM>(is), 0);
        if (!is || is == was || !IsLive(is))
            return;
        if (is->Impl().SendInput(WM_SETFOCUS, reinterpret_cast<WPARAM>(was), 0))
            return;
        now->setFocusPolicy(Qt::NoFocus);
        if (old && old->window() == now->window())
            old->setFocus(Qt::OtherFocusReason);
        else
            now->clearFocus();
    });
}

}  // namespace

void HookInput(Window& control, QWidget* widget) {
    auto* hook = new InputHook(&control);
    hook->setParent(widget);
    widget->installEventFilter(hook);
    TrackFocus();
}

std::unique_ptr<Window> MakeControl(const ControlTemplate& t, Window& dialog, QWidget* parent,
                                    const QRect& rect, Window* previous, const QFont& font) {
    auto control = std::make_unique<ControlWindow>();
    WindowImpl& impl = control->Impl();
    impl.parent = &dialog;
    impl.id = t.id;
    impl.style = t.style;
    std::unique_ptr<ControlBehavior> behavior = MakeBehavior(t, *control, parent, previous);
    QWidget* widget = behavior->widget;
    behavior->self = control.get();
    widget->setFont(font);
    widget->setGeometry(rect);
    impl.Attach(widget);
    impl.control = std::move(behavior);
    HookInput(*control, impl.control->FocusWidget());
    if (t.style & WS_DISABLED)
        widget->setEnabled(false);
    widget->show();
    return control;
}

}  // namespace win
