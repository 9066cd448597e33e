// The constellations in the real view's scene: what each list item selects, which stars
// and boundaries that attaches, which names qualify, and what the overlay writes.
#include "tests/panels/sphere_view_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "vorel/meshes/lines.h"
#include "vorel/okvapp/world_frame.h"
#include "vorel/scene/scene_tables.h"

namespace {

using shelltest::ForEachPixel;

constexpr int kCount = catalog::kConstellationCount;

int Selected(const CConstellations& c) {
    return static_cast<int>(std::count(std::begin(c.selected), std::end(c.selected), 1));
}

// The star numbers (of the whole table) whose frames hang under the star frame.
std::set<int> ShownStars(const CConstellations& c) {
    std::set<int> shown;
    for (int n = 0; n <= c.starFrameCount; ++n)
        if (c.starFrames[n]->GetParent() == c.starFrame.get())
            shown.insert(n);
    return shown;
}

int ShownBoundaries(const CConstellations& c) {
    int n = 0;
    for (const CWorldFrame::Child* k = c.gridFrame->Children(); k != nullptr; k = k->next)
        n += std::find(std::begin(c.boundaries), std::end(c.boundaries), k->primitive) !=
             std::end(c.boundaries);
    return n;
}

// Pixels of the view's picture in exactly this colour.
int CountColour(CMainView* view, COLORREF colour) {
    RECT r;
    view->GetClientRect(&r);
    int n = 0;
    ForEachPixel(view, 0, 0, r.right, r.bottom,
                 [&](int, int, COLORREF p) { n += (p & 0xFFFFFF) == colour; });
    return n;
}

class ConstellationsTest : public spheretest::SphereViewTest {
  protected:
    CConstellations& C() { return view->m_constellations; }
    void Select(int item, int magnitudeItem = 2, bool only = false, bool boundaries = true) {
        C().ApplySelection(ConstellationSelection{item, magnitudeItem, only, boundaries});
    }
};

TEST_F(ConstellationsTest, BuildMakesOneFramePerStarAndOneFigurePerConstellation) {
    EXPECT_EQ(C().starFrameCount, catalog::kStarTotal - 1);
    EXPECT_EQ(C().starFrame->GetParent(), view->sphereFrame.get());
    for (int i = 0; i < kCount; ++i) {
        ASSERT_NE(C().boundaries[i], nullptr) << i;
        EXPECT_EQ(C().boundaries[i]->vertices, catalog::boundaryPointPool);
        EXPECT_EQ(C().boundaries[i]->indexCount,
                  static_cast<DWORD>(catalog::constellationTable[i].boundaryIndexCount));
        EXPECT_FLOAT_EQ(C().boundaries[i]->model.m[0][0], 50.2f);
    }
    // The stars are on the sphere, each with the dot of its class.
    for (int n = 0; n <= C().starFrameCount; ++n) {
        D3DVECTOR p;
        C().starFrames[n]->GetPosition(C().starFrame.get(), &p);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 50, 0.01) << n;
        ASSERT_EQ(C().starFrames[n]->Visuals().size(), 1u) << n;
        EXPECT_EQ(C().starFrames[n]->Visuals()[0],
                  view->labelTextures[CConstellations::kFirstDotSlot + C().StarClass(n) - 1]);
    }
    // Names from the panel's list: "仙女座 And" first, "狐狸座 Vul" last.
    EXPECT_EQ(std::string(C().constellationChinese[0], 6), sys::Utf8ToBig5("仙女座"));
    EXPECT_EQ(std::string(C().constellationAbbrev[0], 3), "And");
    EXPECT_EQ(std::string(C().constellationAbbrev[kCount - 1], 3), "Vul");
    EXPECT_EQ(std::string(C().constellationAbbrev[11], 3), "Cac");
}

TEST_F(ConstellationsTest, EveryListItemSelectsWhatItNames) {
    for (int item = 0; item < catalog::kConstellationListCount; ++item) {
        Select(item);
        std::set<int> expected;
        if (item == 1)
            for (int i = 0; i < kCount; ++i) expected.insert(i);
        if (item == 2 || item == 3)  // "黃道十二宮" and the separator under it
            expected.insert(std::begin(catalog::zodiacTable), std::end(catalog::zodiacTable));
        if (item >= 4 && item < 16)
            expected.insert(catalog::zodiacTable[item - 4]);
        if (item >= 17)
            expected.insert(item - 17);
        std::set<int> got;
        for (int i = 0; i < kCount; ++i)
            if (C().selected[i])
                got.insert(i);
        EXPECT_EQ(got, expected) << "item " << item;
        EXPECT_EQ(C().allNames, item == 0 ? 1 : 0) << "item " << item;
        EXPECT_EQ(ShownBoundaries(C()), static_cast<int>(expected.size())) << "item " << item;
    }
    // A single sign by its zodiac entry is that constellation by its own entry.
    Select(4 + 5);  // "處女座 Vir"
    ASSERT_EQ(Selected(C()), 1);
    EXPECT_EQ(std::string(C().constellationAbbrev[catalog::zodiacTable[5]], 3), "Vir");
}

TEST_F(ConstellationsTest, HidingAllShowsNoStarOrBoundaryButWritesEveryName) {
    Select(0, 4, false, true);
    EXPECT_EQ(Selected(C()), 0);
    EXPECT_TRUE(ShownStars(C()).empty());
    EXPECT_EQ(ShownBoundaries(C()), 0);
    EXPECT_EQ(C().boundariesOn, 1);

    C().showConstellationNames = 1;
    C().showFarSide = 1;
    view->ProjectNames();
    for (int i = 0; i < kCount; ++i) EXPECT_TRUE(C().Qualifies(i)) << i;
    view->Refresh();
    // Each visible name's marker is on the picture, though no constellation is selected.
    C().showFarSide = 0;
    view->Refresh();
    int visible = 0, marked = 0;
    HDC dc = view->GetDC();
    for (int i = 0; i < kCount; ++i) {
        if (!C().nameVisible[i])
            continue;
        ++visible;
        const int x = static_cast<int>(C().nameScreenX[i]) - 2;
        const int y = static_cast<int>(C().nameScreenY[i]) - 2;
        marked += (GetPixel(dc, x, y) & 0xFFFFFF) == RGB(200, 100, 0);
    }
    view->ReleaseDC(dc);
    EXPECT_GT(visible, 30);
    // A later name's text may cover an earlier one's marker now and then.
    EXPECT_GE(marked, visible * 9 / 10);

    // Names alone: no figure and no bright-star name goes with them.
    C().showStarNames = 1;
    C().showFigures = 1;
    view->Refresh();
    EXPECT_EQ(CountColour(view, RGB(255, 0, 0)), 0);
    EXPECT_EQ(CountColour(view, RGB(0, 200, 0)), 0);
    Select(1, 4, false, true);
    view->Refresh();
    EXPECT_GT(CountColour(view, RGB(255, 0, 0)), 1000);
    EXPECT_GT(CountColour(view, RGB(0, 200, 0)), 16 * 10);
}

TEST_F(ConstellationsTest, OneClassAloneShowsExactlyThatClassOfTheSelection) {
    Select(2, 2, true);  // the zodiac, "三等星", "而已"
    EXPECT_EQ(C().minClass, 3);
    EXPECT_EQ(C().maxClass, 3);
    std::set<int> expected;
    for (int n = 0; n <= C().starFrameCount; ++n) {
        const int owner = C().StarConstellation(n);
        if (C().StarClass(n) == 3 &&
            std::find(std::begin(catalog::zodiacTable), std::end(catalog::zodiacTable), owner) !=
                std::end(catalog::zodiacTable))
            expected.insert(n);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ShownStars(C()), expected);

    // "以上": the class and every brighter one, from every constellation.
    C().ApplySelection(ConstellationSelection{1, 2, false, false});
    for (int n = 0; n <= C().starFrameCount; ++n)
        EXPECT_EQ(ShownStars(C()).count(n) == 1, C().StarClass(n) <= 3) << n;
    EXPECT_EQ(ShownBoundaries(C()), 0);
}

TEST_F(ConstellationsTest, AConstellationWithoutBrightStarsWritesNoStarName) {
    C().showStarNames = 1;
    const COLORREF marker = RGB(0, 200, 0);
    Select(17 + 0, 2, false, false);  // "仙女座 And": its list is empty
    ASSERT_EQ(catalog::constellationTable[0].brightStars[0], 0);
    view->Refresh();
    EXPECT_EQ(CountColour(view, marker), 0);
    Select(17 + 59, 2, false, false);  // "獵戶座 Ori"
    view->Refresh();
    EXPECT_GE(CountColour(view, marker), 4 * 8) << "Ori's bright stars are on the near side";
}

TEST_F(ConstellationsTest, DividedNamesAreVisibleOnlyBetweenTheFrontAndBackPlanes) {
    // A perspective camera at the centre looking toward +x, as the observer's sky does.
    rm::Viewport& port = *view->viewport;
    port.SetProjection(D3DRMPROJECT_PERSPECTIVE);
    port.SetField(0.8f);
    ASSERT_EQ(port.SetFront(1), D3DRM_OK);
    view->camera->SetPosition(view->sphereFrame.get(), 0, 0, 0);
    view->camera->SetOrientation(view->sphereFrame.get(), 1, 0, 0, 0, 1, 0);
    const OverlayMode divide{true};
    C().ProjectNames(port, divide);
    int ahead = 0;
    for (int i = 0; i < kCount; ++i) {
        const float x = catalog::constellationTable[i].nameAnchor[0];
        ahead += x > 1;
        if (std::fabs(x) > 1) {  // clear of the front plane
            EXPECT_EQ(C().nameVisible[i], x > 1 ? 1 : 0) << i;
        }
    }
    EXPECT_GT(ahead, 10);
    // A back plane nearer than the sphere's edge: only what lies between the planes.
    ASSERT_EQ(port.SetBack(30), D3DRM_OK);
    C().ProjectNames(port, divide);
    Select(1);
    int between = 0, farOff = -1;
    for (int i = 0; i < kCount; ++i) {
        const float x = catalog::constellationTable[i].nameAnchor[0];
        if (std::fabs(x - 1) < 0.5f || std::fabs(x - 30) < 0.5f)
            continue;  // on a plane
        const bool inside = x > 1 && x < 30;
        between += inside;
        if (x > 30)
            farOff = i;
        EXPECT_EQ(C().nameVisible[i], inside ? 1 : 0) << i << " at x " << x;
        EXPECT_EQ(C().Qualifies(i), inside) << i;
    }
    EXPECT_GT(between, 5);
    ASSERT_GE(farOff, 0);
    // Far-side names are written wherever they are.
    C().showFarSide = 1;
    EXPECT_TRUE(C().Qualifies(farOff));
}

}  // namespace
