#pragma once
// A light placed by the frames that carry it: ambient, directional (along the frame's +z),
// point (at the frame's origin) or spot (both, with umbra and penumbra cone angles).
#include <memory>

#include "platform/dx/rm/rm_types.h"

namespace rm {

class Light {
  public:
    Light(D3DRMLIGHTTYPE type, D3DVALUE r, D3DVALUE g, D3DVALUE b)
        : type_(type), r_(r), g_(g), b_(b) {}

    HRESULT SetType(D3DRMLIGHTTYPE type);
    D3DRMLIGHTTYPE GetType() const { return type_; }
    HRESULT SetColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b);
    HRESULT SetColor(D3DCOLOR color);
    D3DCOLOR GetColor() const;
    D3DVALUE Red() const { return r_; }
    D3DVALUE Green() const { return g_; }
    D3DVALUE Blue() const { return b_; }
    HRESULT SetRange(D3DVALUE range);
    D3DVALUE GetRange() const { return range_; }
    // Full cone angles in radians: full light inside the umbra, none outside the penumbra.
    HRESULT SetUmbra(D3DVALUE angle);
    D3DVALUE GetUmbra() const { return umbra_; }
    HRESULT SetPenumbra(D3DVALUE angle);
    D3DVALUE GetPenumbra() const { return penumbra_; }
    // Cosines of the half cones, kept so drawing needs no trigonometry.
    D3DVALUE UmbraCos() const { return umbraCos_; }
    D3DVALUE PenumbraCos() const { return penumbraCos_; }
    HRESULT SetConstantAttenuation(D3DVALUE v);
    HRESULT SetLinearAttenuation(D3DVALUE v);
    HRESULT SetQuadraticAttenuation(D3DVALUE v);
    D3DVALUE GetConstantAttenuation() const { return constant_; }
    D3DVALUE GetLinearAttenuation() const { return linear_; }
    D3DVALUE GetQuadraticAttenuation() const { return quadratic_; }

  private:
    D3DRMLIGHTTYPE type_;
    D3DVALUE r_, g_, b_;
    D3DVALUE range_ = 256;
    D3DVALUE umbra_ = 0.4f;
    D3DVALUE penumbra_ = 0.8f;
    D3DVALUE umbraCos_ = 0.98006658f, penumbraCos_ = 0.92106099f;
    void Cones();
    D3DVALUE constant_ = 1, linear_ = 0, quadratic_ = 0;
};

using LightPtr = std::shared_ptr<Light>;

}  // namespace rm
