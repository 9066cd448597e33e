// The sphere panel beside the real celestial-sphere view: its start state, the scroll bars
// and their colours, the switches of the sphere's content, the projection onto the sphere,
// the constellation overlay in both languages, and stepping aside for the text behind.
// With CELESTIAL_PANEL_PICTURES set to a folder, the cases leave their pictures there.
#include "tests/panels/sphere_view_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win/controls.h"
#include "platform/win/window_qt.h"
#include "resources/dialogs/control_ids.h"
#include "tests/support/temp_folder.h"
#include "vorel/meshes/vorel_grid.h"
#include "vorel/okvapp/world_frame.h"
#include "vorel/scene/scene_tables.h"

namespace {

namespace ids = resources::sphere;
namespace fs = std::filesystem;
using shelltest::ForEachPixel;

// The picture as the view shows it.
std::vector<COLORREF> Picture(CMainView* view) {
    RECT c;
    view->GetClientRect(&c);
    std::vector<COLORREF> p;
    ForEachPixel(view, 0, 0, c.right, c.bottom,
                 [&](int, int, COLORREF colour) { p.push_back(colour & 0xFFFFFF); });
    return p;
}

int CountColour(const std::vector<COLORREF>& picture, COLORREF colour) {
    return static_cast<int>(std::count(picture.begin(), picture.end(), colour));
}

float Reach(const rm::Mesh& mesh) {
    float r = 0;
    for (const auto& g : mesh.Groups())
        for (const auto& v : g.vertices)
            r = std::max(
                r, std::fabs(v.position.x) + std::fabs(v.position.y) + std::fabs(v.position.z));
    return r;
}

constexpr COLORREF kNameMarker = RGB(200, 100, 0);
constexpr COLORREF kNameText = RGB(250, 150, 0);
constexpr COLORREF kStarMarker = RGB(0, 200, 0);
constexpr COLORREF kFigure = RGB(255, 0, 0);

class CelestialPanelTest : public spheretest::SphereViewTest {
  protected:
    void Click(int id) { win::Button(panel->GetDlgItem(id)).Click(); }
    bool Checked(int id) { return panel->IsDlgButtonChecked(id) == BST_CHECKED; }
    // A list item chosen as the user chooses it.
    void Choose(int id, int item) {
        HWND list = panel->GetDlgItem(id);
        win::ComboBox(list).SetCurSel(item);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list));
    }
    void Scroll(int id, UINT code, UINT pos = 0) {
        HWND bar = panel->GetDlgItem(id);
        panel->SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(bar));
    }
    int BarPos(int id) { return win::ScrollBar(panel->GetDlgItem(id)).GetScrollPos(); }
    void Save(const char* name) {
        if (const char* dir = std::getenv("CELESTIAL_PANEL_PICTURES"))
            SavePicture(view, std::string(dir) + "/" + name + ".ppm");
    }
};

TEST_F(CelestialPanelTest, StartsInTheStateTheSceneIsBuiltIn) {
    EXPECT_EQ(panel->m_view, static_cast<CSphereHost*>(view));
    EXPECT_EQ(win::ComboBox(panel->GetDlgItem(ids::IDC_CONSTELLATION_LIST)).GetCurSel(), 1);
    EXPECT_EQ(win::ComboBox(panel->GetDlgItem(ids::IDC_MAGNITUDE_LIST)).GetCurSel(), 2);
    for (int id : {ids::IDC_MAGNITUDE_BRIGHTER, ids::IDC_CHINESE, ids::IDC_PLANETS, ids::IDC_SCALES,
                   ids::IDC_ECLIPTIC, ids::IDC_GRID, ids::IDC_EQUATOR})
        EXPECT_TRUE(Checked(id)) << id;
    for (int id :
         {ids::IDC_MAGNITUDE_ONLY, ids::IDC_BOUNDARIES, ids::IDC_CONSTELLATION_NAMES,
          ids::IDC_STAR_NAMES, ids::IDC_FIGURES, ids::IDC_ENGLISH, ids::IDC_PROJECT_ON_SPHERE})
        EXPECT_FALSE(Checked(id)) << id;
    EXPECT_EQ(BarPos(ids::IDC_BRIGHTNESS), 3);
    EXPECT_EQ(BarPos(ids::IDC_SKY_OPACITY), 3);
    EXPECT_EQ(BarPos(ids::IDC_SPHERE_OPACITY), 2);
    // Every constellation, classes 1 to 3, no boundaries.
    const CConstellations& c = view->m_constellations;
    EXPECT_EQ(std::count(std::begin(c.selected), std::end(c.selected), 1),
              catalog::kConstellationCount);
    EXPECT_EQ(c.maxClass, 3);
    EXPECT_EQ(c.minClass, 1);
    EXPECT_EQ(c.boundariesOn, 0);
    EXPECT_EQ(scene::language, 'c');
    EXPECT_EQ(panel->GetWindowTextUtf8(), "【Sferion】操作盤");
}

TEST_F(CelestialPanelTest, LineStepsStopAtTheEndsAndSetTheColours) {
    for (int i = 0; i < 14; ++i) Scroll(ids::IDC_SKY_OPACITY, SB_LINERIGHT);
    EXPECT_EQ(panel->m_skyOpacity, 10);
    EXPECT_EQ(BarPos(ids::IDC_SKY_OPACITY), 10);
    EXPECT_EQ(view->vorelMesh->GetGroupColor(0), 0xFF0019CCu);
    Save("sky10");
    for (int i = 0; i < 14; ++i) Scroll(ids::IDC_SKY_OPACITY, SB_PAGELEFT);
    EXPECT_EQ(panel->m_skyOpacity, 0);
    EXPECT_EQ(view->vorelMesh->GetGroupColor(0), 0x000019CCu);
    Save("sky0");

    // The sphere's sky is small until it is projected onto the sphere.
    Click(ids::IDC_PROJECT_ON_SPHERE);
    for (int i = 0; i < 14; ++i) Scroll(ids::IDC_SPHERE_OPACITY, SB_PAGERIGHT);
    EXPECT_EQ(panel->m_sphereOpacity, 10);
    EXPECT_EQ(view->skyMesh->GetGroupColor(0), 0xFF6666B2u);
    Save("sphere10");
    for (int i = 0; i < 14; ++i) Scroll(ids::IDC_SPHERE_OPACITY, SB_LINELEFT);
    EXPECT_EQ(panel->m_sphereOpacity, 0);
    EXPECT_EQ(view->skyMesh->GetGroupColor(0), 0x006666B2u);
    Save("sphere0");

    Scroll(ids::IDC_SKY_OPACITY, SB_THUMBPOSITION, 5);
    EXPECT_EQ(view->vorelMesh->GetGroupColor(0), 0x7F0019CCu) << "int(0.5 * 255)";
    Scroll(ids::IDC_BRIGHTNESS, SB_THUMBTRACK, 7);
    EXPECT_EQ(panel->m_brightness, 7);
    EXPECT_EQ(view->ambientLight->GetColor() & 0xFFFFFF, 0xB3B3B3u);
    // The end of a scroll changes nothing.
    Scroll(ids::IDC_BRIGHTNESS, SB_ENDSCROLL, 0);
    EXPECT_EQ(panel->m_brightness, 7);
}

TEST_F(CelestialPanelTest, AThumbDraggedPastTheEndStopsAtTheEnd) {
    auto* bar =
        qobject_cast<QScrollBar*>(panel->GetDlgItem(ids::IDC_SPHERE_OPACITY)->Impl().widget.data());
    ASSERT_NE(bar, nullptr);
    // The thumb's centre where the bar's style puts it now.
    auto thumb = [bar] {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.state |= QStyle::State_Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
            .center();
    };
    // From the thumb to far beyond the bar's right end, then far beyond its left end.
    auto drag = [&](QPoint from, int dx) {
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPointF to(from.x() + dx * step / 4, from.y());
            QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(bar, &move);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(from.x() + dx, from.y()));
        win::PumpMessages();
    };
    drag(thumb(), 2000);
    EXPECT_EQ(panel->m_sphereOpacity, 10);
    EXPECT_EQ(view->skyMesh->GetGroupColor(0) >> 24, 255u);
    drag(thumb(), -2000);
    EXPECT_EQ(panel->m_sphereOpacity, 0);
    EXPECT_EQ(view->skyMesh->GetGroupColor(0) >> 24, 0u);
}

TEST_F(CelestialPanelTest, ProjectionOnAndOffAnEvenNumberOfTimesKeepsTheSizes) {
    const float earth = Reach(*view->earthMesh), axis = Reach(*view->axisMesh),
                sky = Reach(*view->skyMesh);
    Click(ids::IDC_PROJECT_ON_SPHERE);
    EXPECT_EQ(view->m_projectOnSphere, 1);
    EXPECT_NEAR(Reach(*view->earthMesh), earth * 51, earth * 51 * 1e-4);
    EXPECT_NEAR(Reach(*view->skyMesh), sky * 100, sky * 100 * 1e-4);
    for (int n = 1; n < 8; ++n) Click(ids::IDC_PROJECT_ON_SPHERE);
    EXPECT_EQ(view->m_projectOnSphere, 0);
    EXPECT_NEAR(Reach(*view->earthMesh), earth, earth * 1e-4);
    EXPECT_NEAR(Reach(*view->axisMesh), axis, axis * 1e-4);
    EXPECT_NEAR(Reach(*view->skyMesh), sky, sky * 1e-4);
}

TEST_F(CelestialPanelTest, SwitchesHangTheirFramesUnderTheSphereOrTakeThemOff) {
    rm::Frame* sphere = view->sphereFrame.get();
    rm::Frame* sun = view->planetTable[resources::kPlanetEarthRow].frame;
    ASSERT_NE(sun, nullptr);
    rm::Frame* sunParent = sun->GetParent();
    Click(ids::IDC_PLANETS);
    for (int row = 0; row < resources::kPlanetCount; ++row) {
        if (row != resources::kPlanetEarthRow) {
            EXPECT_EQ(view->planetTable[row].frame->GetParent(), nullptr) << row;
        }
    }
    EXPECT_EQ(sun->GetParent(), sunParent) << "the sun stays";
    EXPECT_EQ(view->sunFrame->GetScene(), view->scene);
    Click(ids::IDC_PLANETS);
    for (int row = 0; row < resources::kPlanetCount; ++row)
        EXPECT_EQ(view->planetTable[row].frame->GetParent(),
                  row == resources::kPlanetEarthRow ? sunParent : sphere)
            << row;

    struct Case {
        int id;
        rm::FramePtr* frame;
    } cases[] = {{ids::IDC_EQUATOR, &view->equatorFrame},
                 {ids::IDC_ECLIPTIC, &view->eclipticFrame},
                 {ids::IDC_SCALES, &view->labelFrame}};
    for (const Case& c : cases) {
        ASSERT_TRUE(*c.frame) << c.id;
        Click(c.id);
        EXPECT_EQ((*c.frame)->GetParent(), nullptr) << c.id;
        Click(c.id);
        EXPECT_EQ((*c.frame)->GetParent(), sphere) << c.id;
    }
    auto gridShown = [&] {
        for (const CWorldFrame::Child* k = view->gridFrame->Children(); k; k = k->next)
            if (k->primitive == static_cast<CMesh*>(view->vorelGrid))
                return true;
        return false;
    };
    Click(ids::IDC_GRID);
    EXPECT_FALSE(gridShown());
    Click(ids::IDC_GRID);
    EXPECT_TRUE(gridShown());
}

TEST_F(CelestialPanelTest, TheOverlayIsWrittenInChineseOrEnglish) {
    const int pixels = static_cast<int>(Picture(view).size());
    Click(ids::IDC_BOUNDARIES);
    Click(ids::IDC_CONSTELLATION_NAMES);
    Click(ids::IDC_STAR_NAMES);
    Click(ids::IDC_FIGURES);
    const std::vector<COLORREF> chinese = Picture(view);
    Save("all_chinese");
    EXPECT_GT(CountColour(chinese, kNameMarker), 16 * 30);
    EXPECT_GT(CountColour(chinese, kNameText), 1000);
    EXPECT_GT(CountColour(chinese, kStarMarker), 16 * 10);
    EXPECT_GT(CountColour(chinese, kFigure), 2000);

    Click(ids::IDC_ENGLISH);
    EXPECT_EQ(scene::language, 'e');
    EXPECT_FALSE(Checked(ids::IDC_CHINESE));
    const std::vector<COLORREF> english = Picture(view);
    Save("all_english");
    // The same markers and lines; three letters instead of three characters.
    EXPECT_EQ(CountColour(english, kNameMarker) > 0, true);
    EXPECT_LT(CountColour(english, kNameText), CountColour(chinese, kNameText));
    EXPECT_EQ(static_cast<int>(english.size()), pixels);
    Click(ids::IDC_CHINESE);
    EXPECT_EQ(scene::language, 'c');

    // Off again: none of the overlay's colours is left.
    Click(ids::IDC_CONSTELLATION_NAMES);
    Click(ids::IDC_STAR_NAMES);
    Click(ids::IDC_FIGURES);
    const std::vector<COLORREF> bare = Picture(view);
    EXPECT_EQ(CountColour(bare, kNameMarker), 0);
    EXPECT_EQ(CountColour(bare, kStarMarker), 0);
    EXPECT_EQ(CountColour(bare, kFigure), 0);
}

TEST_F(CelestialPanelTest, ListsChooseConstellationsAndClasses) {
    Click(ids::IDC_BOUNDARIES);
    Click(ids::IDC_CONSTELLATION_NAMES);
    Click(ids::IDC_FIGURES);
    Choose(ids::IDC_CONSTELLATION_LIST, 2);  // "黃道十二宮"
    const CConstellations& c = view->m_constellations;
    EXPECT_EQ(std::count(std::begin(c.selected), std::end(c.selected), 1), 12);
    Save("zodiac");

    Click(ids::IDC_STAR_NAMES);
    Choose(ids::IDC_CONSTELLATION_LIST, 17 + 59);  // "獵戶座 Ori"
    // A quarter turn brings Orion (near 6h) to the middle of the view.
    for (int i = 0; i < 18; ++i) view->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_EQ(std::count(std::begin(c.selected), std::end(c.selected), 1), 1);
    EXPECT_EQ(c.selected[59], 1);
    const std::vector<COLORREF> orion = Picture(view);
    EXPECT_GE(CountColour(orion, kStarMarker), 4 * 10) << "Rigel, Betelgeuse, Alnilam ...";
    Save("orion_star_names");

    Choose(ids::IDC_CONSTELLATION_LIST, 1);
    Click(ids::IDC_MAGNITUDE_ONLY);
    EXPECT_EQ(c.minClass, 3);
    EXPECT_FALSE(Checked(ids::IDC_MAGNITUDE_BRIGHTER));
    Choose(ids::IDC_MAGNITUDE_LIST, 2);
    EXPECT_EQ(c.maxClass, 3);
    for (int n = 0; n <= c.starFrameCount; ++n)
        EXPECT_EQ(c.starFrames[n]->GetParent() != nullptr, c.StarClass(n) == 3) << n;
    Save("class3_only");
    Click(ids::IDC_MAGNITUDE_BRIGHTER);
    EXPECT_EQ(c.minClass, 1);
    Choose(ids::IDC_MAGNITUDE_LIST, 4);
    for (int n = 0; n <= c.starFrameCount; ++n) EXPECT_NE(c.starFrames[n]->GetParent(), nullptr);
}

TEST_F(CelestialPanelTest, StepsAsideAndComesBackUnchanged) {
    Click(ids::IDC_BOUNDARIES);
    Click(ids::IDC_FIGURES);
    Scroll(ids::IDC_SKY_OPACITY, SB_THUMBPOSITION, 6);
    RECT panelBefore = WindowRect(panel), viewBefore = WindowRect(view);
    const std::vector<COLORREF> before = Picture(view);

    Click(ids::IDC_BACK_TO_TEXT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsIconic() != FALSE; }, 10000));
    view->ShowWindow(SW_RESTORE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsIconic() == FALSE; }, 10000));
    win::PumpMessages();

    EXPECT_TRUE(Checked(ids::IDC_BOUNDARIES));
    EXPECT_TRUE(Checked(ids::IDC_FIGURES));
    EXPECT_EQ(panel->m_skyOpacity, 6);
    const RECT panelAfter = WindowRect(panel), viewAfter = WindowRect(view);
    EXPECT_EQ(panelAfter.left, panelBefore.left);
    EXPECT_EQ(panelAfter.top, panelBefore.top);
    EXPECT_EQ(panelAfter.bottom, panelBefore.bottom);
    EXPECT_EQ(viewAfter.right, viewBefore.right);
    EXPECT_EQ(viewAfter.bottom, viewBefore.bottom);
    view->Refresh();
    const std::vector<COLORREF> after = Picture(view);
    ASSERT_EQ(after.size(), before.size());
    size_t differ = 0;
    for (size_t i = 0; i < after.size(); ++i) differ += after[i] != before[i];
    EXPECT_EQ(differ, 0u);
}

TEST_F(CelestialPanelTest, HelpStartsTheViewerAndSaysSoOnTheView) {
    // A stand-in viewer on the search path that writes down its command line, started from
    // a folder without the real one.
    testsupport::TempFolder temp("sphere_help");
    ASSERT_TRUE(temp.ok());
    const fs::path& dir = temp.path();
    const fs::path log = dir / "args";
    {
        std::ofstream script(dir / "Pagora");
        script << "#!/bin/sh\necho \"$@\" >> " << log.string() << "\n";
    }
    fs::permissions(dir / "Pagora", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    fs::current_path(dir);
    const COLORREF waitText = RGB(250, 150, 100);
    ASSERT_EQ(CountColour(Picture(view), waitText), 0);
    Click(ids::IDC_HELP);
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_GT(CountColour(Picture(view), waitText), 50) << "the wait message";
    std::string line;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::ifstream in(log);
            return static_cast<bool>(std::getline(in, line));
        },
        20000));
    EXPECT_EQ(line, "help_htm/help_vorel.htm -top");
}

TEST_F(CelestialPanelTest, CaptionIsNoHandleAndColoursAreThePanels) {
    QWidget* w = panel->Impl().widget.data();
    // The client area as the program knows it, which the hit test goes by.
    RECT size;
    panel->GetClientRect(&size);
    POINT origin{0, 0};
    panel->ClientToScreen(&origin);
    const QRect client(origin.x, origin.y, size.right, size.bottom);
    EXPECT_EQ(
        panel->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.center().x(), client.top() - 5)),
        HTNOWHERE);
    EXPECT_EQ(
        panel->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.center().x(), client.center().y())),
        HTCLIENT);
    // The panel's green behind its controls, dark red text on a white field in its lists
    // (the toolkit's style shades the field a little).
    const QImage picture = w->grab().toImage();
    const QColor corner = picture.pixelColor(picture.width() - 3, picture.height() - 3);
    EXPECT_EQ(corner, QColor(100, 200, 100));
    QWidget* list = panel->GetDlgItem(ids::IDC_CONSTELLATION_LIST)->Impl().widget.data();
    const QImage box = list->grab().toImage();
    int red = 0, white = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QColor c = box.pixelColor(x, y);
            red += c == QColor(155, 0, 0);
            white += c.red() > 230 && c.green() > 230 && c.blue() > 230;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, box.width() * box.height() / 3);
}

// Started from a course folder with a file missing.
class CelestialPanelDataTest : public shelltest::ShellTest {
  protected:
    void TearDown() override {
        if (view != nullptr)
            view->DestroyWindow();
        shelltest::ShellTest::TearDown();
    }
    CMainView* view = nullptr;
};

TEST_F(CelestialPanelDataTest, WithoutTheSceneEverySwitchDoesNothingHarmful) {
    UseDataWithout("sky.x");
    view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_sceneBuilt, 0);
    CCelestialPanel* panel = view->m_spherePanel.get();
    ASSERT_NE(panel, nullptr);
    for (int id = ids::IDC_BOUNDARIES; id <= ids::IDC_FIGURES; ++id)
        win::Button(panel->GetDlgItem(id)).Click();
    for (int id :
         {ids::IDC_ENGLISH, ids::IDC_EQUATOR, ids::IDC_ECLIPTIC, ids::IDC_PLANETS,
          ids::IDC_PROJECT_ON_SPHERE, ids::IDC_SCALES, ids::IDC_GRID, ids::IDC_MAGNITUDE_ONLY})
        win::Button(panel->GetDlgItem(id)).Click();
    for (int bar : {ids::IDC_BRIGHTNESS, ids::IDC_SKY_OPACITY, ids::IDC_SPHERE_OPACITY})
        panel->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                           reinterpret_cast<LPARAM>(panel->GetDlgItem(bar)));
    HWND list = panel->GetDlgItem(ids::IDC_CONSTELLATION_LIST);
    win::ComboBox(list).SetCurSel(2);
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(ids::IDC_CONSTELLATION_LIST, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(std::count(std::begin(view->m_constellations.selected),
                         std::end(view->m_constellations.selected), 1),
              12)
        << "the selection is kept for a scene that is not there";
    EXPECT_EQ(panel->m_brightness, 4);
}

TEST_F(CelestialPanelDataTest, AMissingStarDotLeavesItsStarsWithoutADot) {
    UseDataWithout("1.bmp");
    view = Start<CMainView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_sceneBuilt, 1);
    const CConstellations& c = view->m_constellations;
    EXPECT_FALSE(view->labelTextures[CConstellations::kFirstDotSlot]);
    int withoutDot = 0;
    for (int n = 0; n <= c.starFrameCount; ++n) {
        EXPECT_EQ(c.starFrames[n]->Visuals().empty(), c.StarClass(n) == 1) << n;
        withoutDot += c.StarClass(n) == 1;
    }
    EXPECT_GT(withoutDot, 10);
    EXPECT_TRUE(boxes.empty()) << "nothing to tell the user";
}

}  // namespace
