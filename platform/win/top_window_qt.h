#pragma once
// For platform modules only: the widget of a top-level window (frame or dialog). It turns
// Qt's events into the window's messages and paints the window's backing image.
#include <QTimer>
#include <QWidget>

#include "platform/win/window_qt.h"

namespace win {

class TopWidget : public QWidget {
  public:
    TopWidget(Window* owner, bool dialog);
    Window* Owner() const { return owner_; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    Window* owner_;
    bool dialog_;
    QTimer snapBack_;
};

// Window flags for a style (WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX ...).
Qt::WindowFlags FlagsForStyle(DWORD style);

// Has the window erase its backing image now (WM_ERASEBKGND on a DC of it). The image
// keeps what is drawn on it until then: a picture drawn before the first paint stays.
void EraseBacking(Window& window);

// Asks the window whether a caption hit is a caption (the programs answer "no hit" to
// keep a window from being dragged) and remembers the answer.
void ProbeCaption(Window& window);
// Asks the window manager not to offer what the user may not do to the window: moving a
// window that refuses caption drags, sizing one without a sizing border (Qt rewrites the
// hints whenever the window's flags change, so this is asked again then).
void ApplyUserLimits(Window& window);

// The frame the window manager gives the top-level window, asked for once per native
// window (which this creates, before it is mapped) and read again each time after.
FrameExtents KnownFrame(WindowImpl& impl);
void PrepareTopLevel(WindowImpl& impl);

// Waits until the server has carried out every request Qt has made on its connection (the
// layer reads and writes windows on a connection of its own).
void SyncToolkitConnection();

// The X11 window of a top-level widget now, made when it has none. The widget's own
// record (winId) is not renewed when the toolkit makes the native window anew, as it does
// when a hidden window's flags change; its window handle's is.
unsigned long NativeWindowOf(QWidget* w);

// Where the top-level window's client area stands on the screen, as ClientToScreen and
// GetClientRect tell the program: where the layer placed it while the window manager is
// still carrying the placement out, the server's word after (the toolkit's geometry may
// lag behind both, reporting where the window manager first had the window).
QRect ClientOnScreen(WindowImpl& impl);

// The top-level window's outer rectangle (frame included), as GetWindowRect tells it.
QRect OuterOnScreen(WindowImpl& impl);

// A size the toolkit reports that is not the one the program is told of: the window
// manager's answer to an older request (the first placement on mapping, a size asked for
// before), while the server has the window otherwise or a newer placement is pending. Its
// report of the current size follows; a window told sizes in between would be redrawn for
// a size it never gets to have.
bool IsOlderReport(WindowImpl& impl);

// Puts the top-level window's outer rectangle (frame included) there.
void PlaceOuter(WindowImpl& impl, const QRect& outer);

// After a move or size that the program did not make just now: true when the window
// stands or is sized otherwise than the program put it, by the window manager's or the
// user's doing. A frame other than the placement assumed puts the window there again; a
// report older than the placement is no such change.
bool ChangedByOthers(WindowImpl& impl);
// The user or the window manager has put the window elsewhere, and there it stays.
void ForgetPlacement(WindowImpl& impl);
// A window kept where the program put it, which the user gave another size by its border:
// the place stays the program's, the size the server has is the user's.
void TakeSizeFromOthers(WindowImpl& impl);

}  // namespace win
