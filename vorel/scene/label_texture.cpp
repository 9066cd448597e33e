#include "vorel/scene/label_texture.h"

HRESULT LoadLabel(rm::RetainedMode* d3drm, const char* path, LONG originX, LONG originY,
                  bool scaled, rm::TexturePtr* out) {
    if (d3drm == nullptr || path == nullptr || out == nullptr)
        return D3DRMERR_BADVALUE;
    out->reset();
    rm::TexturePtr texture;
    const HRESULT hr = d3drm->LoadTexture(path, &texture);
    if (FAILED(hr) || !texture)
        return FAILED(hr) ? hr : D3DRMERR_BADFILE;
    texture->SetDecalOrigin(originX, originY);
    texture->SetDecalTransparency(TRUE);
    texture->SetDecalScale(scaled ? TRUE : FALSE);
    *out = std::move(texture);
    return D3DRM_OK;
}
