#pragma once
// A frame window that is also a scene application: its size, place, activation and end
// reach the rendering framework after the window's own default handling.
#include "platform/win/frame_window.h"
#include "vorel/okvapp/model_scene.h"

class CRMFrameWnd : public win::FrameWindow, public CModelScene {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    // Registers the window class (program icon, arrow cursor, window colour, redrawn on
    // size) and creates the overlapped window at the default place. FALSE on failure.
    BOOL Create(const char* titleBig5);

  protected:
    void OnSize(UINT type, int width, int height);
    void OnMove(int x, int y);
    void OnActivate(UINT state, HWND other, BOOL minimized);
    void OnDestroy();
};
