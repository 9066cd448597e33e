// Screen metrics, key state, message boxes, beeps, FindWindow.
#include "platform/win/system.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "platform/sys/big5.h"
#include "platform/win/foreign_qt.h"
#include "platform/win/window_qt.h"

namespace win {

namespace {
std::function<int(const std::string&, const std::string&, UINT)>& BoxHook() {
    static std::function<int(const std::string&, const std::string&, UINT)> hook;
    return hook;
}
std::function<void(UINT)>& BeepHook() {
    static std::function<void(UINT)> hook;
    return hook;
}
}  // namespace

int GetSystemMetrics(int index) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    switch (index) {
        case SM_CXSCREEN:
            return screen->geometry().width();
        case SM_CYSCREEN:
            return screen->geometry().height();
        default:
            return 0;
    }
}

SHORT GetKeyState(int vk) {
    bool down = false;
    Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    switch (vk) {
        case VK_CONTROL:
            down = mods & Qt::ControlModifier;
            break;
        case VK_SHIFT:
            down = mods & Qt::ShiftModifier;
            break;
        case VK_MENU:
            down = mods & Qt::AltModifier;
            break;
        case 1:
            down = QGuiApplication::mouseButtons() & Qt::LeftButton;
            break;
        case 2:
            down = QGuiApplication::mouseButtons() & Qt::RightButton;
            break;
        default:
            break;
    }
    return down ? static_cast<SHORT>(0x8000) : SHORT{0};
}

void SetMessageBoxHook(std::function<int(const std::string&, const std::string&, UINT)> hook) {
    BoxHook() = std::move(hook);
}
void SetBeepHook(std::function<void(UINT)> hook) {
    BeepHook() = std::move(hook);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    std::string utf8Text = sys::Big5ToUtf8(text ? text : "");
    std::string utf8Caption = caption ? sys::Big5ToUtf8(caption) : std::string("錯誤");
    if (BoxHook())
        return BoxHook()(utf8Text, utf8Caption, type);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & 0xF0) {
        case MB_ICONHAND:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONEXCLAMATION:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONASTERISK:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QWidget* parent = IsLive(owner) ? owner->Impl().widget.data() : nullptr;
    QMessageBox box(icon, QString::fromStdString(utf8Caption), QString::fromStdString(utf8Text),
                    QMessageBox::Ok, parent ? parent->window() : nullptr);
    DispatchScope scope;
    box.exec();
    return IDOK;
}

void MessageBeep(UINT type) {
    if (BeepHook()) {
        BeepHook()(type);
        return;
    }
    QApplication::beep();
}

HWND FindWindow(const char*, const char* title) {
    if (!title)
        return nullptr;
    QString wanted = FromBig5(title);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        Window* window = WindowFromWidget(w);
        if (window && window->IsWindow() && w->windowTitle() == wanted)
            return window;
    }
    return FindForeign(sys::Big5ToUtf8(title));
}

}  // namespace win
