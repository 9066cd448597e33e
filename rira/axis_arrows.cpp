#include "rira/axis_arrows.h"

#include <cmath>

#include "platform/dx/rm/rm_math.h"
#include "vorel/scene/rod.h"

using rm::operator+;
using rm::operator-;
using rm::operator*;

HRESULT AddCone(rm::MeshBuilder* builder, D3DVALUE radius, D3DVECTOR base, D3DVECTOR tip) {
    if (builder == nullptr)
        return D3DRMERR_BADVALUE;
    const D3DVECTOR d = tip - base;
    const D3DVECTOR seed = d.y * d.y <= d.x * d.x ? D3DVECTOR{0, 1, 0} : D3DVECTOR{1, 0, 0};
    const D3DVECTOR a = rm::Normalize(rm::Cross(d, seed)) * radius;
    const D3DVECTOR b = rm::Normalize(rm::Cross(a, d)) * radius;
    // Eight rim points, the tip and the base centre.
    D3DVECTOR vertices[10];
    const float step = 2 * 3.1415926f / 8;
    for (int i = 0; i < 8; ++i)
        vertices[i] = base + a * std::cos(step * i) + b * std::sin(step * i);
    vertices[8] = tip;
    vertices[9] = base;
    // Sides wound so their outward side faces out, then the base seen from below.
    DWORD faces[8 * 4 + 8 * 4 + 1];
    DWORD* f = faces;
    for (DWORD i = 0; i < 8; ++i) {
        const DWORD j = (i + 1) % 8;
        *f++ = 3, *f++ = i, *f++ = 8, *f++ = j;
    }
    for (DWORD i = 0; i < 8; ++i) {
        const DWORD j = (i + 1) % 8;
        *f++ = 3, *f++ = j, *f++ = 9, *f++ = i;
    }
    *f = 0;
    return builder->AddFaces(10, vertices, 0, nullptr, faces);
}

rm::MeshBuilderPtr MakeAxisArrows(float s) {
    const float length = 0.6f * std::sqrt(s);
    const float width = 2.3f * s + 0.05f;
    auto arrow = [&](rm::MeshBuilder* builder, D3DVECTOR along) {
        AddRod(builder, width / 8, {0, 0, 0}, along * length, false);
        AddCone(builder, width / 4, along * length, along * (length + width));
    };
    rm::MeshBuilderPtr axis = rm::MeshBuilder::Create();
    arrow(axis.get(), {1, 0, 0});
    axis->SetColorRGB(1, 0, 0);
    rm::MeshBuilderPtr spin = rm::MeshBuilder::Create();
    arrow(spin.get(), {0, 1, 0});
    spin->SetColorRGB(0, 1, 0);
    axis->AddMeshBuilder(spin.get());
    return axis;
}
