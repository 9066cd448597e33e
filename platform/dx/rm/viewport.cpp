#include "platform/dx/rm/viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/dx/rm/renderer.h"

namespace rm {

HRESULT Viewport::Create(const DevicePtr& device, const FramePtr& camera, DWORD x, DWORD y,
                         DWORD width, DWORD height, std::shared_ptr<Viewport>* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    if (!device)
        return D3DRMERR_BADDEVICE;
    if (!camera)
        return D3DRMERR_BADOBJECT;
    if (width == 0 || height == 0 || x + width > device->GetWidth() ||
        y + height > device->GetHeight())
        return D3DRMERR_BADVALUE;
    auto v = std::make_shared<Viewport>();
    v->device_ = device;
    v->camera_ = camera;
    v->x_ = x, v->y_ = y, v->width_ = width, v->height_ = height;
    *out = std::move(v);
    return D3DRM_OK;
}

HRESULT Viewport::SetCamera(const FramePtr& camera) {
    if (!camera)
        return D3DRMERR_BADOBJECT;
    camera_ = camera;
    return D3DRM_OK;
}

HRESULT Viewport::SetProjection(D3DRMPROJECTIONTYPE type) {
    if (type != D3DRMPROJECT_PERSPECTIVE && type != D3DRMPROJECT_ORTHOGRAPHIC)
        return D3DRMERR_BADVALUE;
    projection_ = type;
    return D3DRM_OK;
}

HRESULT Viewport::SetFront(D3DVALUE front) {
    if (!(front > 0) || !(front < back_))
        return D3DRMERR_BADVALUE;
    front_ = front;
    return D3DRM_OK;
}

HRESULT Viewport::SetBack(D3DVALUE back) {
    if (!(back > front_) || !std::isfinite(back))
        return D3DRMERR_BADVALUE;
    back_ = back;
    return D3DRM_OK;
}

HRESULT Viewport::SetField(D3DVALUE field) {
    if (!(field > 0) || !std::isfinite(field))
        return D3DRMERR_BADVALUE;
    field_ = field;
    left_ = bottom_ = -field;
    right_ = top_ = field;
    return D3DRM_OK;
}

HRESULT Viewport::SetPlane(D3DVALUE left, D3DVALUE right, D3DVALUE bottom, D3DVALUE top) {
    if (!(right > left) || !(top > bottom) || !std::isfinite(right - left) ||
        !std::isfinite(top - bottom))
        return D3DRMERR_BADVALUE;
    left_ = left, right_ = right, bottom_ = bottom, top_ = top;
    return D3DRM_OK;
}

HRESULT Viewport::GetPlane(D3DVALUE* left, D3DVALUE* right, D3DVALUE* bottom, D3DVALUE* top) const {
    if (!left || !right || !bottom || !top)
        return D3DRMERR_BADVALUE;
    *left = left_, *right = right_, *bottom = bottom_, *top = top_;
    return D3DRM_OK;
}

Matrix Viewport::ViewMatrix() const {
    return Inverse(camera_->World());
}

Matrix Viewport::ProjectionMatrix() const {
    // The window fills a square of min(w, h) pixels, so the longer side shows more.
    const float s = static_cast<float>(std::min(width_, height_));
    const float hx = (right_ - left_) / 2 * (static_cast<float>(width_) / s);
    const float hy = (top_ - bottom_) / 2 * (static_cast<float>(height_) / s);
    const float cx = (left_ + right_) / 2, cy = (bottom_ + top_) / 2;
    const float n = front_, f = back_;
    Matrix p;
    p.m[0][0] = 1 / hx;
    p.m[1][1] = 1 / hy;
    if (projection_ == D3DRMPROJECT_ORTHOGRAPHIC) {
        p.m[2][2] = 1 / (f - n);
        p.m[3][0] = -cx / hx;
        p.m[3][1] = -cy / hy;
        p.m[3][2] = -n / (f - n);
        p.m[3][3] = 1;
    } else {
        p.m[2][0] = -cx / hx;
        p.m[2][1] = -cy / hy;
        p.m[2][2] = f / (f - n);
        p.m[2][3] = 1;
        p.m[3][2] = -n * f / (f - n);
        p.m[3][3] = 0;
    }
    return p;
}

HRESULT Viewport::Transform(D3DRMVECTOR4D* dst, const D3DVECTOR* src) const {
    if (!dst || !src)
        return D3DRMERR_BADVALUE;
    *dst = Projection().Apply(*src);
    return D3DRM_OK;
}

ScreenProjection Viewport::Projection() const {
    ScreenProjection p;
    p.m_ = ViewMatrix() * ProjectionMatrix();
    p.halfWidth_ = static_cast<float>(width_) / 2;
    p.halfHeight_ = static_cast<float>(height_) / 2;
    p.x0_ = static_cast<float>(x_) + p.halfWidth_;
    p.y0_ = static_cast<float>(y_) + p.halfHeight_;
    return p;
}

D3DRMVECTOR4D ScreenProjection::Apply(const D3DVECTOR& world) const {
    const Matrix& m = m_;
    const float x = world.x, y = world.y, z = world.z;
    const float cx = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    const float cy = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    const float cz = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    const float cw = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    // Pixels times w, so a caller divides by w to get the point on the screen.
    D3DRMVECTOR4D h;
    h.x = x0_ * cw + cx * halfWidth_;
    h.y = y0_ * cw - cy * halfHeight_;
    h.z = cz;
    h.w = cw;
    return h;
}

HRESULT Viewport::Clear() {
    D3DCOLOR background = camera_->GetScene()->GetSceneBackground();
    return detail::ClearViewport(*device_, *this, background);
}

HRESULT Viewport::Render(Frame* frame) {
    if (!frame)
        return D3DRMERR_BADOBJECT;
    HRESULT hr = detail::RenderScene(*device_, *this, frame);
    if (SUCCEEDED(hr) && device_->onRendered)
        device_->onRendered(ViewMatrix(), ProjectionMatrix(), width_, height_);
    return hr;
}

}  // namespace rm
