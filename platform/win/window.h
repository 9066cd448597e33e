#pragma once
// A window of this process: a top-level frame or dialog, or a control in a dialog. Its
// handle (HWND) is its address. Messages reach it through its window procedure: the
// subclass chain (SetWindowProc), then WindowProc, which looks in the message map and
// hands the rest to the default procedure.
//
// Texts are Big5 bytes, the programs' own code page, on every char entry point.
#include <memory>
#include <string>

#include "platform/sys/types.h"
#include "platform/win/constants.h"
#include "platform/win/message_map.h"

namespace win {

struct WindowImpl;

// A window procedure as the subclassing code of the programs writes it.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class Window {
  public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static const MessageMap* ThisMap();
    virtual const MessageMap* GetMessageMap() const { return ThisMap(); }

    // True between creation and destruction of the window (the object may live longer).
    bool IsWindow() const;
    HWND GetSafeHwnd() { return IsWindow() ? this : nullptr; }

    // Sends WM_DESTROY to the window (and its controls), takes it off the screen and ends
    // with PostNcDestroy. Panels override it to free their own resources first.
    virtual BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void SetWindowText(const char* big5);
    std::string GetWindowText() const;  // Big5
    void SetWindowTextUtf8(const std::string& utf8);
    std::string GetWindowTextUtf8() const;

    BOOL ShowWindow(int command);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    // Outer rectangle in screen pixels (frame included) and client rectangle (0, 0, w, h).
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    // A point of the client area in screen pixels.
    void ClientToScreen(POINT* point) const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;

    // Keyboard focus to this window (a control, or a top-level window's own surface);
    // returns the window that had it.
    HWND SetFocus();
    BOOL SetForegroundWindow();
    HWND SetCapture();

    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);

    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    // A DC on the window's backing image; what it draws shows in the window.
    HDC GetDC();
    int ReleaseDC(HDC dc);
    // In a WM_PAINT handler: a DC on the backing image and the area to paint (the client
    // area); what it draws shows when the handler returns.
    HDC BeginPaint(RECT* paint = nullptr);
    void EndPaint(HDC dc);

    int GetDlgCtrlID() const;
    HWND GetParent() const;
    HWND GetDlgItem(int id) const;
    DWORD GetStyle() const;

    // Replaces the window procedure at the head of the chain, returning the previous one
    // for CallWindowProc. Dropping WM_SETFOCUS keeps a control from taking the focus;
    // dropping WM_KEYDOWN keeps keys from it.
    WNDPROC SetWindowProc(WNDPROC proc);

    WindowImpl& Impl() { return *impl_; }
    const WindowImpl& Impl() const { return *impl_; }

  protected:
    // The class's own procedure: WM_COMMAND goes to OnCommand, WM_NOTIFY to OnNotify,
    // everything else to the message map, then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The command hook: runs before the message map; the default looks in the map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // After the window is gone; frame windows delete themselves here.
    virtual void PostNcDestroy() {}
    // The default procedure for the message being handled / for any message.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Looks the message up in the map; true (and *result) when an entry handled it.
    bool DispatchMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  private:
    std::unique_ptr<WindowImpl> impl_;
    friend LRESULT ClassWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend struct WindowImpl;
};

// The procedure every window starts with: the window's own WindowProc.
LRESULT ClassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Free forms of the window operations, for code that holds handles.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queued delivery; a window destroyed before delivery gets nothing. Posting WM_CLOSE to
// a window of another process (from FindWindow) closes it through its own close path.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL SetForegroundWindow(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

}  // namespace win
