#include "platform/dx/rm/light.h"

#include <algorithm>
#include <cmath>

namespace rm {

HRESULT Light::SetType(D3DRMLIGHTTYPE type) {
    if (type < D3DRMLIGHT_AMBIENT || type > D3DRMLIGHT_PARALLELPOINT)
        return D3DRMERR_BADVALUE;
    type_ = type;
    return D3DRM_OK;
}

HRESULT Light::SetColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b) {
    r_ = r, g_ = g, b_ = b;
    return D3DRM_OK;
}

HRESULT Light::SetColor(D3DCOLOR c) {
    return SetColorRGB(RGBA_GETRED(c) / 255.0f, RGBA_GETGREEN(c) / 255.0f,
                       RGBA_GETBLUE(c) / 255.0f);
}

D3DCOLOR Light::GetColor() const {
    return D3DRMCreateColorRGB(r_, g_, b_);
}

HRESULT Light::SetRange(D3DVALUE range) {
    if (range < 0)
        return D3DRMERR_BADVALUE;
    range_ = range;
    return D3DRM_OK;
}

HRESULT Light::SetUmbra(D3DVALUE angle) {
    if (angle < 0)
        return D3DRMERR_BADVALUE;
    umbra_ = angle;
    Cones();
    return D3DRM_OK;
}

HRESULT Light::SetPenumbra(D3DVALUE angle) {
    if (angle < 0)
        return D3DRMERR_BADVALUE;
    penumbra_ = angle;
    Cones();
    return D3DRM_OK;
}

void Light::Cones() {
    umbraCos_ = std::cos(umbra_ / 2);
    penumbraCos_ = std::cos(std::max(penumbra_, umbra_) / 2);
}

HRESULT Light::SetConstantAttenuation(D3DVALUE v) {
    constant_ = v;
    return D3DRM_OK;
}

HRESULT Light::SetLinearAttenuation(D3DVALUE v) {
    linear_ = v;
    return D3DRM_OK;
}

HRESULT Light::SetQuadraticAttenuation(D3DVALUE v) {
    quadratic_ = v;
    return D3DRM_OK;
}

}  // namespace rm
