#include "vorel/scene/rod.h"

#include <cmath>

namespace {
D3DVECTOR Cross(D3DVECTOR a, D3DVECTOR b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
D3DVECTOR Scaled(D3DVECTOR v, float k) {
    return {v.x * k, v.y * k, v.z * k};
}
D3DVECTOR Sum(D3DVECTOR a, D3DVECTOR b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
D3DVECTOR Normalised(D3DVECTOR v) {
    float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? Scaled(v, 1 / n) : v;
}
}  // namespace

HRESULT AddRod(rm::MeshBuilder* builder, D3DVALUE radius, D3DVECTOR from, D3DVECTOR to,
               bool capped) {
    if (builder == nullptr)
        return D3DRMERR_BADVALUE;
    const D3DVECTOR d{to.x - from.x, to.y - from.y, to.z - from.z};
    // A seed across the rod's steeper direction, so the cross product never vanishes.
    const D3DVECTOR seed = d.y * d.y <= d.x * d.x ? D3DVECTOR{0, 1, 0} : D3DVECTOR{1, 0, 0};
    D3DVECTOR a = Cross(d, seed);
    D3DVECTOR b = Cross(a, d);
    a = Scaled(Normalised(a), radius);
    b = Scaled(Normalised(b), radius);
    // tan 22.5 degrees: the octagon's half side over its inner radius.
    const float t = std::sqrt(2.0f) / (2 * (std::sqrt(2.0f) / 2 + 1));
    const D3DVECTOR offsets[8] = {
        Sum(b, Scaled(a, t)),
        Sum(a, Scaled(b, t)),
        Sum(a, Scaled(b, -t)),
        Sum(Scaled(b, -1), Scaled(a, t)),
        Sum(Scaled(b, -1), Scaled(a, -t)),
        Sum(Scaled(a, -1), Scaled(b, -t)),
        Sum(Scaled(a, -1), Scaled(b, t)),
        Sum(b, Scaled(a, -t)),
    };
    D3DVECTOR vertices[16], normals[8];
    for (int i = 0; i < 8; ++i) {
        normals[i] = Normalised(offsets[i]);
        vertices[i] = Sum(from, offsets[i]);
        vertices[8 + i] = Sum(to, offsets[i]);
    }
    // Eight sides of (vertex, normal) pairs, two optional caps, then the closing 0.
    DWORD faces[8 * 9 + 2 * 17 + 1];
    DWORD* f = faces;
    for (DWORD i = 0; i < 8; ++i) {
        const DWORD j = (i + 1) % 8;
        *f++ = 4;
        *f++ = i, *f++ = i;
        *f++ = j, *f++ = j;
        *f++ = 8 + j, *f++ = j;
        *f++ = 8 + i, *f++ = i;
    }
    if (capped) {
        *f++ = 8;
        for (int i = 7; i >= 0; --i) *f++ = static_cast<DWORD>(i), *f++ = static_cast<DWORD>(i);
        *f++ = 8;
        for (DWORD i = 0; i < 8; ++i) *f++ = 8 + i, *f++ = i;
    }
    *f = 0;
    return builder->AddFaces(16, vertices, 8, normals, faces);
}
