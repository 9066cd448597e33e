#pragma once
// The 3D window of the solar-system model: its own Retained-Mode device on a clipper, the
// scene below a content frame that the keys and view commands turn, a rubber-band zoom,
// and the clock and solar panels laid out in a column at the left of the screen.
#include <memory>
#include <optional>

#include "platform/dx/clipper.h"
#include "platform/dx/d3d.h"
#include "platform/dx/rm/retained_mode.h"
#include "platform/win/frame_window.h"
#include "rira/solar_system.h"
#include "vorel/panels/clock_panel.h"
#include "vorel/panels/view_host.h"

class CSolarPanel;

class CSolarView : public win::FrameWindow, public CViewHost {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    CSolarView();
    ~CSolarView() override;

    // Registers the window class (program icon, arrow cursor, redrawn on size) and creates
    // the window, whose creation lays out the screen. FALSE on failure.
    BOOL Create();

    // One frame: the scene moved to the clock's time, drawn and copied into the window.
    void Render();
    void RefreshIfReady() override { Render(); }
    void PanelCommand(int id) override;
    int SceneBuilt() const override { return sceneReady; }
    win::Window* ViewWindow() override { return this; }
    // This view sets up its own device; there is no shared framework behind it.
    CRenderFramework* ViewFramework() override { return nullptr; }
    void SetTrails(bool on) override { trails = on ? 1 : 0; }

    // One line of text (Big5) centred in the window, until the next picture covers it.
    void ShowWaitMessage(const char* textBig5);
    // Closes the celestial-sphere model's window, creates the two panels and places them
    // in a column at the left of the screen, the view over the rest.
    void LayoutWindows();

    // The device, its scene and the first frame; FALSE after a message box.
    BOOL OnCreateDevice();
    // The identifier of a device of this view's colour model, when there is one.
    std::optional<GUID> FindDevice();
    BOOL CreateDevice();
    BOOL CreateScene();
    // A device of the new size in place of the old one, with the same options and view.
    void Resize(int newWidth, int newHeight);
    // Turns the content by the key; a key repeated within 400 ms turns 15 degrees.
    void RotateByKey(UINT key, DWORD now);
    void ResetPlane();
    // The ambient light at p tenths of white, drawn with the next frame.
    void SetBrightness(int p);

    // Titles and texts of the window.
    static constexpr const char* kTitle = "【Solvane】....   作者 Dovrin";
    static constexpr const char* kWaitText = "正在建立【Solvane】，請稍待..........";
    // The celestial-sphere model's window, closed when this model starts.
    static constexpr const char* kSphereModelTitle = "【Sferion】";

    rm::RetainedModePtr d3drm;
    dx::Ptr<dx::Clipper> clipper;
    rm::DevicePtr device;
    rm::ViewportPtr viewport;
    rm::FramePtr rootFrame, contentFrame, cameraFrame, lightFrame;
    rm::LightPtr pointLight, ambientLight;
    dx::Ptr<d3d::Device> d3dDevice;
    dx::Ptr<dx::Surface> renderTarget;
    int sceneReady = 0;
    int trails = 0;
    int width = 0, height = 0;
    int colorModel = 1;
    // A brightness change waits for the next frame to reach the device.
    int updateRequested = 0;

    // Rubber band, in client pixels.
    bool dragging = false;
    RECT band{};
    UINT lastKey = 0;
    DWORD lastKeyTime = 0;

    CSolarSystem scene;
    std::unique_ptr<CClockPanel> m_clockPanel;
    std::unique_ptr<CSolarPanel> m_solarPanel;

  protected:
    LRESULT OnCreate(WPARAM, LPARAM);
    void OnPaint();
    void OnActivate(UINT state, HWND other, BOOL minimized);
    BOOL OnEraseBkgnd(HDC dc);
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, POINT p);
    void OnMouseMove(UINT flags, POINT p);
    void OnLButtonUp(UINT flags, POINT p);
    void OnRButtonUp(UINT flags, POINT p);
    void OnDestroy();
    void Shutdown();

  private:
    void Rotate(int combine, D3DVECTOR axis, float degrees);
    void Pan(float dx, float dy);
    void DrawBand(HDC dc) const;
    void ZoomTo(RECT band);
    // The surface that frames are copied from, after each new device.
    void TakeRenderTarget();
    bool painted_ = false;
    std::optional<GUID> deviceGuid_;
};
