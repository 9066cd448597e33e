#include "vorel/planisphere/horizon.h"

#include <cmath>

#include "vorel/scene/rod.h"

namespace {
constexpr float kPi = 3.1415926f;
constexpr float kDegree = 0.017453292f;
constexpr float kRodRadius = 0.4f;
constexpr float kWindowDistance = 29;

bool Ok(HRESULT hr) {
    return SUCCEEDED(hr);
}

// A decal shown at a point of a frame, in a child frame of its own.
HRESULT AddDecalAt(rm::RetainedMode* engine, const rm::FramePtr& parent,
                   const rm::TexturePtr& decal, D3DVECTOR at) {
    if (!decal)
        return D3DRM_OK;
    rm::FramePtr tip;
    HRESULT hr = engine->CreateFrame(parent, &tip);
    if (Ok(hr))
        hr = tip->SetPosition(parent.get(), at.x, at.y, at.z);
    if (Ok(hr))
        hr = tip->AddVisual(decal);
    return hr;
}

HRESULT AddMesh(const rm::MeshBuilderPtr& builder, D3DCOLOR color, const rm::FramePtr& frame) {
    rm::MeshPtr mesh;
    HRESULT hr = builder->SetColor(color);
    if (Ok(hr))
        hr = builder->CreateMesh(&mesh);
    if (Ok(hr))
        hr = frame->AddVisual(mesh);
    return hr;
}

HRESULT BuildDisc(rm::RetainedMode* engine, const rm::FramePtr& frame) {
    // 25 rim points, the last on the first, and the centre; every triangle faces up.
    D3DVECTOR vertices[26];
    for (int k = 0; k <= 24; ++k) {
        const float a = k * 15 * kPi / 180;
        vertices[k] = {50 * std::cos(a), 0, 50 * std::sin(a)};
    }
    vertices[25] = {0, 0, 0};
    const D3DVECTOR up{0, 1, 0};
    DWORD faces[24 * 7 + 1];
    DWORD* f = faces;
    for (DWORD k = 0; k < 24; ++k) {
        *f++ = 3;
        *f++ = 25, *f++ = 0;
        *f++ = k + 1, *f++ = 0;
        *f++ = k, *f++ = 0;
    }
    *f = 0;
    rm::MeshBuilderPtr builder;
    HRESULT hr = engine->CreateMeshBuilder(&builder);
    if (Ok(hr))
        hr = builder->AddFaces(26, vertices, 1, &up, faces);
    return Ok(hr) ? AddMesh(builder, D3DRGBA_PACK(255, 127, 51, 25), frame) : hr;
}

HRESULT BuildPointers(rm::RetainedMode* engine, const HorizonFrames& frames,
                      const HorizonDecals& decals) {
    rm::MeshBuilderPtr rods;
    HRESULT hr = engine->CreateMeshBuilder(&rods);
    if (Ok(hr))
        hr = AddRod(rods.get(), kRodRadius, {0, 0, 0}, {0, 0, 50}, true);
    if (Ok(hr))
        hr = AddRod(rods.get(), kRodRadius, {0, 0, 0}, {0, 50, 0}, true);
    if (Ok(hr))
        hr = AddMesh(rods, D3DRGBA_PACK(255, 204, 0, 153), frames.horizon);
    if (Ok(hr))
        hr = AddDecalAt(engine, frames.horizon, decals.north, {0, 0, 50});
    if (Ok(hr))
        hr = AddDecalAt(engine, frames.horizon, decals.zenith, {0, 50, 0});
    return hr;
}

HRESULT BuildViewRod(rm::RetainedMode* engine, const HorizonFrames& frames,
                     const HorizonDecals& decals) {
    rm::MeshBuilderPtr rod;
    HRESULT hr = engine->CreateMeshBuilder(&rod);
    if (Ok(hr))
        hr = AddRod(rod.get(), kRodRadius, {0, 0, 0}, {0, 0, 50}, true);
    if (Ok(hr))
        hr = AddMesh(rod, D3DRGBA_PACK(255, 0, 0, 229), frames.view);
    if (Ok(hr))
        hr = AddDecalAt(engine, frames.view, decals.lineOfSight, {0, 0, 50});
    return hr;
}

// A square at distance 29 seen from both sides; its lower quarter has a colour of its own,
// so the viewer always knows which edge of the view is down.
HRESULT BuildViewWindow(rm::RetainedMode* engine, const rm::FramePtr& frame) {
    const float d = kWindowDistance;
    const D3DVECTOR vertices[5] = {{0, 0, d}, {d, d, d}, {-d, d, d}, {-d, -d, d}, {d, -d, d}};
    const D3DVECTOR normals[2] = {{0, 0, 1}, {0, 0, -1}};
    // centre 0, upper right 1, upper left 2, lower left 3, lower right 4. Polygons are fans
    // round their first corner, so the back face starts at the same corner as the front
    // (a fan from the lower right would cover the lower quarter too).
    const DWORD upper[] = {5, 1, 0, 2, 0, 3, 0, 0, 0, 4, 0,  //
                           5, 1, 1, 4, 1, 0, 1, 3, 1, 2, 1,  //
                           0};
    const DWORD lower[] = {3, 3, 0, 4, 0, 0, 0,  //
                           3, 0, 1, 4, 1, 3, 1,  //
                           0};
    rm::MeshBuilderPtr body, mark;
    HRESULT hr = engine->CreateMeshBuilder(&body);
    if (Ok(hr))
        hr = body->AddFaces(5, vertices, 2, normals, upper);
    if (Ok(hr))
        hr = AddMesh(body, D3DRGBA_PACK(255, 51, 102, 229), frame);
    if (Ok(hr))
        hr = engine->CreateMeshBuilder(&mark);
    if (Ok(hr))
        hr = mark->AddFaces(5, vertices, 2, normals, lower);
    if (Ok(hr))
        hr = AddMesh(mark, D3DRGBA_PACK(255, 51, 153, 0), frame);
    return hr;
}

// The window's corner direction (a, a, b) for a field of view: a / b is tan(field).
void CornerOf(int fieldOfViewDegrees, float* a, float* b) {
    const float t = std::tan(fieldOfViewDegrees * kPi / 180);
    *a = t / std::sqrt(2 * t * t + 1);
    *b = std::sqrt(1 - 2 * *a * *a);
}
}  // namespace

HRESULT BuildHorizon(rm::RetainedMode* engine, const HorizonFrames& frames,
                     const HorizonDecals& decals) {
    if (engine == nullptr || !frames.horizon || !frames.view || !frames.window)
        return D3DRMERR_BADVALUE;
    HRESULT hr = BuildDisc(engine, frames.horizon);
    if (Ok(hr))
        hr = BuildPointers(engine, frames, decals);
    if (Ok(hr))
        hr = BuildViewRod(engine, frames, decals);
    if (Ok(hr))
        hr = BuildViewWindow(engine, frames.window);
    return hr;
}

float WindowScaleAcross(int fieldOfViewDegrees) {
    static const float a0 = [] {
        float a, b;
        CornerOf(45, &a, &b);
        return a;
    }();
    float a, b;
    CornerOf(fieldOfViewDegrees, &a, &b);
    return a / a0;
}

float WindowScaleAlong(int fieldOfViewDegrees) {
    static const float b0 = [] {
        float a, b;
        CornerOf(45, &a, &b);
        return b;
    }();
    float a, b;
    CornerOf(fieldOfViewDegrees, &a, &b);
    return b / b0;
}

void OrientView(const HorizonFrames& frames, const Steering& steering) {
    if (!frames.view || !frames.window)
        return;
    frames.view->AddRotation(D3DRMCOMBINE_REPLACE, 1, 0, 0, -steering.elevation * kDegree);
    frames.view->AddRotation(D3DRMCOMBINE_AFTER, 0, 1, 0, steering.azimuth * kDegree);
    const float across = WindowScaleAcross(steering.fieldOfView);
    frames.window->AddScale(D3DRMCOMBINE_REPLACE, across, across,
                            WindowScaleAlong(steering.fieldOfView));
}
