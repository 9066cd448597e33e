#pragma once
// A frame: a node of the scene hierarchy with its transform relative to its parent, the
// visuals and lights it carries, velocities applied by Move, and move callbacks.
#include <memory>
#include <vector>

#include "platform/dx/rm/rm_math.h"
#include "platform/dx/rm/visual.h"

namespace rm {

class Light;
class Frame;
using FramePtr = std::shared_ptr<Frame>;

using D3DRMFRAMEMOVECALLBACK = void (*)(Frame* frame, void* arg, D3DVALUE delta);

class Frame : public std::enable_shared_from_this<Frame> {
  public:
    static FramePtr Create(Frame* parent);  // parent may be null: a scene root
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Hierarchy. AddChild moves a child from its former parent, keeping its transform
    // relative to the parent it is in.
    HRESULT AddChild(const FramePtr& child);
    HRESULT DeleteChild(Frame* child);
    Frame* GetParent() const { return parent_; }
    Frame* GetScene();
    const std::vector<FramePtr>& Children() const { return children_; }

    HRESULT AddVisual(const std::shared_ptr<Visual>& visual);
    HRESULT DeleteVisual(const Visual* visual);
    const std::vector<std::shared_ptr<Visual>>& Visuals() const { return visuals_; }
    HRESULT AddLight(const std::shared_ptr<Light>& light);
    HRESULT DeleteLight(const Light* light);
    const std::vector<std::shared_ptr<Light>>& Lights() const { return lights_; }

    // Transforms; a null reference means the world.
    HRESULT AddTransform(D3DRMCOMBINETYPE combine, const D3DRMMATRIX4D matrix);
    HRESULT AddTranslation(D3DRMCOMBINETYPE combine, D3DVALUE x, D3DVALUE y, D3DVALUE z);
    HRESULT AddScale(D3DRMCOMBINETYPE combine, D3DVALUE sx, D3DVALUE sy, D3DVALUE sz);
    HRESULT AddRotation(D3DRMCOMBINETYPE combine, D3DVALUE x, D3DVALUE y, D3DVALUE z,
                        D3DVALUE theta);
    HRESULT SetPosition(const Frame* reference, D3DVALUE x, D3DVALUE y, D3DVALUE z);
    HRESULT GetPosition(const Frame* reference, D3DVECTOR* position) const;
    HRESULT SetOrientation(const Frame* reference, D3DVALUE dx, D3DVALUE dy, D3DVALUE dz,
                           D3DVALUE ux, D3DVALUE uy, D3DVALUE uz);
    HRESULT GetOrientation(const Frame* reference, D3DVECTOR* dir, D3DVECTOR* up) const;
    HRESULT GetTransform(D3DRMMATRIX4D matrix) const;                      // relative to the parent
    HRESULT Transform(D3DVECTOR* dst, const D3DVECTOR* src) const;         // local to world
    HRESULT InverseTransform(D3DVECTOR* dst, const D3DVECTOR* src) const;  // world to local

    // Motion applied by Move: rotation per time unit about an axis of the reference
    // frame, turning the frame about its own origin, and a velocity in reference units.
    HRESULT SetRotation(const Frame* reference, D3DVALUE x, D3DVALUE y, D3DVALUE z, D3DVALUE theta);
    HRESULT SetVelocity(const Frame* reference, D3DVALUE x, D3DVALUE y, D3DVALUE z,
                        BOOL withRotation);
    HRESULT AddMoveCallback(D3DRMFRAMEMOVECALLBACK callback, void* arg);
    // The flags of the later interface (ordering against the frame's own motion) are
    // accepted; callbacks always run after the frame has applied its velocities.
    HRESULT AddMoveCallback(D3DRMFRAMEMOVECALLBACK callback, void* arg, DWORD flags) {
        (void)flags;
        return AddMoveCallback(callback, arg);
    }
    HRESULT DeleteMoveCallback(D3DRMFRAMEMOVECALLBACK callback, void* arg);
    HRESULT Move(D3DVALUE delta);  // this frame and every descendant

    HRESULT SetMaterialMode(D3DRMMATERIALMODE mode);
    D3DRMMATERIALMODE GetMaterialMode() const { return materialMode_; }
    HRESULT SetColor(D3DCOLOR color);
    HRESULT SetColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b);
    D3DCOLOR GetColor() const { return color_; }
    HRESULT SetSceneBackground(D3DCOLOR color);
    D3DCOLOR GetSceneBackground() const { return background_; }

    const Matrix& Local() const { return local_; }
    Matrix World() const;

  private:
    Frame() = default;
    void MoveSelf(D3DVALUE delta);

    Frame* parent_ = nullptr;
    std::vector<FramePtr> children_;
    std::vector<std::shared_ptr<Visual>> visuals_;
    std::vector<std::shared_ptr<Light>> lights_;
    Matrix local_;
    D3DVECTOR rotationAxis_{0, 0, 1};  // in the parent's axes
    float rotationRate_ = 0;
    D3DVECTOR velocity_{};  // in the parent's axes
    struct Callback {
        D3DRMFRAMEMOVECALLBACK fn;
        void* arg;
    };
    std::vector<Callback> callbacks_;
    D3DRMMATERIALMODE materialMode_ = D3DRMMATERIAL_FROMPARENT;
    D3DCOLOR color_ = 0xFFFFFFFF;
    D3DCOLOR background_ = 0xFF000000;
};

}  // namespace rm
