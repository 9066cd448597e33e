// The framework on a real window of the window layer: its surfaces take the client size
// and the window DC's depth, follow a resize, and the picture reaches the window through
// the back surface's DC.
#include <gtest/gtest.h>

#include "platform/dx/display.h"
#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"
#include "platform/win/app.h"
#include "platform/win/constants.h"
#include "platform/win/frame_window.h"
#include "tests/okvapp/recording_scene.h"
#include "vorel/okvapp/window_geometry.h"

namespace fwtest {
namespace {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        dx::ResetDisplay();
        SetWindowGeometry(nullptr, nullptr);  // ask the window layer
        CModelScene::FirstTime() = true;
        window = new win::FrameWindow;
        RECT place{40, 40, 40 + 320, 40 + 240};
        ASSERT_TRUE(window->Create("framework", WS_OVERLAPPEDWINDOW, {}, &place));
        window->ShowWindow(SW_SHOW);
        win::PumpMessages();
    }
    void TearDown() override {
        if (app.Framework())
            app.Shutdown();
        if (win::IsWindow(window))
            window->DestroyWindow();
        win::PumpMessages();
    }

    win::FrameWindow* window = nullptr;  // deletes itself with its window
    RecordingScene app;
};

TEST_F(WindowTest, SurfacesFollowTheClientArea) {
    RECT client;
    window->GetClientRect(&client);
    ASSERT_GT(client.right, 0);
    app.Init(window);
    ASSERT_TRUE(app.Framework()->ready());
    EXPECT_EQ(app.backSurface->Width(), client.right);
    EXPECT_EQ(app.backSurface->Height(), client.bottom);
    EXPECT_EQ(app.Framework()->clientRect().right - app.Framework()->clientRect().left,
              client.right);
    HDC dc = window->GetDC();
    EXPECT_EQ(app.Framework()->bitsPerPixel(), GetDeviceCaps(dc, BITSPIXEL));
    window->ReleaseDC(dc);

    window->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    win::PumpMessages();
    window->GetClientRect(&client);
    app.OnSize(SIZE_RESTORED, client.right, client.bottom);
    ASSERT_TRUE(app.Framework()->ready());
    EXPECT_EQ(app.backSurface->Width(), client.right);
    EXPECT_EQ(app.backSurface->Height(), client.bottom);
    EXPECT_FLOAT_EQ(app.viewport->GetBack(), 800);
}

TEST_F(WindowTest, FramePresentedThroughTheBackSurface) {
    app.Init(window);
    ASSERT_TRUE(app.Framework()->ready());
    // Something to see: a white ambient light on a blue square in front of the camera.
    rm::LightPtr white;
    app.d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &white);
    app.scene->AddLight(white);
    app.camera->SetPosition(app.scene, 0, 0, -10);
    rm::MeshBuilderPtr square;
    app.d3drm->CreateMeshBuilder(&square);
    const D3DVECTOR corners[4] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    const DWORD faces[] = {4, 0, 1, 2, 3, 4, 3, 2, 1, 0, 0};
    square->AddFaces(4, corners, 0, nullptr, faces);
    square->SetColorRGB(0, 0, 1);
    rm::FramePtr holder;
    app.d3drm->CreateFrame(app.scene, &holder);
    holder->AddVisual(square);

    app.Render();
    RECT client;
    window->GetClientRect(&client);
    HDC surfaceDC = nullptr;
    ASSERT_EQ(app.backSurface->GetDC(&surfaceDC), DD_OK);
    HDC windowDC = window->GetDC();
    BitBlt(windowDC, 0, 0, client.right, client.bottom, surfaceDC, 0, 0, SRCCOPY);
    const COLORREF centre = GetPixel(windowDC, client.right / 2, client.bottom / 2);
    const COLORREF corner = GetPixel(windowDC, 2, 2);
    window->ReleaseDC(windowDC);
    app.backSurface->ReleaseDC(surfaceDC);
    EXPECT_GT(GetBValue(centre), 200) << std::hex << centre;
    EXPECT_LT(GetRValue(centre), 40) << std::hex << centre;
    EXPECT_EQ(corner, RGB(0, 0, 0));
    holder.reset();
}

}  // namespace
}  // namespace fwtest
