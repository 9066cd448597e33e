// The scene application: the start-up order through its slots, the frame request, the
// forwarding of window messages and the shutdown order.
#include <vector>

#include "framework_fixture.h"
#include "platform/win/constants.h"
#include "tests/okvapp/recording_scene.h"

namespace fwtest {
namespace {

class ModelSceneTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        framework.reset();  // the scene makes its own
        CModelScene::FirstTime() = true;
        app = std::make_unique<RecordingScene>();
    }
    void TearDown() override {
        if (app && app->Framework())
            app->Shutdown();
        app.reset();
        FrameworkTest::TearDown();
    }
    void ExpectCacheMatches() const {
        const CRenderFramework* f = app->Framework();
        EXPECT_EQ(app->d3drm, f->d3drm());
        EXPECT_EQ(app->device, f->rmDevice());
        EXPECT_EQ(app->camera, f->camera());
        EXPECT_EQ(app->viewport, f->rmViewport());
        EXPECT_EQ(app->scene, f->scene());
        EXPECT_EQ(app->backSurface, f->back());
        EXPECT_EQ(app->world, f->world());
        EXPECT_EQ(app->options, f->options());
    }
    float Moved() const {
        D3DVECTOR p;
        app->mover->GetPosition(nullptr, &p);
        return p.x;
    }

    std::unique_ptr<RecordingScene> app;
};

TEST_F(ModelSceneTest, StartUpOrder) {
    EXPECT_EQ(app->Framework(), nullptr);
    EXPECT_EQ(app->ready, 0);
    EXPECT_EQ(app->running, 0);
    app->Render();  // before Init: nothing
    EXPECT_TRUE(app->events.empty());

    app->Init(TestWindow());
    EXPECT_EQ(app->events, (std::vector<std::string>{"SelectOptions", "ConfigureViewport",
                                                     "BuildScene", "InitScene"}));
    EXPECT_TRUE(app->sawDirectDraw) << "SelectOptions runs after the DirectDraw objects exist";
    EXPECT_TRUE(app->sawNoDevice) << "and before the surfaces and devices";
    EXPECT_TRUE(app->sawOptions);
    EXPECT_EQ(app->readyDuringInit, 0);
    EXPECT_EQ(app->ready, 1);
    EXPECT_EQ(app->running, 1);
    EXPECT_TRUE(app->Framework()->ready());
    EXPECT_EQ(app->Framework()->d3dDriverIndex(), 1);
    EXPECT_FLOAT_EQ(app->Framework()->rmViewport()->GetBack(), 800);
    ExpectCacheMatches();
    ASSERT_NE(app->Overlay(), nullptr);
    EXPECT_EQ(app->Overlay()->framework, app->Framework());
    EXPECT_TRUE(TraceText().empty()) << TraceText();

    // Once per process.
    CRenderFramework* first = app->Framework();
    app->Init(TestWindow());
    EXPECT_EQ(app->Framework(), first);
    EXPECT_EQ(app->events.size(), 4u);
}

TEST_F(ModelSceneTest, RenderDrawsOneFrame) {
    app->Init(TestWindow());
    app->events.clear();
    app->Render();
    EXPECT_EQ(app->events, (std::vector<std::string>{"OnBeforeRender", "OnAfterRender"}));
    EXPECT_EQ(app->afterRenderSurface, app->Framework()->back());
    EXPECT_FLOAT_EQ(Moved(), 1.0f);

    app->running = 0;
    app->Render();
    EXPECT_EQ(app->events.size(), 2u);
    EXPECT_FLOAT_EQ(Moved(), 1.0f);
}

TEST_F(ModelSceneTest, WindowMessagesForwarded) {
    app->OnSize(SIZE_RESTORED, 150, 90);  // before Init: nothing, no crash
    app->OnMove(1, 2);
    app->OnActivate(1);
    app->Init(TestWindow());
    dx::Surface* before = app->backSurface;

    g_client = RECT{10, 20, 10 + 150, 20 + 90};
    app->OnSize(SIZE_RESTORED, 150, 90);
    EXPECT_NE(app->backSurface, before);
    ExpectCacheMatches();
    EXPECT_EQ(app->backSurface->Width(), 150);
    EXPECT_FLOAT_EQ(app->viewport->GetBack(), 800);

    g_client = RECT{40, 60, 40 + 150, 60 + 90};
    app->OnMove(40, 60);
    EXPECT_EQ(app->Framework()->clientRect().left, 40);
    app->OnSize(SIZE_MINIMIZED, 0, 0);
    EXPECT_EQ(app->backSurface->Width(), 150);
}

TEST_F(ModelSceneTest, MirrorLightThroughTheOverlay) {
    CViewTools alone(nullptr);
    rm::LightPtr light = std::make_shared<rm::Light>(D3DRMLIGHT_AMBIENT, 0.2f, 0.4f, 0.6f);
    alone.MirrorLight(nullptr, light.get());  // no framework: nothing

    app->Init(TestWindow());
    app->Overlay()->MirrorLight(app->scene, light.get());
    DWORD ambient = 0;
    app->Framework()->d3dDevice()->GetLightState(D3DLIGHTSTATE_AMBIENT, &ambient);
    EXPECT_EQ(ambient, 0xFF336699u);
}

TEST_F(ModelSceneTest, ShutdownReleasesSceneThenFramework) {
    app->Init(TestWindow());
    app->Render();
    app->events.clear();
    app->Shutdown();
    EXPECT_EQ(app->events, std::vector<std::string>{"ReleaseScene"});
    EXPECT_TRUE(app->frameworkReadyAtRelease);
    EXPECT_FALSE(app->Framework()->ready());
    EXPECT_EQ(app->Framework()->dd(), nullptr);
    EXPECT_EQ(app->Framework()->world(), nullptr);
    // No pointer into released objects is left behind.
    EXPECT_EQ(app->scene, nullptr);
    EXPECT_EQ(app->viewport, nullptr);
    EXPECT_EQ(app->backSurface, nullptr);
    EXPECT_EQ(app->world, nullptr);

    // A late request draws nothing and hands the view no surface.
    app->events.clear();
    app->Render();
    EXPECT_EQ(app->afterRenderSurface, nullptr);
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    app.reset();
    EXPECT_EQ(dx::VideoMemoryUsed(), 0u);
}

TEST_F(ModelSceneTest, FailedSetUpStillRunsTheSlotsAndDrawsNothing) {
    dx::Display d = SoftwareDisplay();
    d.devices.clear();
    dx::SetDisplay(d);
    app->Init(TestWindow());
    EXPECT_EQ(app->events, (std::vector<std::string>{"SelectOptions", "ConfigureViewport",
                                                     "BuildScene", "InitScene"}));
    EXPECT_EQ(TraceText(), Trace("找不到任何適合的 Direct3D driver."));
    EXPECT_EQ(app->ready, 1);
    EXPECT_FALSE(app->Framework()->ready());
    EXPECT_EQ(app->viewport, nullptr);
    EXPECT_EQ(app->backSurface, nullptr);
    app->Render();
    EXPECT_EQ(app->afterRenderSurface, nullptr);
    app->OnSize(SIZE_RESTORED, 150, 90);
    EXPECT_FALSE(app->Framework()->ready());
}

}  // namespace
}  // namespace fwtest
