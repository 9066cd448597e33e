#include "platform/dx/rm/animation.h"

#include <algorithm>
#include <cmath>

namespace rm {

HRESULT Animation::SetOptions(D3DRMANIMATIONOPTIONS options) {
    const DWORD known = D3DRMANIMATION_OPEN | D3DRMANIMATION_CLOSED |
                        D3DRMANIMATION_LINEARPOSITION | D3DRMANIMATION_SPLINEPOSITION |
                        D3DRMANIMATION_SCALEANDROTATION | D3DRMANIMATION_POSITION;
    if ((options & ~known) ||
        ((options & D3DRMANIMATION_OPEN) && (options & D3DRMANIMATION_CLOSED)))
        return D3DRMERR_BADVALUE;
    options_ = options;
    return D3DRM_OK;
}

template <class T>
void Animation::Insert(std::vector<Key<T>>& keys, D3DVALUE time, const T& value) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](D3DVALUE t, const Key<T>& k) { return t < k.time; });
    keys.insert(it, Key<T>{time, value});
}

HRESULT Animation::AddPositionKey(D3DVALUE time, D3DVALUE x, D3DVALUE y, D3DVALUE z) {
    if (!std::isfinite(time))
        return D3DRMERR_BADVALUE;
    Insert(position_, time, D3DVECTOR{x, y, z});
    return D3DRM_OK;
}

HRESULT Animation::AddScaleKey(D3DVALUE time, D3DVALUE x, D3DVALUE y, D3DVALUE z) {
    if (!std::isfinite(time))
        return D3DRMERR_BADVALUE;
    Insert(scale_, time, D3DVECTOR{x, y, z});
    return D3DRM_OK;
}

HRESULT Animation::AddRotateKey(D3DVALUE time, const D3DRMQUATERNION* q) {
    if (!q || !std::isfinite(time))
        return D3DRMERR_BADVALUE;
    Insert(rotation_, time, *q);
    return D3DRM_OK;
}

HRESULT Animation::DeleteKey(D3DVALUE time) {
    bool found = false;
    auto drop = [&](auto& keys) {
        auto before = keys.size();
        std::erase_if(keys, [&](const auto& k) { return k.time == time; });
        found |= keys.size() != before;
    };
    drop(position_);
    drop(scale_);
    drop(rotation_);
    return found ? D3DRM_OK : D3DRMERR_NOTFOUND;
}

HRESULT Animation::SetFrame(const FramePtr& frame) {
    frame_ = frame;
    return D3DRM_OK;
}

D3DVALUE Animation::Wrapped(D3DVALUE time) const {
    if (!(options_ & D3DRMANIMATION_CLOSED))
        return time;
    // A closed animation repeats over the span of all its keys.
    D3DVALUE first = 0, last = 0;
    bool any = false;
    auto span = [&](const auto& keys) {
        if (keys.empty())
            return;
        first = any ? std::min(first, keys.front().time) : keys.front().time;
        last = any ? std::max(last, keys.back().time) : keys.back().time;
        any = true;
    };
    span(position_);
    span(scale_);
    span(rotation_);
    D3DVALUE period = last - first;
    if (!any || !(period > 0))
        return time;
    double t = std::fmod(static_cast<double>(time) - first, static_cast<double>(period));
    if (t < 0)
        t += period;
    return static_cast<D3DVALUE>(first + t);
}

template <class T, class Mix>
bool Animation::Sample(const std::vector<Key<T>>& keys, D3DVALUE time, T* out, Mix mix) const {
    if (keys.empty())
        return false;
    if (time <= keys.front().time) {
        *out = keys.front().value;
        return true;
    }
    if (time >= keys.back().time) {
        *out = keys.back().value;
        return true;
    }
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](D3DVALUE t, const Key<T>& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (time - lo->time) / span : 0;
    *out = mix(lo->value, hi->value, f);
    return true;
}

bool Animation::PositionAt(D3DVALUE time, D3DVECTOR* out) const {
    // Spline keys are drawn through their points as straight segments too.
    return Sample(position_, Wrapped(time), out,
                  [](D3DVECTOR a, D3DVECTOR b, float f) { return Lerp(a, b, f); });
}

bool Animation::ScaleAt(D3DVALUE time, D3DVECTOR* out) const {
    return Sample(scale_, Wrapped(time), out,
                  [](D3DVECTOR a, D3DVECTOR b, float f) { return Lerp(a, b, f); });
}

bool Animation::RotationAt(D3DVALUE time, D3DRMQUATERNION* out) const {
    return Sample(
        rotation_, Wrapped(time), out,
        [](const D3DRMQUATERNION& a, const D3DRMQUATERNION& b, float f) { return Slerp(a, b, f); });
}

HRESULT Animation::SetTime(D3DVALUE time) {
    if (!std::isfinite(time))
        return D3DRMERR_BADVALUE;  // would put the frame nowhere
    FramePtr frame = frame_.lock();
    if (!frame)
        return D3DRM_OK;  // nothing bound yet: the time is simply not shown
    if (options_ & D3DRMANIMATION_SCALEANDROTATION) {
        D3DVECTOR s{1, 1, 1};
        D3DRMQUATERNION q;
        bool hasScale = ScaleAt(time, &s), hasRotation = RotationAt(time, &q);
        if (hasScale || hasRotation) {
            Matrix m = Matrix::Scaling(s.x, s.y, s.z) * Matrix::FromQuaternion(q);
            const Matrix& present = frame->Local();
            m.m[3][0] = present.m[3][0];
            m.m[3][1] = present.m[3][1];
            m.m[3][2] = present.m[3][2];
            D3DRMMATRIX4D raw;
            m.CopyTo(raw);
            frame->AddTransform(D3DRMCOMBINE_REPLACE, raw);
        }
    }
    if (options_ & D3DRMANIMATION_POSITION) {
        D3DVECTOR p;
        if (PositionAt(time, &p))
            frame->SetPosition(frame->GetParent(), p.x, p.y, p.z);
    }
    return D3DRM_OK;
}

HRESULT AnimationSet::AddAnimation(const AnimationPtr& animation) {
    if (!animation)
        return D3DRMERR_BADOBJECT;
    animations_.push_back(animation);
    return D3DRM_OK;
}

HRESULT AnimationSet::DeleteAnimation(const Animation* animation) {
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const auto& a) { return a.get() == animation; });
    if (it == animations_.end())
        return D3DRMERR_NOTFOUND;
    animations_.erase(it);
    return D3DRM_OK;
}

HRESULT AnimationSet::SetTime(D3DVALUE time) {
    if (!std::isfinite(time))
        return D3DRMERR_BADVALUE;
    for (auto& a : animations_) a->SetTime(time);
    return D3DRM_OK;
}

}  // namespace rm
