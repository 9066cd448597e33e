#pragma once
// A top-level frame window: the 3D view of each model. Created with a title, a style
// (WS_OVERLAPPEDWINDOW, WS_MINIMIZE) and a window class (class style, icon, cursor,
// background brush). The object deletes itself when its window is destroyed.
#include <cstdint>

#include "platform/gdi/objects.h"
#include "platform/win/window.h"

namespace win {

struct Icon;
using HICON = const Icon*;

struct WindowClass {
    UINT style = 0;  // CS_HREDRAW | CS_VREDRAW (a new size keeps the picture shown)
    HICON icon = nullptr;
    int cursor = IDC_ARROW;       // IDC_ARROW or IDC_WAIT
    HBRUSH background = nullptr;  // null: the system window colour
};

class FrameWindow : public Window {
  public:
    // rect null: the default place and size. Sends WM_CREATE; a handler answering -1
    // fails the creation. The window is not shown yet (ShowWindow does that).
    BOOL Create(const char* titleBig5, DWORD style, const WindowClass& windowClass = {},
                const RECT* rect = nullptr);

  protected:
    void PostNcDestroy() override { delete this; }
};

// The brush of a system colour (COLOR_WINDOW, COLOR_BTNFACE); never deleted.
HBRUSH GetSysColorBrush(int index);

// Program icons by resource name ("SFERION"), registered by the resources at start-up.
void RegisterIcon(const char* name, int width, int height, const std::uint32_t* argb);
HICON LoadIcon(const char* name);
void SetIcon(Window& window, HICON icon);

// The wait cursor over every window of the program, until EndWaitCursor.
void BeginWaitCursor();
void EndWaitCursor();

}  // namespace win
