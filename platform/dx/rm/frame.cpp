#include "platform/dx/rm/frame.h"

#include <algorithm>

namespace rm {

namespace {

Matrix WorldOf(const Frame* f) {
    return f ? f->World() : Matrix{};
}

// The 3x3 part of m, without translation.
Matrix Linear(const Matrix& m) {
    Matrix r = m;
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
    return r;
}

void SetRow(Matrix& m, int i, D3DVECTOR v) {
    m.m[i][0] = v.x;
    m.m[i][1] = v.y;
    m.m[i][2] = v.z;
}

D3DVECTOR Row(const Matrix& m, int i) {
    return {m.m[i][0], m.m[i][1], m.m[i][2]};
}

Matrix Combine(D3DRMCOMBINETYPE combine, const Matrix& present, const Matrix& m) {
    if (combine == D3DRMCOMBINE_BEFORE)
        return m * present;
    if (combine == D3DRMCOMBINE_AFTER)
        return present * m;
    return m;
}

bool ValidCombine(D3DRMCOMBINETYPE c) {
    return c == D3DRMCOMBINE_REPLACE || c == D3DRMCOMBINE_BEFORE || c == D3DRMCOMBINE_AFTER;
}

}  // namespace

FramePtr Frame::Create(Frame* parent) {
    FramePtr f(new Frame());
    if (parent)
        parent->AddChild(f);
    return f;
}

Frame::~Frame() {
    for (auto& c : children_) c->parent_ = nullptr;
}

Frame* Frame::GetScene() {
    Frame* f = this;
    while (f->parent_) f = f->parent_;
    return f;
}

HRESULT Frame::AddChild(const FramePtr& child) {
    if (!child || child.get() == this)
        return D3DRMERR_BADOBJECT;
    for (Frame* a = this; a; a = a->parent_)
        if (a == child.get())
            return D3DRMERR_BADVALUE;  // would make a cycle
    if (child->parent_ == this)
        return D3DRM_OK;
    FramePtr keep = child;
    if (child->parent_)
        child->parent_->DeleteChild(child.get());
    children_.push_back(keep);
    keep->parent_ = this;
    return D3DRM_OK;
}

HRESULT Frame::DeleteChild(Frame* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const FramePtr& c) { return c.get() == child; });
    if (it == children_.end())
        return D3DRMERR_NOTFOUND;
    (*it)->parent_ = nullptr;
    children_.erase(it);
    return D3DRM_OK;
}

HRESULT Frame::AddVisual(const std::shared_ptr<Visual>& visual) {
    if (!visual)
        return D3DRMERR_BADOBJECT;
    if (std::find(visuals_.begin(), visuals_.end(), visual) == visuals_.end())
        visuals_.push_back(visual);
    return D3DRM_OK;
}

HRESULT Frame::DeleteVisual(const Visual* visual) {
    auto it = std::find_if(visuals_.begin(), visuals_.end(),
                           [&](const auto& v) { return v.get() == visual; });
    if (it == visuals_.end())
        return D3DRMERR_NOTFOUND;
    visuals_.erase(it);
    return D3DRM_OK;
}

HRESULT Frame::AddLight(const std::shared_ptr<Light>& light) {
    if (!light)
        return D3DRMERR_BADOBJECT;
    if (std::find(lights_.begin(), lights_.end(), light) == lights_.end())
        lights_.push_back(light);
    return D3DRM_OK;
}

HRESULT Frame::DeleteLight(const Light* light) {
    auto it = std::find_if(lights_.begin(), lights_.end(),
                           [&](const auto& l) { return l.get() == light; });
    if (it == lights_.end())
        return D3DRMERR_NOTFOUND;
    lights_.erase(it);
    return D3DRM_OK;
}

Matrix Frame::World() const {
    Matrix w = local_;
    for (const Frame* p = parent_; p; p = p->parent_) w = w * p->local_;
    return w;
}

HRESULT Frame::AddTransform(D3DRMCOMBINETYPE combine, const D3DRMMATRIX4D matrix) {
    if (!ValidCombine(combine) || !matrix)
        return D3DRMERR_BADVALUE;
    local_ = Combine(combine, local_, Matrix::From(matrix));
    return D3DRM_OK;
}

HRESULT Frame::AddTranslation(D3DRMCOMBINETYPE combine, D3DVALUE x, D3DVALUE y, D3DVALUE z) {
    if (!ValidCombine(combine))
        return D3DRMERR_BADVALUE;
    local_ = Combine(combine, local_, Matrix::Translation(x, y, z));
    return D3DRM_OK;
}

HRESULT Frame::AddScale(D3DRMCOMBINETYPE combine, D3DVALUE sx, D3DVALUE sy, D3DVALUE sz) {
    if (!ValidCombine(combine))
        return D3DRMERR_BADVALUE;
    local_ = Combine(combine, local_, Matrix::Scaling(sx, sy, sz));
    return D3DRM_OK;
}

HRESULT Frame::AddRotation(D3DRMCOMBINETYPE combine, D3DVALUE x, D3DVALUE y, D3DVALUE z,
                           D3DVALUE theta) {
    if (!ValidCombine(combine))
        return D3DRMERR_BADVALUE;
    local_ = Combine(combine, local_, Matrix::Rotation({x, y, z}, theta));
    return D3DRM_OK;
}

HRESULT Frame::SetPosition(const Frame* reference, D3DVALUE x, D3DVALUE y, D3DVALUE z) {
    if (reference == parent_) {  // the common case needs no inverse
        local_.m[3][0] = x;
        local_.m[3][1] = y;
        local_.m[3][2] = z;
        return D3DRM_OK;
    }
    D3DVECTOR world = TransformPoint(WorldOf(reference), {x, y, z});
    D3DVECTOR inParent = TransformPoint(Inverse(WorldOf(parent_)), world);
    local_.m[3][0] = inParent.x;
    local_.m[3][1] = inParent.y;
    local_.m[3][2] = inParent.z;
    return D3DRM_OK;
}

HRESULT Frame::GetPosition(const Frame* reference, D3DVECTOR* position) const {
    if (!position)
        return D3DRMERR_BADVALUE;
    D3DVECTOR world = TransformPoint(World(), {0, 0, 0});
    *position = TransformPoint(Inverse(WorldOf(reference)), world);
    return D3DRM_OK;
}

HRESULT Frame::SetOrientation(const Frame* reference, D3DVALUE dx, D3DVALUE dy, D3DVALUE dz,
                              D3DVALUE ux, D3DVALUE uy, D3DVALUE uz) {
    D3DVECTOR dir{dx, dy, dz}, up{ux, uy, uz};
    if (Length(dir) == 0)
        return D3DRMERR_BADVALUE;
    Matrix ref = WorldOf(reference);
    Matrix world = OrientationMatrix(TransformDirection(ref, dir), TransformDirection(ref, up));
    Matrix local = world * Linear(Inverse(WorldOf(parent_)));
    for (int i = 0; i < 3; ++i) SetRow(local_, i, Row(local, i));
    return D3DRM_OK;
}

HRESULT Frame::GetOrientation(const Frame* reference, D3DVECTOR* dir, D3DVECTOR* up) const {
    if (!dir || !up)
        return D3DRMERR_BADVALUE;
    Matrix rel = World() * Inverse(WorldOf(reference));
    *dir = Normalize(Row(rel, 2));
    *up = Normalize(Row(rel, 1));
    return D3DRM_OK;
}

HRESULT Frame::GetTransform(D3DRMMATRIX4D matrix) const {
    if (!matrix)
        return D3DRMERR_BADVALUE;
    local_.CopyTo(matrix);
    return D3DRM_OK;
}

HRESULT Frame::Transform(D3DVECTOR* dst, const D3DVECTOR* src) const {
    if (!dst || !src)
        return D3DRMERR_BADVALUE;
    *dst = TransformPoint(World(), *src);
    return D3DRM_OK;
}

HRESULT Frame::InverseTransform(D3DVECTOR* dst, const D3DVECTOR* src) const {
    if (!dst || !src)
        return D3DRMERR_BADVALUE;
    *dst = TransformPoint(Inverse(World()), *src);
    return D3DRM_OK;
}

HRESULT Frame::SetRotation(const Frame* reference, D3DVALUE x, D3DVALUE y, D3DVALUE z,
                           D3DVALUE theta) {
    D3DVECTOR axis = TransformDirection(WorldOf(reference), {x, y, z});
    axis = TransformDirection(Linear(Inverse(WorldOf(parent_))), axis);
    if (Length(axis) == 0 && theta != 0)
        return D3DRMERR_BADVALUE;
    rotationAxis_ = Normalize(axis);
    rotationRate_ = theta;
    return D3DRM_OK;
}

HRESULT Frame::SetVelocity(const Frame* reference, D3DVALUE x, D3DVALUE y, D3DVALUE z, BOOL) {
    D3DVECTOR v = TransformDirection(WorldOf(reference), {x, y, z});
    velocity_ = TransformDirection(Linear(Inverse(WorldOf(parent_))), v);
    return D3DRM_OK;
}

HRESULT Frame::AddMoveCallback(D3DRMFRAMEMOVECALLBACK callback, void* arg) {
    if (!callback)
        return D3DRMERR_BADVALUE;
    callbacks_.push_back({callback, arg});
    return D3DRM_OK;
}

HRESULT Frame::DeleteMoveCallback(D3DRMFRAMEMOVECALLBACK callback, void* arg) {
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(),
                           [&](const Callback& c) { return c.fn == callback && c.arg == arg; });
    if (it == callbacks_.end())
        return D3DRMERR_NOTFOUND;
    callbacks_.erase(it);
    return D3DRM_OK;
}

void Frame::MoveSelf(D3DVALUE delta) {
    if (rotationRate_ != 0) {
        // Turn about the frame's own origin: the translation row stays.
        Matrix r = Matrix::Rotation(rotationAxis_, rotationRate_ * delta);
        Matrix turned = Linear(local_) * r;
        for (int i = 0; i < 3; ++i) SetRow(local_, i, Row(turned, i));
    }
    local_.m[3][0] += velocity_.x * delta;
    local_.m[3][1] += velocity_.y * delta;
    local_.m[3][2] += velocity_.z * delta;
    // A callback may add callbacks; walk by index so the loop survives a reallocation.
    for (std::size_t i = 0; i < callbacks_.size(); ++i)
        callbacks_[i].fn(this, callbacks_[i].arg, delta);
}

HRESULT Frame::Move(D3DVALUE delta) {
    MoveSelf(delta);
    // Children are held while they move so a callback that detaches one cannot free it.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        FramePtr c = children_[i];
        c->Move(delta);
    }
    return D3DRM_OK;
}

HRESULT Frame::SetMaterialMode(D3DRMMATERIALMODE mode) {
    if (mode < D3DRMMATERIAL_FROMMESH || mode > D3DRMMATERIAL_FROMFRAME)
        return D3DRMERR_BADVALUE;
    materialMode_ = mode;
    return D3DRM_OK;
}

HRESULT Frame::SetColor(D3DCOLOR color) {
    color_ = color;
    return D3DRM_OK;
}

HRESULT Frame::SetColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b) {
    return SetColor(D3DRMCreateColorRGB(r, g, b));
}

HRESULT Frame::SetSceneBackground(D3DCOLOR color) {
    background_ = color;
    return D3DRM_OK;
}

}  // namespace rm
