// The solar panel's buttons, list and brightness bar driven as a user drives them, with
// what they change in the scene and in the picture.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "resources/dialogs/control_ids.h"
#include "tests/rira/view_fixture.h"
#include "tests/support/temp_folder.h"

namespace riratest {
namespace {

namespace solar = resources::solar;
constexpr DWORD kOrbit = resources::kBodyShowsOrbit;

bool Shows(const rm::Frame* frame, const rm::Visual* visual) {
    for (const auto& v : frame->Visuals())
        if (v.get() == visual)
            return true;
    return false;
}

TEST_F(SolarViewTest, OrbitForAllBodiesTogglesEachByItsOwnBit) {
    ASSERT_NE(Start(), nullptr);
    CSolarSystem& scene = view->scene;
    Choose(3);  // 金星: its orbit alone off
    Click(solar::IDC_ORBIT);
    EXPECT_FALSE(scene.rows[2].flags & kOrbit);
    Choose(0);  // 所有星球: the buttons stay as they are
    EXPECT_FALSE(Checked(solar::IDC_ORBIT));
    Click(solar::IDC_ORBIT);
    for (int i = 0; i < resources::kBodyRowCount; ++i)
        EXPECT_EQ((scene.rows[i].flags & kOrbit) != 0, i == 2) << scene.rows[i].name;
    EXPECT_TRUE(Shows(view->contentFrame.get(), scene.rows[2].orbitBuilder));
    EXPECT_FALSE(Shows(view->contentFrame.get(), scene.rows[5].orbitBuilder));
    Click(solar::IDC_ORBIT);
    for (int i = 0; i < resources::kBodyRowCount; ++i)
        EXPECT_EQ((scene.rows[i].flags & kOrbit) != 0, i != 2) << scene.rows[i].name;
    EXPECT_EQ(win::GetFocus(), view) << "the view takes the keys back";
}

TEST_F(SolarViewTest, AllPartsSwitchesOnExactlyWhatWasOff) {
    ASSERT_NE(Start(), nullptr);
    CSolarSystem& scene = view->scene;
    Choose(4);  // 地球: orbit, axis and body shown
    EXPECT_TRUE(Checked(solar::IDC_ORBIT));
    EXPECT_FALSE(Checked(solar::IDC_NAME));
    Click(solar::IDC_ALL_PARTS);
    EXPECT_EQ(scene.rows[3].flags, 31u);
    EXPECT_EQ(scene.rows[4].flags, 21u) << "only the chosen body";
    for (int id : {solar::IDC_ORBIT, solar::IDC_ORBIT_PLANE, solar::IDC_AXIS, solar::IDC_NAME,
                   solar::IDC_BODY})
        EXPECT_TRUE(Checked(id)) << id;
    EXPECT_TRUE(Shows(scene.rows[3].positionFrame, scene.labels[3].get()));
    EXPECT_TRUE(Shows(view->contentFrame.get(), scene.rows[3].planeBuilder));
    EXPECT_TRUE(Shows(scene.rows[3].spinFrame, scene.rows[3].bodyBuilder)) << "kept on";
    Click(solar::IDC_ALL_PARTS);
    EXPECT_EQ(scene.rows[3].flags, 0u);
    EXPECT_FALSE(Shows(scene.rows[3].spinFrame, scene.rows[3].bodyBuilder));
    // Choosing a body shows its own state.
    Choose(5);
    EXPECT_TRUE(Checked(solar::IDC_ORBIT));
    EXPECT_FALSE(Checked(solar::IDC_ORBIT_PLANE));
    Choose(4);
    EXPECT_FALSE(Checked(solar::IDC_ORBIT));
}

TEST_F(SolarViewTest, BodyAndRingGoTogether) {
    ASSERT_NE(Start(), nullptr);
    Choose(7);  // 土星
    Click(solar::IDC_BODY);
    EXPECT_FALSE(Shows(view->scene.rows[6].positionFrame, view->scene.ringBuilder.get()));
    Click(solar::IDC_BODY);
    EXPECT_TRUE(Shows(view->scene.rows[6].positionFrame, view->scene.ringBuilder.get()));
}

TEST_F(SolarViewTest, BrightnessRunsFromThePointLightAloneToWhite) {
    ASSERT_NE(Start(), nullptr);
    HWND bar = Panel().GetDlgItem(solar::IDC_BRIGHTNESS);
    auto scroll = [&](UINT code, int pos = 0) {
        Panel().SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(bar));
    };
    // The dark side of Jupiter, away from the sun: only the ambient light reaches it.
    const POINT sun = OnScreen(view->contentFrame.get(), {0, 0, 0});
    const POINT centre = OnScreen(view->scene.rows[5].positionFrame, {0, 0, 0});
    const float jupiterPixels =
        1.0f / (120.0f / std::min(view->viewport->GetWidth(), view->viewport->GetHeight()));
    const int dx = centre.x > sun.x ? 1 : -1, dy = centre.y > sun.y ? 1 : -1;
    const int far = static_cast<int>(jupiterPixels * 0.6f);
    auto darkSide = [&] {
        COLORREF c = PixelAt(view, centre.x + dx * far, centre.y + dy * far);
        return GetRValue(c) + GetGValue(c) + GetBValue(c);
    };
    for (int i = 0; i < 8; ++i) scroll(SB_LINELEFT);
    EXPECT_EQ(Panel().m_brightness, 0) << "stops at 0";
    EXPECT_EQ(win::ScrollBar(bar).GetScrollPos(), 0);
    EXPECT_FLOAT_EQ(view->ambientLight->Red(), 0);
    const int dark = darkSide();
    scroll(SB_THUMBPOSITION, 10);
    scroll(SB_PAGERIGHT);
    EXPECT_EQ(Panel().m_brightness, 10) << "stops at 10";
    EXPECT_FLOAT_EQ(view->ambientLight->Red(), 1);
    EXPECT_FLOAT_EQ(view->ambientLight->Blue(), 1);
    EXPECT_GT(darkSide(), dark + 60) << "white ambient light shows the night side";
    scroll(SB_ENDSCROLL);
    EXPECT_EQ(Panel().m_brightness, 10);
    EXPECT_EQ(view->updateRequested, 0) << "the device update went with the frame";
}

TEST_F(SolarViewTest, AdjustedOrbitsSwapTheShownPlanes) {
    ASSERT_NE(Start(), nullptr);
    CSolarSystem& scene = view->scene;
    Choose(4);
    Click(solar::IDC_ORBIT_PLANE);
    ASSERT_TRUE(Shows(view->contentFrame.get(), scene.rows[3].planeBuilder));
    Click(solar::IDC_ADJUSTED_ORBITS);
    EXPECT_TRUE(scene.adjustedOrbits);
    EXPECT_FALSE(Shows(view->contentFrame.get(), scene.rows[3].planeBuilder));
    EXPECT_TRUE(Shows(view->contentFrame.get(), scene.rows[14].planeBuilder));
    Click(solar::IDC_ADJUSTED_ORBITS);
    EXPECT_FALSE(scene.adjustedOrbits);
    EXPECT_TRUE(Shows(view->contentFrame.get(), scene.rows[3].planeBuilder));
}

TEST_F(SolarViewTest, ReferenceButtonsShowTheCirclesAndPlanes) {
    ASSERT_NE(Start(), nullptr);
    CSolarSystem& scene = view->scene;
    Click(solar::IDC_ECLIPTIC);
    EXPECT_EQ(scene.eclipticLineFrame->GetParent(), view->contentFrame.get());
    EXPECT_EQ(scene.eclipticLineFrame->Children().size(), 6u) << "the season markers ride on it";
    Click(solar::IDC_ECLIPTIC_PLANE);
    EXPECT_EQ(scene.eclipticPlaneFrame->GetParent(), view->contentFrame.get());
    Click(solar::IDC_EQUATOR);
    EXPECT_EQ(scene.equatorLabelFrame->GetParent(), view->contentFrame.get());
    Click(solar::IDC_EQUATOR_PLANE);
    EXPECT_TRUE(Shows(view->contentFrame.get(), scene.rows[10].planeBuilder));
    for (int id : {solar::IDC_ECLIPTIC, solar::IDC_ECLIPTIC_PLANE, solar::IDC_EQUATOR,
                   solar::IDC_EQUATOR_PLANE})
        Click(id);
    EXPECT_EQ(scene.eclipticLineFrame->GetParent(), nullptr);
    EXPECT_EQ(scene.eclipticPlaneFrame->GetParent(), nullptr);
    EXPECT_EQ(scene.equatorLabelFrame->GetParent(), nullptr);
    EXPECT_FALSE(Shows(view->contentFrame.get(), scene.rows[10].planeBuilder));
}

TEST_F(SolarViewTest, BackToTheTextMinimisesTheView) {
    ASSERT_NE(Start(), nullptr);
    Click(solar::IDC_BACK_TO_TEXT);
    EXPECT_TRUE(PumpUntil([&] { return view->IsIconic() != FALSE; }));
}

TEST_F(SolarViewTest, HelpStartsTheViewerOnTheSolarPageAndSaysSo) {
    ASSERT_NE(Start(), nullptr);
    // A stand-in viewer in the current folder, where the command is looked for after the
    // program's own folder, writes down its command line.
    testsupport::TempFolder temp("rira_help");
    ASSERT_TRUE(temp.ok());
    const fs::path& dir = temp.path();
    {
        std::ofstream script(dir / "Pagora");
        script << "#!/bin/sh\necho \"$@\" >> " << (dir / "args").string() << "\n";
    }
    fs::permissions(dir / "Pagora", fs::perms::owner_all);
    fs::current_path(dir);
    Click(solar::IDC_HELP);
    // The wait text stands in the middle of the view until the next frame (a clock tick may
    // draw one soon).
    RECT c;
    view->GetClientRect(&c);
    int text = 0;
    for (int x = c.right / 2 - 200; x < c.right / 2 + 200; ++x)
        for (int y = c.bottom / 2 - 8; y < c.bottom / 2 + 8; ++y) {
            const COLORREF p = PixelAt(view, x, y);
            if (std::abs(GetRValue(p) - 250) < 40 && std::abs(GetGValue(p) - 150) < 40 &&
                std::abs(GetBValue(p) - 100) < 40)
                ++text;
        }
    EXPECT_GT(text, 50);
    std::string line;
    EXPECT_TRUE(PumpUntil([&] {
        std::ifstream in(dir / "args");
        return static_cast<bool>(std::getline(in, line));
    }));
    EXPECT_EQ(line, "help_htm/help_solar.htm -top");
    fs::current_path(TESSARY_STAGE_DIR);
}

}  // namespace
}  // namespace riratest
