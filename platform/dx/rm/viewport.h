#pragma once
// A viewport: a rectangle of a device seen through a camera frame. The projection window
// (SetPlane) maps onto a square of min(width, height) pixels centred in the viewport; the
// camera looks along its frame's +z with +y up. For perspective the window is taken at
// distance 1 (field f = half-size of the window at distance 1).
#include <memory>

#include "platform/dx/rm/device.h"
#include "platform/dx/rm/frame.h"

namespace rm {

// Viewport::Transform with the camera and projection of one moment, for many points: the
// matrices are made once, not for every point.
class ScreenProjection {
  public:
    D3DRMVECTOR4D Apply(const D3DVECTOR& world) const;

  private:
    friend class Viewport;
    Matrix m_;
    float x0_ = 0, y0_ = 0, halfWidth_ = 0, halfHeight_ = 0;
};

class Viewport {
  public:
    static HRESULT Create(const DevicePtr& device, const FramePtr& camera, DWORD x, DWORD y,
                          DWORD width, DWORD height, std::shared_ptr<Viewport>* out);

    HRESULT SetCamera(const FramePtr& camera);
    FramePtr GetCamera() const { return camera_; }
    DevicePtr GetDevice() const { return device_; }
    HRESULT SetProjection(D3DRMPROJECTIONTYPE type);
    D3DRMPROJECTIONTYPE GetProjection() const { return projection_; }
    HRESULT SetFront(D3DVALUE front);
    D3DVALUE GetFront() const { return front_; }
    HRESULT SetBack(D3DVALUE back);
    D3DVALUE GetBack() const { return back_; }
    HRESULT SetField(D3DVALUE field);  // also sets the window to (-f, f, -f, f)
    D3DVALUE GetField() const { return field_; }
    HRESULT SetPlane(D3DVALUE left, D3DVALUE right, D3DVALUE bottom, D3DVALUE top);
    HRESULT GetPlane(D3DVALUE* left, D3DVALUE* right, D3DVALUE* bottom, D3DVALUE* top) const;
    DWORD GetWidth() const { return width_; }
    DWORD GetHeight() const { return height_; }
    DWORD GetX() const { return x_; }
    DWORD GetY() const { return y_; }

    // Clears the viewport's rectangle to the camera scene's background and the far depth.
    HRESULT Clear();
    // Draws the hierarchy under frame (usually the scene) as seen from the camera.
    HRESULT Render(Frame* frame);
    HRESULT Render(const FramePtr& frame) { return Render(frame.get()); }
    // World point to (x*w, y*w, z, w): (x, y) in device pixels, z from 0 at the front plane
    // to w at the back plane, w = 1 for orthographic.
    HRESULT Transform(D3DRMVECTOR4D* dst, const D3DVECTOR* src) const;
    // The same transformation as it stands now, to apply to many points.
    ScreenProjection Projection() const;

    Matrix ViewMatrix() const;        // world to camera
    Matrix ProjectionMatrix() const;  // camera to clip, depth 0..w, y up

  private:
    DevicePtr device_;
    FramePtr camera_;
    DWORD x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    D3DRMPROJECTIONTYPE projection_ = D3DRMPROJECT_PERSPECTIVE;
    D3DVALUE front_ = 1, back_ = 100, field_ = 0.5f;
    D3DVALUE left_ = -0.5f, right_ = 0.5f, bottom_ = -0.5f, top_ = 0.5f;
};

using ViewportPtr = std::shared_ptr<Viewport>;

}  // namespace rm
