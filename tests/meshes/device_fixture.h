#pragma once
// An immediate-mode device on an off-screen 3D surface with a z-buffer, set up the way
// the rendering framework does it, with identity view and projection: a world point
// (x, y) lands at clip (x, y), x in [-1, 1] across the width. Shared by the primitive and
// the world tests.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/dx/d3d.h"
#include "platform/dx/surface_gl.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "tests/support/im_device.h"

namespace meshtest {

class DeviceFixture : public ::testing::Test {
  protected:
    static constexpr int W = 200, H = 150;

    void SetUp() override {
        dx::ResetDisplay();
        ASSERT_EQ(dx::DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
        ASSERT_EQ(dd->QueryDirect3D(&d3d), D3D_OK);
        MakeDevice(&back, &zbuffer, &device, &viewport);
    }

    void TearDown() override {
        for (auto* l : lights) l->Release();
        Release(viewport), Release(device), Release(zbuffer), Release(back);
        Release(viewport2), Release(device2), Release(zbuffer2), Release(back2);
        Release(d3d), Release(dd);
        dx::ResetDisplay();
    }

    template <typename T>
    static void Release(T*& p) {
        if (p)
            p->Release();
        p = nullptr;
    }

    void MakeDevice(dx::Surface** target, dx::Surface** depth, d3d::Device** dev,
                    d3d::Viewport** view) {
        testsupport::MakeImDevice(dd, d3d, W, H, target, depth, dev, view);
    }

    // A light of the viewport, released by the fixture.
    d3d::Light* AddLight(const D3DLIGHT2& data) {
        d3d::Light* l = nullptr;
        EXPECT_EQ(d3d->CreateLight(&l, nullptr), D3D_OK);
        lights.push_back(l);
        EXPECT_EQ(l->SetLight(&data), D3D_OK);
        EXPECT_EQ(viewport->AddLight(l), D3D_OK);
        return l;
    }

    // One frame: black, far depth, then draw() inside the scene.
    void Frame(const std::function<void()>& draw) {
        DDBLTFX fx;
        fx.dwFillColor = 0;
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        D3DRECT r{0, 0, W, H};
        ASSERT_EQ(viewport->Clear(1, &r, D3DCLEAR_ZBUFFER), D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        draw();
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    QImage& Image() { return *dx::SurfaceImage(back); }

    // The brightest green of the pixels within `radius` of clip point (x, y): lines are
    // one pixel wide, so a sample looks at a small neighbourhood.
    int Peak(float x, float y, int radius = 2) {
        const float a = static_cast<float>(H) / W;
        const int px = static_cast<int>((x + 1) / 2 * W);
        const int py = static_cast<int>((a - y) / (2 * a) * H);
        int best = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int cx = std::clamp(px + dx, 0, W - 1), cy = std::clamp(py + dy, 0, H - 1);
                best = std::max(best, qGreen(Image().pixel(cx, cy)));
            }
        }
        return best;
    }

    int LitPixels() {
        int n = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) n += qGreen(Image().pixel(x, y)) > 0 ? 1 : 0;
        }
        return n;
    }

    void SaveImage(const std::string& name) {
        Image().save(QString::fromStdString(std::string(TESSARY_BUILD_DIR) + "/tests/" + name));
    }

    dx::DirectDraw* dd = nullptr;
    d3d::Direct3D* d3d = nullptr;
    dx::Surface* back = nullptr;
    dx::Surface* zbuffer = nullptr;
    d3d::Device* device = nullptr;
    d3d::Viewport* viewport = nullptr;
    // A second device, for the tests of a recreated device.
    dx::Surface* back2 = nullptr;
    dx::Surface* zbuffer2 = nullptr;
    d3d::Device* device2 = nullptr;
    d3d::Viewport* viewport2 = nullptr;
    std::vector<d3d::Light*> lights;
};

using testsupport::Translation;

// Runs `trigger` inside a running message loop and gives the loop's exit code, or -1 when
// nothing asked the loop to end within a generous time.
inline int ExitCodeOfLoopAround(const std::function<void()>& trigger) {
    if (!gdi::EnsureApplication())
        return -2;
    win::App app;
    QTimer start, guard;
    bool timedOut = false;
    start.setSingleShot(true);
    guard.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, trigger);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        win::PostQuitMessage(-1);
    });
    start.start(0);
    guard.start(20000);
    const int code = app.Run();
    return timedOut ? -1 : code;
}

}  // namespace meshtest
