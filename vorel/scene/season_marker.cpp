#include "vorel/scene/season_marker.h"

#include <cmath>
#include <cstdio>

#include "vorel/scene/label_texture.h"

HRESULT AddSeasonMarker(rm::RetainedMode* d3drm, rm::Frame* ecliptic, const char* labelFormat,
                        const char* name, D3DVALUE angleDegrees,
                        const std::shared_ptr<rm::Visual>& marker, rm::TexturePtr* slot,
                        std::string* labelPath) {
    if (d3drm == nullptr || ecliptic == nullptr || labelFormat == nullptr || name == nullptr ||
        slot == nullptr)
        return D3DRMERR_BADVALUE;
    rm::FramePtr frame;
    HRESULT hr = d3drm->CreateFrame(ecliptic, &frame);
    if (FAILED(hr))
        return hr;
    const double a = angleDegrees * 3.1415926 / 180;
    frame->SetPosition(ecliptic, static_cast<D3DVALUE>(50 * std::cos(a)), 0,
                       static_cast<D3DVALUE>(50 * std::sin(a)));
    char path[256];
    std::snprintf(path, sizeof path, labelFormat, name);
    if (labelPath != nullptr)
        *labelPath = path;
    hr = LoadLabel(d3drm, path, 64, 64, true, slot);
    if (SUCCEEDED(hr))
        frame->AddVisual(*slot);
    if (marker)
        frame->AddVisual(marker);
    return hr;
}
