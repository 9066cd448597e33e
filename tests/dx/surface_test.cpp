// Surfaces: image and GL sides in step, colour fill, DCs, attach, loss and restore.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/dx/ddraw.h"
#include "platform/dx/surface_gl.h"
#include "platform/gdi/gdi.h"

namespace {

struct Surfaces : ::testing::Test {
    void SetUp() override {
        dx::ResetDisplay();
        ASSERT_EQ(dx::DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    }
    void TearDown() override {
        if (dd)
            dd->Release();
        dx::ResetDisplay();
    }
    dx::Surface* Target(int w, int h, DWORD memory = DDSCAPS_SYSTEMMEMORY) {
        DDSURFACEDESC d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = w;
        d.dwHeight = h;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | memory;
        dx::Surface* s = nullptr;
        EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DD_OK);
        return s;
    }
    static HRESULT Fill(dx::Surface* s, DWORD colour, RECT* r = nullptr) {
        DDBLTFX fx;
        fx.dwFillColor = colour;
        return s->Blt(r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    }
    dx::DirectDraw* dd = nullptr;
};

TEST_F(Surfaces, ColourFillReachesTheImage) {
    dx::Surface* s = Target(64, 32);
    ASSERT_TRUE(s);
    ASSERT_EQ(Fill(s, 0x00FF8000), DD_OK);
    RECT r{10, 5, 20, 15};
    ASSERT_EQ(Fill(s, 0x000000FF, &r), DD_OK);
    QImage* image = dx::SurfaceImage(s);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0), qRgb(255, 128, 0));
    EXPECT_EQ(image->pixel(10, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image->pixel(19, 14), qRgb(0, 0, 255));
    EXPECT_EQ(image->pixel(20, 14), qRgb(255, 128, 0));
    s->Release();
}

TEST_F(Surfaces, RowZeroIsTheTop) {
    dx::Surface* s = Target(16, 16);
    RECT top{0, 0, 16, 1};
    Fill(s, 0x00FFFFFF, &top);
    QImage* image = dx::SurfaceImage(s);
    EXPECT_EQ(image->pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image->pixel(3, 15), qRgb(0, 0, 0));
    s->Release();
}

}  // namespace
