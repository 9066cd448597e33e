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
// Asks the window manager not to offer moving the window (Qt rewrites the hints whenever
// the window's flags change).
void KeepFromMovesByWindowManager(QWidget* w);

// The frame the window manager gives the top-level window, asked for once per native
// window (which this creates, before it is mapped) and read again each time after.
FrameExtents KnownFrame(WindowImpl& impl);
void PrepareTopLevel(WindowImpl& impl);

// Puts the top-level window's outer rectangle (frame included) there.
void PlaceOuter(WindowImpl& impl, const QRect& outer);

// After a move or size that the program did not make: when the frame is not the one the
// program's placement assumed, the placement is made again (true). ForgetPlacement: the
// user or the window manager has put the window elsewhere, and there it stays.
bool FollowFrame(WindowImpl& impl);
void ForgetPlacement(WindowImpl& impl);

}  // namespace win
