// The model's start-up from the view's creation to its first frame, the screen layout,
// the window's own messages and the shutdown order.
#include <cstdlib>

#include "shell_fixture.h"
#include "vorel/meshes/vorel_grid.h"
#include "vorel/okvapp/world.h"
#include "vorel/shell/model_app.h"

namespace shelltest {
namespace {

struct Seen {
    std::vector<std::string> events;
    bool directDrawBeforeOptions = false, deviceBeforeOptions = true;
    float backPlaneBeforeBuild = 0;
    bool panelsDuringInit = false;
    int waitTextPixels = 0;  // in the window when the scene is built, before the first frame
    bool panelsGoneAtRelease = false, frameworkReadyAtRelease = false;
    bool releasedAtEnd = false;
};
Seen g_seen;

// The view with each slot noted before it runs.
class RecordingView : public CMainView {
  public:
    void SelectOptions() override {
        g_seen.events.push_back("SelectOptions");
        g_seen.directDrawBeforeOptions = Framework()->dd() && Framework()->d3d();
        g_seen.deviceBeforeOptions = Framework()->d3dDevice() != nullptr;
        CMainView::SelectOptions();
    }
    void ConfigureViewport() override {
        g_seen.events.push_back("ConfigureViewport");
        CMainView::ConfigureViewport();
    }
    void BuildScene() override {
        g_seen.events.push_back("BuildScene");
        g_seen.backPlaneBeforeBuild = viewport ? viewport->GetBack() : 0;
        CMainView::BuildScene();
    }
    void InitScene() override {
        g_seen.events.push_back("InitScene");
        CMainView::InitScene();
        g_seen.panelsDuringInit = m_clockPanel && m_spherePanel;
        RECT c;
        GetClientRect(&c);
        ForEachPixel(this, c.right / 2 - 200, c.bottom / 2 - 10, c.right / 2 + 200,
                     c.bottom / 2 + 10, [](int, int, COLORREF p) {
                         if (std::abs(GetRValue(p) - 250) < 40 &&
                             std::abs(GetGValue(p) - 150) < 40 && std::abs(GetBValue(p) - 100) < 40)
                             ++g_seen.waitTextPixels;
                     });
    }
    void ReleaseScene() override {
        g_seen.events.push_back("ReleaseScene");
        g_seen.panelsGoneAtRelease = !m_clockPanel && !m_spherePanel;
        g_seen.frameworkReadyAtRelease = Framework()->ready();
        CMainView::ReleaseScene();
    }
    void OnBeforeRender() override { g_seen.events.push_back("OnBeforeRender"); }
    void OnAfterRender(dx::Surface* s) override {
        g_seen.events.push_back(s == backSurface ? "OnAfterRender(back)" : "OnAfterRender(?)");
    }
    ~RecordingView() override {
        g_seen.releasedAtEnd = !Framework()->ready() && Framework()->back() == nullptr &&
                               Framework()->world() == nullptr && !vorelMesh && !sphereFrame;
    }
};

TEST_F(ShellTest, StartsInOrderAndDrawsTheFirstFrameThenShutsDownInOrder) {
    g_seen = {};
    auto* view = Start<RecordingView>();
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> startup = {"SelectOptions",  "ConfigureViewport",
                                              "BuildScene",     "InitScene",
                                              "OnBeforeRender", "OnAfterRender(back)"};
    // The clock panel's first tick, 100 ms after its start, shows the date once and draws
    // one more frame; it may come before the start-up is over on a loaded machine.
    std::vector<std::string> withTick = startup;
    withTick.insert(withTick.end(), {"OnBeforeRender", "OnAfterRender(back)"});
    EXPECT_TRUE(g_seen.events == startup || g_seen.events == withTick)
        << "one frame, after the scene is built: " << ::testing::PrintToString(g_seen.events);
    EXPECT_TRUE(g_seen.directDrawBeforeOptions);
    EXPECT_FALSE(g_seen.deviceBeforeOptions) << "options come between the two creation steps";
    EXPECT_EQ(view->Framework()->d3dDriverIndex(), 1);
    EXPECT_EQ(g_seen.backPlaneBeforeBuild, 800);
    EXPECT_EQ(view->viewport->GetBack(), 800) << "kept through the first resize";
    EXPECT_TRUE(g_seen.panelsDuringInit);
    EXPECT_GT(g_seen.waitTextPixels, 50) << "the wait message, centred";
    EXPECT_EQ(view->m_sceneBuilt, 1);
    EXPECT_EQ(view->ready, 1);
    EXPECT_TRUE(boxes.empty());
    // The sun and the sky's spot light the grid too; the ambient light sets its level.
    int lights = 0;
    for (auto* n = view->world->Lights(); n != nullptr; n = n->next) ++lights;
    EXPECT_EQ(lights, 2);
    EXPECT_FLOAT_EQ(view->Framework()->ambientRed(), 0.1f);
    ASSERT_NE(view->gridFrame, nullptr);
    ASSERT_NE(view->gridFrame->Children(), nullptr);
    EXPECT_EQ(view->gridFrame->Children()->primitive, static_cast<CMesh*>(view->vorelGrid));

    g_seen.events.clear();
    view->DestroyWindow();
    EXPECT_EQ(g_seen.events, std::vector<std::string>{"ReleaseScene"});
    EXPECT_TRUE(g_seen.panelsGoneAtRelease) << "panels go before the scene";
    EXPECT_TRUE(g_seen.frameworkReadyAtRelease) << "the scene goes before the framework";
    EXPECT_TRUE(g_seen.releasedAtEnd);
}

TEST_F(ShellTest, PanelsStandInAColumnAndTheViewFillsTheRest) {
    auto* view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    const int W = win::GetSystemMetrics(SM_CXSCREEN), H = win::GetSystemMetrics(SM_CYSCREEN);
    ASSERT_TRUE(view->m_clockPanel && view->m_spherePanel);
    EXPECT_EQ(view->m_clockPanel->TemplateId(), 106);
    EXPECT_EQ(view->m_spherePanel->TemplateId(), 130);
    EXPECT_NE(view->m_clockPanel->GetDlgItem(2031), nullptr) << "its controls exist";
    EXPECT_NE(view->m_spherePanel->GetDlgItem(3003), nullptr);
    RECT clock = WindowRect(view->m_clockPanel.get());
    RECT sphere = WindowRect(view->m_spherePanel.get());
    RECT own = WindowRect(view);
    EXPECT_EQ(clock.left, 0);
    EXPECT_EQ(clock.top, 0);
    EXPECT_GT(clock.right, 100);
    EXPECT_EQ(sphere.left, 0);
    EXPECT_EQ(sphere.top, clock.bottom);
    EXPECT_EQ(sphere.right, clock.right) << "stretched to the clock panel's width";
    EXPECT_EQ(sphere.bottom, H);
    EXPECT_EQ(own.left, clock.right);
    EXPECT_EQ(own.top, 0);
    EXPECT_EQ(own.right, W);
    EXPECT_EQ(own.bottom, H);
    EXPECT_EQ(view->GetWindowTextUtf8(), "[Sferion]....   作者  Dovrin");
    view->DestroyWindow();
}

// The first frame: translucent blue sphere, grey grid, green axis beyond the sphere's
// poles, black outside; the earth, textured, once zoomed in on.
TEST_F(ShellTest, TheFirstFrameShowsTheSkeletonScene) {
    auto* view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    RECT c;
    view->GetClientRect(&c);
    const int cx = c.right / 2, cy = c.bottom / 2;
    const float k = std::min(c.right, c.bottom) / 130.0f;  // pixels per scene unit
    const int r = static_cast<int>(50 * k);
    int blue = 0, grey = 0, samples = 0;
    ForEachPixel(view, cx - r / 2, cy - r / 2, cx + r / 2, cy + r / 2, [&](int, int, COLORREF p) {
        ++samples;
        if (GetBValue(p) > GetRValue(p) + 10 && GetBValue(p) > 15)
            ++blue;
        if (GetRValue(p) > 60 && std::abs(GetRValue(p) - GetBValue(p)) < 20)
            ++grey;
    });
    if (const char* dir = std::getenv("SHELL_TEST_PICTURES"))
        SavePicture(view, std::string(dir) + "/first.ppm");
    EXPECT_GT(blue, samples / 8) << "the translucent sphere";
    EXPECT_GT(grey, samples / 200) << "the grid lines";
    int green = 0;
    const int above = cy - static_cast<int>(52.5f * k);
    ForEachPixel(view, cx - 4, above - 2, cx + 4, above + 2, [&](int, int, COLORREF p) {
        // Thin and lit side-on: the ambient share of its green.
        if (GetGValue(p) > 10 && GetGValue(p) > 2 * GetRValue(p) + 5 &&
            GetGValue(p) > 2 * GetBValue(p) + 5)
            ++green;
    });
    EXPECT_GT(green, 0) << "the earth's axis beyond the north pole";
    HDC dc = view->GetDC();
    EXPECT_EQ(GetPixel(dc, cx - r - 20, cy), RGB(0, 0, 0)) << "outside the sphere";
    view->ReleaseDC(dc);

    // Zoomed on the earth (radius 0.33): its map shows in many colours on the sunlit side.
    view->viewport->SetPlane(-0.5f, 0.5f, -0.5f, 0.5f);
    const int e = static_cast<int>(0.33f * std::min(c.right, c.bottom));
    view->Refresh();
    if (const char* dir = std::getenv("SHELL_TEST_PICTURES"))
        SavePicture(view, std::string(dir) + "/earth.ppm");
    int tinted = 0;
    ForEachPixel(view, cx - e * 8 / 10, cy - e / 5, cx - e * 4 / 10, cy + e * 4 / 10,
                 [&](int, int, COLORREF p) {
                     int hi = std::max({GetRValue(p), GetGValue(p), GetBValue(p)});
                     int lo = std::min({GetRValue(p), GetGValue(p), GetBValue(p)});
                     if (hi - lo > 25)
                         ++tinted;
                 });
    EXPECT_GT(tinted, 100) << "the textured earth";
    view->DestroyWindow();
}

TEST_F(ShellTest, TheTitleBarIsNoHandleButTheClientAreaIs) {
    auto* view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    auto* plain = new win::FrameWindow;
    ASSERT_TRUE(plain->Create("plain", WS_OVERLAPPEDWINDOW));
    plain->ShowWindow(SW_SHOWNORMAL);
    plain->SetWindowPos(HWND_NOTOPMOST, 300, 300, 200, 100, 0);
    win::PumpMessages();
    auto caption = [](win::Window* w) {
        RECT r = WindowRect(w);
        POINT origin{0, 0};
        w->ClientToScreen(&origin);
        // Just above the client area, mid-width.
        return MAKELPARAM((r.left + r.right) / 2, origin.y - 5);
    };
    EXPECT_EQ(plain->SendMessage(WM_NCHITTEST, 0, caption(plain)), HTCAPTION);
    EXPECT_EQ(view->SendMessage(WM_NCHITTEST, 0, caption(view)), HTNOWHERE);
    RECT r = WindowRect(view);
    EXPECT_EQ(view->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + 50, r.bottom - 50)), HTCLIENT);
    plain->DestroyWindow();
    view->DestroyWindow();
}

// The picture follows the window when it grows beyond its size at start-up.
TEST_F(ShellTest, ALargerWindowIsPresentedOverItsWholeClientArea) {
    auto* view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    RECT first;
    view->GetClientRect(&first);
    RECT outer = WindowRect(view);
    view->SetWindowPos(HWND_NOTOPMOST, outer.left, 0, outer.right - outer.left + 300,
                       outer.bottom - outer.top + 200, 0);
    win::PumpMessages();
    view->Refresh();
    RECT grown;
    view->GetClientRect(&grown);
    ASSERT_GT(grown.bottom, first.bottom + 100);
    EXPECT_EQ(CMainView::clientWidth, grown.right);
    EXPECT_EQ(CMainView::clientHeight, grown.bottom);
    if (const char* dir = std::getenv("SHELL_TEST_PICTURES"))
        SavePicture(view, std::string(dir) + "/grown.ppm");
    // Beyond the area of the window at start-up: the black of the frame, not the window's
    // background, and the sphere's lower rim.
    HDC dc = view->GetDC();
    EXPECT_EQ(GetPixel(dc, 10, grown.bottom - 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, grown.right - 10, grown.bottom - 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, grown.right - 10, 10), RGB(0, 0, 0));
    view->ReleaseDC(dc);
    const int cx = grown.right / 2, cy = grown.bottom / 2;
    const int r = static_cast<int>(50 * std::min(grown.right, grown.bottom) / 130.0f);
    const int x = cx - r / 4, y = first.bottom + 5;
    ASSERT_LT((x + 20 - cx) * (x + 20 - cx) + (y + 10 - cy) * (y + 10 - cy), r * r * 9 / 10)
        << "the window did not grow enough to show the sphere there";
    int blue = 0;
    ForEachPixel(view, x - 20, y, x + 20, y + 10, [&](int, int, COLORREF p) {
        if (GetBValue(p) > GetRValue(p) + 5 && GetBValue(p) > 8 && GetRValue(p) < 100)
            ++blue;
    });
    EXPECT_GT(blue, 100);
    view->DestroyWindow();
}

TEST_F(ShellTest, TheApplicationObjectMakesTheViewItsMainWindowAndIdlesWithoutDrawing) {
    CModelApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* view = dynamic_cast<CMainView*>(app.m_pMainWnd);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(view->m_sceneBuilt, 1);
    EXPECT_TRUE(app.OnIdle(0));
    view->DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the loop ends with the main window";
}

}  // namespace
}  // namespace shelltest
