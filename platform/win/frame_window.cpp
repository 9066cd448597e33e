// Frame windows, icons, cursors.
#include "platform/win/frame_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <map>
#include <string>

#include "platform/gdi/application.h"
#include "platform/win/top_window_qt.h"

namespace win {

struct Icon {
    QIcon icon;
};

namespace {
std::map<std::string, Icon>& Icons() {
    static auto* icons = new std::map<std::string, Icon>();
    return *icons;
}
}  // namespace

HBRUSH GetSysColorBrush(int index) {
    // Stock brushes are registered with the GDI layer, so they can be selected into a DC,
    // and are never deleted.
    return gdi::StockBrush(index == COLOR_BTNFACE ? RGB(240, 240, 240) : RGB(255, 255, 255));
}

void RegisterIcon(const char* name, int width, int height, const std::uint32_t* argb) {
    if (!name || !argb || width <= 0 || height <= 0)
        return;
    QImage image(reinterpret_cast<const uchar*>(argb), width, height, QImage::Format_ARGB32);
    Icons()[name].icon = QIcon(QPixmap::fromImage(image.copy()));
}

HICON LoadIcon(const char* name) {
    if (!name)
        return nullptr;
    auto it = Icons().find(name);
    return it == Icons().end() ? nullptr : &it->second;
}

void SetIcon(Window& window, HICON icon) {
    if (window.IsWindow() && window.Impl().widget->isWindow())
        window.Impl().widget->setWindowIcon(icon ? icon->icon : QIcon());
}

void BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
void EndWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

BOOL FrameWindow::Create(const char* titleBig5, DWORD style, const WindowClass& windowClass,
                         const RECT* rect) {
    if (IsWindow() || !gdi::EnsureApplication())
        return FALSE;
    auto* widget = new TopWidget(this, false);
    WindowImpl& impl = Impl();
    impl.style = style;
    impl.pictureMayLiveInStore = true;
    HBRUSH brush = windowClass.background ? windowClass.background : GetSysColorBrush(COLOR_WINDOW);
    impl.background = brush->Color();
    widget->setWindowFlags(FlagsForStyle(style));
    widget->setWindowTitle(FromBig5(titleBig5));
    if (windowClass.icon)
        widget->setWindowIcon(windowClass.icon->icon);
    widget->setCursor(windowClass.cursor == IDC_WAIT ? Qt::WaitCursor : Qt::ArrowCursor);
    impl.Attach(widget);
    // The rectangle is the outer one, as for SetWindowPos; without one, the default place
    // of a new window.
    QRect outer =
        rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
             : QRect(40, 40, 640, 480);
    PrepareTopLevel(impl);
    PlaceOuter(impl, outer);
    ForgetPlacement(impl);  // nothing to follow until the program places it
    impl.FitBacking();
    if (SendMessage(WM_CREATE) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

}  // namespace win
