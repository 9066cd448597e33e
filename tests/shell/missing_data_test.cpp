// A missing or broken data file: the builder tells the user, takes out what it had
// made, and the program goes on with its panels but without a scene.
#include "shell_fixture.h"

namespace shelltest {
namespace {

struct Case {
    const char* name;
    const char* missing;
    const char* broken;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class MissingDataTest : public ShellTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MissingDataTest, ShowsTheBuildersBoxAndGoesOnWithoutAScene) {
    UseDataWithout(GetParam().missing, GetParam().broken);
    auto* view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "A failure occurred while building the d3drm_scene.\n");
    EXPECT_EQ(boxes[0].caption, "說明");
    EXPECT_EQ(view->m_sceneBuilt, 0);
    EXPECT_FALSE(view->vorelMesh || view->skyMesh || view->earthMesh || view->axisMesh);
    EXPECT_FALSE(view->sunFrame || view->sphereFrame || view->skyFrame || view->earthFrame ||
                 view->cameraRig || view->ambientLight || view->sunLight);
    // Nothing half-built is left in the scene: only the framework's camera.
    ASSERT_NE(view->scene, nullptr);
    EXPECT_EQ(view->scene->Children().size(), 1u);
    EXPECT_TRUE(view->scene->Visuals().empty());
    EXPECT_TRUE(view->scene->Lights().empty());
    EXPECT_TRUE(view->m_clockPanel && view->m_spherePanel) << "the panels are there";
    EXPECT_TRUE(view->IsWindow());

    // Redraw requests draw nothing and break nothing; the window closes as usual.
    HDC dc = view->GetDC();
    COLORREF before = GetPixel(dc, 5, 5);
    view->ReleaseDC(dc);
    view->Refresh();
    view->RefreshIfReady();
    dc = view->GetDC();
    EXPECT_EQ(GetPixel(dc, 5, 5), before);
    view->ReleaseDC(dc);
    view->DestroyWindow();
    EXPECT_EQ(boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, MissingDataTest,
                         ::testing::Values(Case{"NoSphere", "vorel.x", ""},
                                           Case{"NoSkyDome", "sky.x", ""},
                                           Case{"NoEarth", "sphere2.x", ""},
                                           Case{"BrokenSkyBase", "", "skz.x"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shelltest
