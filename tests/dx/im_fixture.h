#pragma once
// The shared 80 x 60 device fixture with the vertices, squares and lights the
// immediate-mode tests draw with.
#include "platform/dx/d3d.h"
#include "tests/support/im_device_fixture.h"

namespace dxtest {

using testsupport::Translation;

inline D3DVERTEX V(float x, float y, float z, float nx = 0, float ny = 0, float nz = -1) {
    D3DVERTEX v;
    v.x = x, v.y = y, v.z = z, v.nx = nx, v.ny = ny, v.nz = nz;
    return v;
}

// A square strip of half-size h at (x, y, z), clockwise on screen, facing -z.
inline void Square(D3DVERTEX out[4], float x, float y, float z, float h, float nx = 0, float ny = 0,
                   float nz = -1) {
    out[0] = V(x - h, y + h, z, nx, ny, nz);
    out[1] = V(x + h, y + h, z, nx, ny, nz);
    out[2] = V(x - h, y - h, z, nx, ny, nz);
    out[3] = V(x + h, y - h, z, nx, ny, nz);
}

// An active white directional light travelling along direction.
inline D3DLIGHT2 Directional(D3DVECTOR direction) {
    D3DLIGHT2 light;
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvColor = {1, 1, 1, 0};
    light.dvDirection = direction;
    light.dwFlags = D3DLIGHT_ACTIVE;
    return light;
}

class ImFixture : public testsupport::ImDeviceFixture<80, 60> {
  protected:
    void Strip(const D3DVERTEX* v, DWORD n, D3DPRIMITIVETYPE type = D3DPT_TRIANGLESTRIP) {
        ASSERT_EQ(device->DrawPrimitive(type, D3DVT_VERTEX, v, n, 0), D3D_OK);
    }
};

}  // namespace dxtest
