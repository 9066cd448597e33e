#pragma once
// An immediate-mode light and the descriptor it was last given. Every setter updates the
// descriptor and sends the whole of it to the light.
#include "platform/dx/d3d.h"

class CWorldLight {
  public:
    CWorldLight();
    ~CWorldLight();
    CWorldLight(const CWorldLight&) = delete;
    CWorldLight& operator=(const CWorldLight&) = delete;

    // A new light on `d3d` (releasing the old one) with the current descriptor. On
    // failure the program is asked to quit and the light stays null.
    void Create();
    void Release();

    void SetPosition(const D3DVECTOR& position);
    void SetDirection(const D3DVECTOR& direction);
    void SetColor(D3DCOLOR color);  // packed ARGB; alpha is not used
    // 1 point, 2 spot, 3 directional, 4 parallel point; anything else keeps the type.
    void SetType(int type);
    void SetAttenuation(float constant, float linear, float quadratic);
    void SetRange(float range);
    d3d::Light* GetLight() const { return light; }

    D3DLIGHT2 descriptor;
    d3d::Light* light = nullptr;   // owned
    d3d::Direct3D* d3d = nullptr;  // not owned: the world's

  private:
    void Send();
};
