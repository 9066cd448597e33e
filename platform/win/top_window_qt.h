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

}  // namespace win
