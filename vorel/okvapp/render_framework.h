#pragma once
// The object that turns one window into a Direct3D drawing target: DirectDraw object,
// primary and back surfaces, clipper, palette (8-bit displays), z-buffer, an immediate-mode
// device and viewport, a second device wrapped by the Retained-Mode device, the
// Retained-Mode scene, camera and viewport, and the immediate-mode world. When the chosen
// driver runs out of memory it falls back driver by driver. Failures go to DebugTrace.
#include <memory>

#include "platform/dx/d3d.h"
#include "platform/dx/rm/retained_mode.h"
#include "vorel/okvapp/framework_options.h"

class CWorld;

class CRenderFramework {
  public:
    CRenderFramework();
    virtual ~CRenderFramework();
    CRenderFramework(const CRenderFramework&) = delete;
    CRenderFramework& operator=(const CRenderFramework&) = delete;

    // First creation step: drivers, DirectDraw, Direct3D.
    BOOL Initialize(HWND window);
    // Second creation step, after the options are filled.
    BOOL CreateDevice();
    void Resize(UINT type, int width, int height);
    void Move(int x, int y);
    void Activate(UINT state);
    void ReleaseAll();

    // The render step: one frame into the back surface.
    void RenderFrame();
    // The scene as it stands drawn once into the back surface without moving it, on the
    // driver's thread while the caller makes its windows (dx::DrawAhead): the driver builds
    // its code for every way the scene draws, and takes its meshes and textures, before
    // the first frame needs them. Nothing of the framework or the scene may change until
    // FinishDrawingAhead has returned.
    void DrawAhead();
    void FinishDrawingAhead();
    BOOL RestoreSurfaces();
    BOOL ClearTarget(RECT rect);
    // An ambient light sets the IM ambient state; any other becomes an IM light of the
    // world placed by frame.
    void MirrorLight(rm::Frame* frame, rm::Light* light);

    // The scene application's cache.
    rm::RetainedMode* d3drm() const { return d3drm_.get(); }
    rm::Device* rmDevice() const { return rmDevice_.get(); }
    rm::Frame* camera() const { return camera_.get(); }
    rm::Viewport* rmViewport() const { return rmViewport_.get(); }
    rm::Frame* scene() const { return scene_.get(); }
    dx::Surface* back() const { return back_.get(); }
    CWorld* world() const { return world_.get(); }
    FrameworkOptions* options() const { return options_.get(); }

    // Read by tests and the shell.
    HWND window() const { return window_; }
    BOOL ready() const { return ready_; }
    BOOL fullscreen() const { return fullscreen_; }
    BOOL videoMemory() const { return videoMemory_; }
    int d3dDriverIndex() const { return d3dDriverIndex_; }
    int d3dDriverCount() const { return d3dDriverCount_; }
    int ddDriverCount() const { return ddDriverCount_; }
    int ddDriverIndex() const { return ddDriverIndex_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    const DDDriverInfo& ddDriver(int i) const { return ddDrivers_[i]; }
    const D3DDriverInfo& d3dDriver(int i) const { return d3dDrivers_[i]; }
    const RECT& clientRect() const { return clientRect_; }
    const RECT& renderRect() const { return renderRect_; }
    dx::DirectDraw* dd() const { return dd_.get(); }
    dx::Surface* primary() const { return primary_.get(); }
    dx::Surface* zbuffer() const { return zbuffer_.get(); }
    dx::Palette* palette() const { return palette_.get(); }
    d3d::Direct3D* d3d() const { return d3d_.get(); }
    d3d::Device* d3dDevice() const { return d3dDevice_.get(); }
    d3d::Viewport* d3dViewport() const { return d3dViewport_.get(); }
    d3d::Device* rmD3DDevice() const { return rmD3DDevice_.get(); }
    const PALETTEENTRY* systemPalette() const { return systemPalette_; }
    float ambientRed() const { return ambientRed_; }
    float ambientGreen() const { return ambientGreen_; }
    float ambientBlue() const { return ambientBlue_; }

    // 1: clear target and z-buffer before each frame; 0: draw over the last one (trails).
    int clearEachFrame = 1;

  private:
    // Creation steps.
    BOOL EnumerateDrivers();
    BOOL CreateBuffers();
    BOOL CreatePalette();
    BOOL CreateZBuffer();
    BOOL CreateD3DDevices();
    BOOL CreateViewport();
    BOOL SetViewportData();
    void SetRenderStates();
    BOOL CreateRetainedMode();
    BOOL CreateRMDeviceAndViewport();
    // The surface loops of creation and resize.
    BOOL BuffersWithFallback(bool flipToGDI);
    BOOL SurfacesWithFallback(bool flipToGDI);
    // One driver down after a memory shortage; false below the first driver.
    bool LowerDriver(bool flipToGDI);
    void SetAmbientState();
    void ReleaseRetainedMode();
    void ReleaseDirectX();
    BOOL FailCreateDevice();
    // The scene drawn with the camera where it is, and the immediate-mode world over it.
    void DrawScene();

    HWND window_ = nullptr;
    int fullWidth_ = 640, fullHeight_ = 480;
    RECT clientRect_{};
    RECT renderRect_{};
    dx::Ptr<dx::DirectDraw> dd_;
    dx::Ptr<dx::Surface> primary_;
    dx::Ptr<dx::Surface> back_;
    dx::Ptr<dx::Surface> zbuffer_;
    dx::Ptr<dx::Palette> palette_;
    dx::Ptr<d3d::Direct3D> d3d_;
    dx::Ptr<d3d::Device> d3dDevice_;
    dx::Ptr<d3d::Viewport> d3dViewport_;
    dx::Ptr<d3d::Device> rmD3DDevice_;
    rm::RetainedModePtr d3drm_;
    rm::DevicePtr rmDevice_;
    rm::ViewportPtr rmViewport_;
    rm::FramePtr scene_;
    rm::FramePtr camera_;
    BOOL ready_ = FALSE;
    BOOL fullscreen_ = FALSE;
    BOOL videoMemory_ = FALSE;
    std::unique_ptr<CWorld> world_;
    DDDriverInfo ddDrivers_[kMaxDDDrivers] = {};
    D3DDriverInfo d3dDrivers_[kMaxD3DDrivers] = {};
    PALETTEENTRY systemPalette_[256] = {};
    int ddDriverCount_ = 0, ddDriverIndex_ = 0;
    int d3dDriverIndex_ = 1;
    int d3dDriverCount_ = 0;
    int bitsPerPixel_ = 16;
    D3DMATRIX worldMatrix_{};
    std::unique_ptr<FrameworkOptions> options_;
    // The RM viewport's settings as last read by Resize, so they survive a resize that
    // failed half-way and left no viewport to read them from.
    struct ViewSettings {
        D3DVALUE field = 0.5f, front = 1, back = 100;
        D3DRMPROJECTIONTYPE projection = D3DRMPROJECT_PERSPECTIVE;
        D3DVALUE left = -0.5f, right = 0.5f, bottom = -0.5f, top = 0.5f;
    } view_;
    float ambientRed_ = 0, ambientGreen_ = 0, ambientBlue_ = 0;
};
