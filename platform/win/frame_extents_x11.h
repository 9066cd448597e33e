#pragma once
// For platform modules only: the frame a window manager puts around a top-level X11
// window (EWMH _NET_FRAME_EXTENTS), so windows can be placed and measured by their outer
// rectangle.
namespace win {

struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

// True when a window manager runs on the display (it announces itself on the root window).
bool WindowManagerRunning();

// The frame the window has now, as its window manager announced it; false (and no frame)
// when it announced none.
bool ReadFrameExtents(unsigned long xWindow, FrameExtents* extents);

// Asks the window manager which frame it will give the window (it may not be mapped yet)
// and waits a bounded time for the answer. False when no window manager answered; the
// frame is then read again later, once the window is framed.
bool RequestFrameExtents(unsigned long xWindow, FrameExtents* extents);

// Where the server has the window's client area now, in root coordinates.
bool ServerGeometry(unsigned long xWindow, int* x, int* y, int* width, int* height);

// True when the window manager has the window in a frame of its own now (not while the
// window is withdrawn, nor while it takes a window that is shown again back on).
bool FramedByWindowManager(unsigned long xWindow);

// Waits a bounded time until the window manager has taken on the mapped window (put it in
// a frame of its own), so that what the program asks of the window next is not undone by
// the window manager's own first placement. True when it has.
bool WaitUntilManaged(unsigned long xWindow);

}  // namespace win
