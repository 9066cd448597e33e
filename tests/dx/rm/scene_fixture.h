#pragma once
// A small scene on an offscreen target: a root frame, a camera at (0, 0, -10) looking
// along +z, a viewport over the whole target, orthographic unless a test says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/dx/rm/retained_mode.h"
#include "tests/dx/rm/offscreen_target.h"
#include "tests/support/gl_required.h"

namespace rm_test {

using rm::operator+;
using rm::operator-;
using rm::operator*;

inline int Red(std::uint32_t p) {
    return (p >> 16) & 0xFF;
}
inline int Green(std::uint32_t p) {
    return (p >> 8) & 0xFF;
}
inline int Blue(std::uint32_t p) {
    return p & 0xFF;
}
inline int Luma(std::uint32_t p) {
    return Red(p) + Green(p) + Blue(p);
}

// A sphere of radius r with outward normals, faces clockwise seen from outside.
inline rm::MeshBuilderPtr SphereBuilder(float r, int rings = 16, int segments = 24) {
    std::vector<D3DVECTOR> v, n;
    const float pi = 3.14159265f;
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j <= segments; ++j) {
            float th = pi * i / rings, ph = 2 * pi * j / segments;
            D3DVECTOR d{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            n.push_back(d);
            v.push_back(d * r);
        }
    std::vector<DWORD> faces;
    auto id = [&](int i, int j) { return static_cast<DWORD>(i * (segments + 1) + j); };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            DWORD q[4] = {id(i, j), id(i, j + 1), id(i + 1, j + 1), id(i + 1, j)};
            D3DVECTOR a = v[q[0]], b = v[q[1]], c = v[q[2]];
            if (i == 0)
                b = v[q[2]], c = v[q[3]];  // the pole corner repeats one point
            D3DVECTOR mid = (a + b + c) * (1.0f / 3);
            if (rm::Dot(rm::Cross(b - a, c - a), mid) < 0)
                std::swap(q[1], q[3]);
            faces.push_back(4);
            for (DWORD k : q) faces.insert(faces.end(), {k, k});
        }
    faces.push_back(0);
    auto mb = rm::MeshBuilder::Create();
    mb->AddFaces(static_cast<DWORD>(v.size()), v.data(), static_cast<DWORD>(n.size()), n.data(),
                 faces.data());
    return mb;
}

// A square of half-size h in the plane z = 0 of its frame, facing -z (the camera).
inline rm::MeshBuilderPtr SquareBuilder(float h) {
    D3DVECTOR v[4] = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
    D3DVECTOR n[1] = {{0, 0, -1}};
    DWORD faces[] = {4, 0, 0, 1, 0, 2, 0, 3, 0, 0};
    auto mb = rm::MeshBuilder::Create();
    mb->AddFaces(4, v, 1, n, faces);
    return mb;
}

// The same square cut into n x n quads, so per-vertex light has vertices to land on.
inline rm::MeshBuilderPtr GridBuilder(float h, int n) {
    std::vector<D3DVECTOR> v;
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c) v.push_back({-h + 2 * h * c / n, h - 2 * h * r / n, 0});
    D3DVECTOR normal{0, 0, -1};
    std::vector<DWORD> faces;
    auto id = [&](int r, int c) { return static_cast<DWORD>(r * (n + 1) + c); };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            faces.insert(faces.end(),
                         {4, id(r, c), 0, id(r, c + 1), 0, id(r + 1, c + 1), 0, id(r + 1, c), 0});
    faces.push_back(0);
    auto mb = rm::MeshBuilder::Create();
    mb->AddFaces(static_cast<DWORD>(v.size()), v.data(), 1, &normal, faces.data());
    return mb;
}

class SceneTest : public ::testing::Test {
  protected:
    void SetUpScene(int width, int height) {
        TESSARY_REQUIRE_GL();
        target = OffscreenTarget::Create(width, height);
        ASSERT_TRUE(target) << "the off-screen framebuffer is incomplete";
        ASSERT_EQ(rm::RetainedMode::Create(&d3drm), D3DRM_OK);
        ASSERT_EQ(d3drm->CreateDevice(target, &device), D3DRM_OK);
        ASSERT_EQ(d3drm->CreateFrame(nullptr, &scene), D3DRM_OK);
        ASSERT_EQ(d3drm->CreateFrame(scene, &camera), D3DRM_OK);
        camera->SetPosition(scene.get(), 0, 0, -10);
        ASSERT_EQ(d3drm->CreateViewport(device, camera, 0, 0, width, height, &viewport), D3DRM_OK);
        viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
        viewport->SetPlane(-5, 5, -5, 5);
        viewport->SetBack(100);
    }
    void SetUp() override { SetUpScene(200, 100); }

    rm::FramePtr Child(float x, float y, float z) {
        rm::FramePtr f;
        d3drm->CreateFrame(scene, &f);
        f->SetPosition(scene.get(), x, y, z);
        return f;
    }

    void Draw(bool clear = true) {
        if (clear) {
            ASSERT_EQ(viewport->Clear(), D3DRM_OK);
        }
        ASSERT_EQ(viewport->Render(scene), D3DRM_OK);
        ASSERT_EQ(device->Update(), D3DRM_OK);
        target->ReadBack();
    }

    // Where a world point lands, in pixels.
    void Project(D3DVECTOR p, float* x, float* y) {
        D3DRMVECTOR4D s;
        ASSERT_EQ(viewport->Transform(&s, &p), D3DRM_OK);
        *x = s.x / s.w;
        *y = s.y / s.w;
    }

    void Save(const std::string& name) {
        target->SavePng(std::string(TESSARY_BUILD_DIR) + "/tests/" + name + ".png");
    }

    std::shared_ptr<OffscreenTarget> target;
    rm::RetainedModePtr d3drm;
    rm::DevicePtr device;
    rm::FramePtr scene, camera;
    rm::ViewportPtr viewport;
};

}  // namespace rm_test
