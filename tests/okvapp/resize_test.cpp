// Resize re-makes the size-dependent objects and keeps what the scene set on them;
// a minimised or empty window keeps everything; ReleaseAll lets everything go.
#include "framework_fixture.h"
#include "platform/win/constants.h"

namespace fwtest {
namespace {

using fwtest::PrintTo;

class ResizeTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_TRUE(Create()) << TraceText();
        rm::Viewport& v = *framework->rmViewport();
        v.SetField(0.7f);
        v.SetFront(2);
        v.SetBack(800);
        v.SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
        v.SetPlane(-60, 60, -40, 40);
        ASSERT_EQ(
            framework->d3drm()->CreateLightRGB(D3DRMLIGHT_AMBIENT, 0.2f, 0.4f, 0.6f, &ambient),
            D3DRM_OK);
        ASSERT_EQ(framework->d3drm()->CreateFrame(framework->scene(), &sunFrame), D3DRM_OK);
        ASSERT_EQ(framework->d3drm()->CreateLightRGB(D3DRMLIGHT_DIRECTIONAL, 1, 1, 1, &sun),
                  D3DRM_OK);
        framework->MirrorLight(framework->scene(), ambient.get());
        framework->MirrorLight(sunFrame.get(), sun.get());
        ClearTrace();
    }
    void TearDown() override {
        sunFrame.reset();
        FrameworkTest::TearDown();
    }

    void ExpectViewKept() const {
        const rm::Viewport& v = *framework->rmViewport();
        EXPECT_FLOAT_EQ(v.GetField(), 0.7f);
        EXPECT_FLOAT_EQ(v.GetFront(), 2);
        EXPECT_FLOAT_EQ(v.GetBack(), 800);
        EXPECT_EQ(v.GetProjection(), D3DRMPROJECT_ORTHOGRAPHIC);
        D3DVALUE l, r, b, t;
        v.GetPlane(&l, &r, &b, &t);
        EXPECT_FLOAT_EQ(l, -60);
        EXPECT_FLOAT_EQ(r, 60);
        EXPECT_FLOAT_EQ(b, -40);
        EXPECT_FLOAT_EQ(t, 40);
        EXPECT_EQ(v.GetCamera().get(), framework->camera());
        DWORD state = 0;
        framework->d3dDevice()->GetLightState(D3DLIGHTSTATE_AMBIENT, &state);
        EXPECT_EQ(state, 0xFF336699u);
        const CWorld::LightNode* node = framework->world()->Lights();
        ASSERT_NE(node, nullptr);
        const auto& lit = framework->d3dViewport()->Lights();
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_EQ(lit[0].get(), node->light->GetLight());
    }

    void ResizeTo(int width, int height) {
        g_client = RECT{100, 50, 100 + width, 50 + height};
        framework->Resize(SIZE_RESTORED, width, height);
    }

    rm::LightPtr ambient, sun;
    rm::FramePtr sunFrame;
};

TEST_F(ResizeTest, KeepsViewLightsAndAmbientColour) {
    rm::Frame* scene = framework->scene();
    rm::Frame* camera = framework->camera();
    dx::DirectDraw* dd = framework->dd();
    CWorld* world = framework->world();
    ResizeTo(150, 90);
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    EXPECT_TRUE(framework->ready());
    EXPECT_EQ(framework->back()->Width(), 150);
    EXPECT_EQ(framework->back()->Height(), 90);
    EXPECT_EQ(framework->zbuffer()->Width(), 150);
    EXPECT_EQ(framework->renderRect().right, 150);
    EXPECT_EQ(framework->rmViewport()->GetWidth(), 150u);
    EXPECT_EQ(framework->rmViewport()->GetHeight(), 90u);
    D3DVIEWPORT2 data;
    framework->d3dViewport()->GetViewport2(&data);
    EXPECT_EQ(data.dwWidth, 150u);
    EXPECT_FLOAT_EQ(data.dvClipY, 90.0f / 150.0f);
    ExpectViewKept();
    // What survives a resize.
    EXPECT_EQ(framework->scene(), scene);
    EXPECT_EQ(framework->camera(), camera);
    EXPECT_EQ(framework->dd(), dd);
    EXPECT_EQ(framework->world(), world);
    EXPECT_EQ(world->Device(), framework->d3dDevice());
    EXPECT_EQ(world->Viewport(), framework->d3dViewport());

    framework->RenderFrame();
    EXPECT_TRUE(TraceText().empty()) << TraceText();
}

struct KeepCase {
    const char* name;
    UINT type;
    int width, height;
};

class ResizeKeeps : public ResizeTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(ResizeKeeps, EveryObjectAndReady) {
    const KeepCase& c = GetParam();
    dx::Surface* back = framework->back();
    d3d::Device* device = framework->d3dDevice();
    rm::Viewport* viewport = framework->rmViewport();
    g_client = RECT{0, 0, c.width, c.height};
    framework->Resize(c.type, c.width, c.height);
    EXPECT_TRUE(framework->ready());
    EXPECT_EQ(framework->back(), back);
    EXPECT_EQ(framework->d3dDevice(), device);
    EXPECT_EQ(framework->rmViewport(), viewport);
    EXPECT_EQ(back->Width(), W);
    EXPECT_EQ(framework->clientRect().left, 100);  // not even re-read
    ExpectViewKept();
    EXPECT_TRUE(TraceText().empty()) << TraceText();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeKeeps,
                         ::testing::Values(KeepCase{"Minimised", SIZE_MINIMIZED, 150, 90},
                                           KeepCase{"ZeroWidth", SIZE_RESTORED, 0, 90},
                                           KeepCase{"ZeroHeight", SIZE_RESTORED, 150, 0},
                                           KeepCase{"ZeroBoth", SIZE_MAXIMIZED, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResizeTest, FailedResizeDrawsNothingUntilOneSucceeds) {
    Fail("CreateSurface", DDERR_OUTOFMEMORY);
    ResizeTo(150, 90);
    EXPECT_EQ(TraceText(), Trace("Not enough memory, so change device to Ramp Emulation") +
                               Trace("Your computer does not support this application!"));
    EXPECT_FALSE(framework->ready());
    EXPECT_EQ(framework->back(), nullptr);
    EXPECT_EQ(framework->rmViewport(), nullptr);
    framework->RenderFrame();  // nothing to draw with, and no crash

    dx::Display d = dx::CurrentDisplay();
    d.failures.clear();
    dx::SetDisplay(d);
    ClearTrace();
    ResizeTo(120, 70);
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    ASSERT_TRUE(framework->ready());
    EXPECT_EQ(framework->back()->Width(), 120);
    // Driver 0 now: the fall-back only goes down.
    EXPECT_EQ(framework->d3dDriverIndex(), 0);
    ExpectViewKept();
}

TEST_F(ResizeTest, MoveRereadsTheClientRectangle) {
    g_client = RECT{300, 200, 300 + W, 200 + H};
    framework->Move(300, 200);
    EXPECT_EQ(framework->clientRect().left, 300);
    EXPECT_EQ(framework->clientRect().top, 200);
    EXPECT_EQ(framework->back()->Width(), W);
}

TEST_F(FrameworkTest, ResizeBeforeTheDeviceDoesNothing) {
    framework->Resize(SIZE_RESTORED, 150, 90);
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    framework->Resize(SIZE_RESTORED, 150, 90);
    EXPECT_FALSE(framework->ready());
    EXPECT_EQ(framework->back(), nullptr);
    EXPECT_TRUE(TraceText().empty()) << TraceText();
}

TEST_F(FrameworkTest, ReleaseAllLetsEverythingGo) {
    const GUID hal{0x7E55D001, 1, 1, {'h', 'w', 0, 0, 0, 0, 0, 0}};
    dx::Display d = SoftwareDisplay();
    d.devices[1] = Device("Hardware", hal, true);
    dx::SetDisplay(d);
    ASSERT_TRUE(Create());
    ASSERT_TRUE(framework->videoMemory());
    EXPECT_GT(dx::VideoMemoryUsed(), 0u);
    rm::LightPtr light;
    framework->d3drm()->CreateLightRGB(D3DRMLIGHT_POINT, 1, 1, 1, &light);
    framework->MirrorLight(framework->camera(), light.get());
    framework->RenderFrame();

    framework->ReleaseAll();
    ExpectNothingHeld();
    framework->ReleaseAll();  // twice is harmless
    ExpectNothingHeld();
    // The driver records and options stay until the object goes.
    EXPECT_EQ(framework->d3dDriverCount(), 2);
    EXPECT_EQ(framework->options()->driverCount, 2);
}

}  // namespace
}  // namespace fwtest
