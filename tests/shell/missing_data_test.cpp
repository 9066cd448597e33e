// A missing or broken data file: the builder tells the user, takes out what it had
// made, and the program goes on with its panels but without a scene.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shell_fixture.h"
#include "tests/support/temp_folder.h"
#include "vorel/scene/skeleton.h"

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

// A new user sees why: the view says which file stopped the build, in place of the wait
// message, and keeps saying it when the window is painted again; the trace names it too.
TEST_P(MissingDataTest, TheViewNamesTheFileThatStoppedTheBuild) {
    const std::string file = std::string("planet_names\\") +
                             (*GetParam().missing ? GetParam().missing : GetParam().broken);
    testsupport::TempFolder temp("shell_trace");
    ASSERT_TRUE(temp.ok());
    const fs::path trace = temp / "trace.log";
    setenv("TESSARY_TRACE_LOG", trace.c_str(), 1);
    UseDataWithout(GetParam().missing, GetParam().broken);
    auto* view = Start<CMainView>();
    unsetenv("TESSARY_TRACE_LOG");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(boxes.size(), 1u) << "the builder's box stays";
    std::ifstream in(trace);
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find(file), std::string::npos) << log.str();

    RECT c;
    view->GetClientRect(&c);
    auto count = [&](auto test) {
        int n = 0;
        ForEachPixel(view, 0, c.bottom / 2 - 12, c.right, c.bottom / 2 + 12,
                     [&](int, int, COLORREF p) { n += test(p); });
        return n;
    };
    auto red = [](COLORREF p) {
        return GetRValue(p) > 150 && GetGValue(p) < 80 && GetBValue(p) < 80;
    };
    auto orange = [](COLORREF p) {
        return std::abs(GetRValue(p) - 250) < 40 && std::abs(GetGValue(p) - 150) < 40 &&
               std::abs(GetBValue(p) - 100) < 40;
    };
    EXPECT_GT(count(red), 100) << "the line is there";
    EXPECT_EQ(count(orange), 0) << "the wait message is gone";
    view->Invalidate();
    view->UpdateWindow();
    win::PumpMessages();
    EXPECT_GT(count(red), 100) << "and stays when the window is painted again";
    const std::string line = SkeletonFailureLine(SkeletonFailure{file});
    EXPECT_NE(line.find(file), std::string::npos);
    EXPECT_NE(line.find("無法建立"), std::string::npos);
    view->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Files, MissingDataTest,
                         ::testing::Values(Case{"NoSphere", "vorel.x", ""},
                                           Case{"NoSkyDome", "sky.x", ""},
                                           Case{"NoEarth", "sphere2.x", ""},
                                           Case{"BrokenSkyBase", "", "skz.x"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shelltest
