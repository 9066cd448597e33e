#pragma once
// For platform modules only: what a window is made of in Qt.
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_qt.h"
#include "platform/win/frame_extents_x11.h"
#include "platform/win/window.h"

class QPainter;
class QTimer;

namespace win {

class ControlBehavior;

struct WindowImpl {
    explicit WindowImpl(Window* self);
    ~WindowImpl();

    Window* owner;
    QPointer<QWidget> widget;  // the whole window (a control's outer widget)
    WNDPROC proc = &ClassWindowProc;
    Window* parent = nullptr;  // the dialog of a control
    int id = 0;
    DWORD style = 0;
    bool created = false;
    bool destroying = false;
    std::map<UINT_PTR, QTimer*> timers;

    // Top-level windows: the picture that window DCs draw on, the brush of the window
    // class, and whether a caption drag is to be undone. A frame window without child
    // widgets keeps its picture in the toolkit's backing store, the very image the window
    // shows, so the picture is held once; a dialog, whose controls the toolkit paints over
    // it, or a frame window while the store cannot hold the picture (no native window yet,
    // a size the toolkit has not caught up with) keeps an image of its own.
    QImage backing;
    bool pictureMayLiveInStore = false;
    bool backingInStore = false;    // backing draws straight on the store's pixels
    const void* storeOf = nullptr;  // the store and pixels backing was made on
    const uchar* storeBits = nullptr;
    // Window DCs bring the picture into place before each use (FitBacking).
    std::unique_ptr<gdi::ImageSource> pictureSource;
    // The window DC, made by the first GetDC and handed out again once released, so that
    // presenting a frame allocates nothing; a second GetDC while it is out gets a DC of
    // its own.
    std::unique_ptr<gdi::DC> dc;
    bool dcOut = false;
    COLORREF background = 0xFFFFFF;
    bool pinned = false;        // the window answers caption hits with "no hit"
    QPoint pinnedClient;        // where the program last put its client area
    bool placing = false;       // the program is moving it now
    FrameExtents frame;         // the frame the window manager gives it (none without one)
    unsigned long frameOf = 0;  // the native window that frame was asked for
    // The outer rectangle the program asked for, until someone else moves the window: a
    // frame that turns out other than the one assumed puts the window there again.
    QRect placedOuter;
    FrameExtents placedWith;
    // Until the window manager has carried the placement out, what the toolkit reports
    // of the window may be older than the placement.
    bool placementPending = false;
    QElapsedTimer placedAt;
    // The client size the last WM_SIZE told a top-level window of; the backing keeps it
    // while the toolkit still reports an older size.
    QSize toldSize;

    // Controls: the behaviour of the control class, and whether the last message sent
    // through the procedure chain reached the class procedure (so Qt may handle it).
    std::unique_ptr<ControlBehavior> control;
    bool reachedClass = false;
    bool inputConsumed = false;  // the class procedure used the key itself

    // The message being handled, for Default().
    UINT curMessage = 0;
    WPARAM curW = 0;
    LPARAM curL = 0;

    // Delivers a message through the procedure chain.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Delivers an input message; true when the class procedure saw it and left it to
    // Qt's own handling.
    bool SendInput(UINT message, WPARAM wParam, LPARAM lParam);

    // Brings the backing image to the window's size, keeping what it shows, in the
    // toolkit's backing store when it can hold it.
    void FitBacking();
    // A DC on the window's picture that keeps it in place across its uses.
    std::unique_ptr<gdi::DC> MakePictureDC();
    // True when a painter works on the store that holds the picture already.
    bool PaintsOnPicture(const QPainter& painter) const;
    // Creates the widget's own part of WM_CREATE-time state: registry, event hooks.
    void Attach(QWidget* w);
};

// The window of a widget (a control's sub-widget answers its control), or null.
Window* WindowFromWidget(const QWidget* widget);

// Big5 <-> Qt text.
QString FromBig5(const char* big5);
QString FromBig5(const std::string& big5);
std::string ToBig5(const QString& text);

// Qt key -> virtual-key code (0 when the key has none).
UINT VirtualKeyOf(int qtKey);

// True while a Qt event of ours is being delivered (widgets are then deleted later).
bool InDispatch();
struct DispatchScope {
    DispatchScope();
    ~DispatchScope();
};

// Called when a window has been destroyed (the application ends with its main window).
void WindowGone(Window* w);

// Registry of live windows, for checking handles that may be stale.
void RegisterWindow(Window* w);
void UnregisterWindow(Window* w);
bool IsLive(const Window* w);

}  // namespace win
