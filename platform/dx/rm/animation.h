#pragma once
// Key-framed animations of one frame (position, scale and rotation keys) and sets of them
// driven by one time value.
#include <memory>
#include <vector>

#include "platform/dx/rm/frame.h"

namespace rm {

class Animation {
  public:
    static std::shared_ptr<Animation> Create() { return std::make_shared<Animation>(); }

    HRESULT SetOptions(D3DRMANIMATIONOPTIONS options);
    D3DRMANIMATIONOPTIONS GetOptions() const { return options_; }
    HRESULT AddPositionKey(D3DVALUE time, D3DVALUE x, D3DVALUE y, D3DVALUE z);
    HRESULT AddScaleKey(D3DVALUE time, D3DVALUE x, D3DVALUE y, D3DVALUE z);
    HRESULT AddRotateKey(D3DVALUE time, const D3DRMQUATERNION* q);
    HRESULT DeleteKey(D3DVALUE time);
    // The animated frame is held weakly: an animation does not keep a released frame alive.
    HRESULT SetFrame(const FramePtr& frame);
    HRESULT SetTime(D3DVALUE time);

    // Values at a time (after wrapping or clamping); false when there are no such keys.
    bool PositionAt(D3DVALUE time, D3DVECTOR* out) const;
    bool ScaleAt(D3DVALUE time, D3DVECTOR* out) const;
    bool RotationAt(D3DVALUE time, D3DRMQUATERNION* out) const;

  private:
    template <class T>
    struct Key {
        D3DVALUE time;
        T value;
    };
    template <class T>
    static void Insert(std::vector<Key<T>>& keys, D3DVALUE time, const T& value);
    template <class T, class Mix>
    bool Sample(const std::vector<Key<T>>& keys, D3DVALUE time, T* out, Mix mix) const;
    D3DVALUE Wrapped(D3DVALUE time) const;

    D3DRMANIMATIONOPTIONS options_ =
        D3DRMANIMATION_CLOSED | D3DRMANIMATION_LINEARPOSITION | D3DRMANIMATION_POSITION;
    std::vector<Key<D3DVECTOR>> position_, scale_;
    std::vector<Key<D3DRMQUATERNION>> rotation_;
    std::weak_ptr<Frame> frame_;
};

using AnimationPtr = std::shared_ptr<Animation>;

class AnimationSet {
  public:
    static std::shared_ptr<AnimationSet> Create() { return std::make_shared<AnimationSet>(); }
    HRESULT AddAnimation(const AnimationPtr& animation);
    HRESULT DeleteAnimation(const Animation* animation);
    HRESULT SetTime(D3DVALUE time);

  private:
    std::vector<AnimationPtr> animations_;
};

using AnimationSetPtr = std::shared_ptr<AnimationSet>;

}  // namespace rm
