// The solar-system scene built on its own, without a window: where the bodies stand for a
// day count, how they lean, what the adjusted-orbit mode does to orbits and sizes, and that
// showing and hiding parts puts back exactly what was there.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include "platform/dx/rm/texture.h"
#include "platform/gdi/application.h"
#include "resources/images/image_resources.h"
#include "resources/orbits/orbit_paths.h"
#include "rira/solar_system.h"

namespace riratest {
namespace {

namespace fs = std::filesystem;
using resources::kBodyRowCount;
using rm::operator*;

D3DVECTOR Point(int path, int k) {
    const float* p = resources::BodyPath(path)[k];
    return {p[0], p[1], p[2]};
}

void ExpectNear(D3DVECTOR a, D3DVECTOR b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The largest distance of a vertex from the builder's origin: the body's radius.
float Extent(const rm::MeshBuilder* builder) {
    float r = 0;
    for (const D3DVECTOR& p : builder->Positions()) r = std::max(r, std::sqrt(rm::Dot(p, p)));
    return r;
}

bool Shows(const rm::Frame* frame, const rm::Visual* visual) {
    for (const auto& v : frame->Visuals())
        if (v.get() == visual)
            return true;
    return false;
}

class SolarSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        // What the application object does first: the planets' maps become available.
        rm::Texture::RegisterImageResources(&resources::FindImageResource);
        start_ = fs::current_path();
        fs::current_path(TESSARY_STAGE_DIR);
        ASSERT_TRUE(SUCCEEDED(rm::RetainedMode::Create(&d3drm)));
        d3drm->CreateFrame(nullptr, &root);
        d3drm->CreateFrame(root, &content);
        scene.BuildSolarSystem(d3drm.get(), content.get(), &day);
    }
    void TearDown() override {
        scene.Release();
        fs::current_path(start_);
    }
    void MoveTo(double t) {
        day = t;
        scene.MoveBodies();
    }
    // Where row's frame stands relative to the frame its path is given in.
    D3DVECTOR PlaceOf(int row) const {
        const rm::Frame* frame = scene.rows[row].positionFrame;
        D3DVECTOR p{};
        frame->GetPosition(frame->GetParent(), &p);
        return p;
    }
    // The visuals of every frame below the content, for before/after comparisons.
    static void Collect(const rm::Frame* frame, std::vector<const void*>* out) {
        out->push_back(frame);
        for (const auto& v : frame->Visuals()) out->push_back(v.get());
        out->push_back(nullptr);
        for (const auto& c : frame->Children()) Collect(c.get(), out);
    }
    std::vector<const void*> Snapshot() const {
        std::vector<const void*> all;
        Collect(content.get(), &all);
        return all;
    }

    rm::RetainedModePtr d3drm;
    rm::FramePtr root, content;
    double day = 0;
    CSolarSystem scene;

  private:
    fs::path start_;
};

TEST_F(SolarSceneTest, EveryBodyHasItsFramesAndParts) {
    for (int i = 0; i < kBodyRowCount; ++i) {
        const resources::BodyRecord& r = scene.rows[i];
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.positionFrame, nullptr);
        ASSERT_NE(r.spinFrame, nullptr);
        EXPECT_EQ(r.spinFrame->GetParent(), r.positionFrame);
        EXPECT_EQ(r.flags, 21u) << "orbit, axis and body after building";
        EXPECT_GT(r.bodyBuilder->GetVertexCount(), 100u) << "the sphere of planet.x";
        const rm::MeshPtr& mesh = r.bodyBuilder->DisplayMesh();
        ASSERT_TRUE(mesh && mesh->GetGroupCount() > 0);
        const rm::TexturePtr map = mesh->GetGroupTexture(0);
        ASSERT_TRUE(map) << "the body's map, resource x" << r.name;
        EXPECT_GE(map->Width(), 2 * map->Height() - 2) << "an equirectangular map";
        EXPECT_TRUE(Shows(r.spinFrame, r.bodyBuilder));
        EXPECT_TRUE(Shows(r.spinFrame, r.axisBuilder));
        EXPECT_FALSE(Shows(r.positionFrame, scene.labels[i].get())) << "names start hidden";
        ASSERT_TRUE(scene.labels[i]) << "label bitmap xbmp/8" << r.name << ".bmp";
    }
    EXPECT_EQ(scene.rows[0].positionFrame->GetParent(), scene.rows[3].positionFrame)
        << "the moon rides on the earth";
    EXPECT_TRUE(Shows(scene.rows[3].positionFrame, scene.rows[0].orbitBuilder));
    EXPECT_TRUE(Shows(content.get(), scene.rows[5].orbitBuilder));
    EXPECT_TRUE(Shows(scene.rows[6].positionFrame, scene.ringBuilder.get()));
    // The reference frames are built but hidden.
    EXPECT_EQ(scene.eclipticLineFrame->GetParent(), nullptr);
    EXPECT_EQ(scene.eclipticPlaneFrame->GetParent(), nullptr);
    EXPECT_EQ(scene.equatorLabelFrame->GetParent(), nullptr);
    EXPECT_FALSE(Shows(content.get(), scene.rows[10].orbitBuilder));
}

TEST_F(SolarSceneTest, DayZeroAndOnePeriodPutEveryBodyAtPointZero) {
    for (int i = 0; i < kBodyRowCount; ++i) {
        SCOPED_TRACE(scene.rows[i].name);
        MoveTo(0);
        ExpectNear(PlaceOf(i), Point(i, 0), 1e-4f, "day 0");
        MoveTo(scene.rows[i].period);
        ExpectNear(PlaceOf(i), Point(i, 0),
                   2e-3f * std::max(1.0f, std::sqrt(rm::Dot(Point(i, 0), Point(i, 0)))),
                   "one period on");
        // A quarter period on is point 30, a stored point, not an interpolated one.
        MoveTo(scene.rows[i].period * 0.25);
        ExpectNear(PlaceOf(i), Point(i, 30),
                   2e-3f * std::max(1.0f, std::sqrt(rm::Dot(Point(i, 30), Point(i, 30)))),
                   "a quarter period on");
    }
}

TEST_F(SolarSceneTest, TheEarthStandsUprightAndUranusLiesOnItsSide) {
    // The spin axis is the position frame's y axis, seen in the content's axes.
    auto axisOf = [&](int row) {
        const rm::Matrix& m = scene.rows[row].positionFrame->Local();
        return D3DVECTOR{m.m[1][0], m.m[1][1], m.m[1][2]};
    };
    ExpectNear(axisOf(3), {0, 1, 0}, 1e-6f, "earth");
    const rm::Matrix uranus = rm::Matrix::Rotation({0, 0, 1}, -74.5f * 0.017453292f);
    const D3DVECTOR expected{uranus.m[1][0], uranus.m[1][1], uranus.m[1][2]};
    ExpectNear(axisOf(7), expected, 1e-5f, "uranus");
    EXPECT_NEAR(std::acos(axisOf(7).y) / 0.017453292f, 74.5f, 1e-3f);
}

TEST_F(SolarSceneTest, EachBodyTurnsOnItsAxisWithTheDays) {
    MoveTo(0);
    const rm::Matrix before = scene.rows[3].spinFrame->Local();
    // A quarter of the earth's turn later its x axis points a quarter turn on.
    MoveTo(0.997269 / 4);
    const rm::Matrix after = scene.rows[3].spinFrame->Local();
    const float dot = before.m[0][0] * after.m[0][0] + before.m[0][1] * after.m[0][1] +
                      before.m[0][2] * after.m[0][2];
    EXPECT_NEAR(dot, 0, 1e-3f);
    EXPECT_NEAR(after.m[1][1], 1, 1e-6f) << "about its own y axis";
}

TEST_F(SolarSceneTest, AdjustedOrbitsSpreadTheMoonAndEnlargeTheBodiesAndGoBack) {
    MoveTo(0);
    const float earthSize = 6.378f / 71.492f;
    const float sphere = Extent(scene.rows[3].bodyBuilder) / earthSize;
    EXPECT_NEAR(sphere, 1, 1e-3f) << "planet.x is a unit sphere";
    std::vector<float> sizes;
    for (int i = 0; i < kBodyRowCount; ++i) sizes.push_back(Extent(scene.rows[i].bodyBuilder));

    scene.SetAdjustedOrbits(TRUE);
    MoveTo(0);
    const D3DVECTOR moon = Point(0, 0);
    ExpectNear(PlaceOf(0), moon * 7.5f, 1e-4f, "the moon at 7.5 times its distance");
    ExpectNear(PlaceOf(3), Point(3, 0) * 8.0f, 1e-4f, "the earth's orbit 8 times");
    ExpectNear(PlaceOf(9), Point(9, 0), 1e-4f, "pluto keeps its orbit");
    EXPECT_NEAR(Extent(scene.rows[3].bodyBuilder), 1.2f * std::pow(earthSize, 0.25f) * sphere,
                1e-4f);
    D3DVALUE w, h;
    scene.sunTexture->GetDecalSize(&w, &h);
    EXPECT_FLOAT_EQ(w, 0.5f);

    scene.SetAdjustedOrbits(FALSE);
    MoveTo(0);
    ExpectNear(PlaceOf(0), moon, 1e-5f, "the moon back");
    for (int i = 0; i < kBodyRowCount; ++i)
        EXPECT_NEAR(Extent(scene.rows[i].bodyBuilder), sizes[i], sizes[i] * 1e-4f)
            << scene.rows[i].name;
    scene.sunTexture->GetDecalSize(&w, &h);
    EXPECT_FLOAT_EQ(w, 0.05f);
}

// The visuals of a body's spin frame that are not its axis: the sphere it is drawn with.
std::vector<rm::MeshBuilder*> Spheres(const resources::BodyRecord& r) {
    std::vector<rm::MeshBuilder*> out;
    for (const auto& v : r.spinFrame->Visuals())
        if (v.get() != r.axisBuilder && v->VisualKind() == rm::Visual::Kind::MeshBuilder)
            out.push_back(static_cast<rm::MeshBuilder*>(v.get()));
    return out;
}

// A body a few pixels across is drawn with a coarser copy of its sphere, of the same size,
// map and frame; the full sphere comes back when it is large again.
TEST_F(SolarSceneTest, SmallBodiesAreDrawnWithCoarserSpheres) {
    const resources::BodyRecord& jupiter = scene.rows[5];  // radius 1 scene unit
    rm::MeshBuilder* full = jupiter.bodyBuilder;
    const DWORD fullCorners = full->GetVertexCount();
    const float size = Extent(full);
    const rm::TexturePtr map = full->DisplayMesh()->GetGroupTexture(0);
    struct Case {
        float pixelsPerUnit;
        int level;  // 0 the full sphere, then ever coarser
    } cases[] = {{0, 0}, {200, 0},  {53, 0},   {51, 1}, {20, 1},
                 {3, 1}, {1.5f, 2}, {0.2f, 2}, {30, 1}, {0, 0}};
    DWORD corners[3] = {fullCorners, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerUnit);
        scene.SetPixelsPerUnit(c.pixelsPerUnit);
        MoveTo(0);
        const std::vector<rm::MeshBuilder*> shown = Spheres(jupiter);
        ASSERT_EQ(shown.size(), 1u) << "one sphere at a time";
        EXPECT_EQ(shown[0], jupiter.bodyBuilder) << "the row names the sphere shown";
        const DWORD n = shown[0]->GetVertexCount();
        if (corners[c.level] == 0)
            corners[c.level] = n;
        EXPECT_EQ(n, corners[c.level]);
        EXPECT_EQ(c.level == 0, shown[0] == full);
        EXPECT_NEAR(Extent(shown[0]), size, size * 1e-4f) << "the same size";
        EXPECT_EQ(shown[0]->DisplayMesh()->GetGroupTexture(0), map);
    }
    EXPECT_LT(corners[1], fullCorners / 3);
    EXPECT_LT(corners[2], corners[1] / 3);
}

// Every facet of a coarser sphere faces outward, its corners on the sphere, so it is drawn
// from every side as the sphere is.
TEST_F(SolarSceneTest, CoarserSpheresFaceOutward) {
    for (float pixels : {30.0f, 1.0f}) {
        scene.SetPixelsPerUnit(pixels);
        MoveTo(0);
        rm::MeshBuilder* body = scene.rows[5].bodyBuilder;
        ASSERT_GT(body->GetVertexCount(), 0u);
        const float radius = Extent(body);
        for (const D3DVECTOR& p : body->Positions())
            ASSERT_NEAR(std::sqrt(rm::Dot(p, p)), radius, radius * 1e-5f);
        const rm::MeshGroup& g = body->DisplayMesh()->Groups().at(0);
        ASSERT_GE(g.indices.size(), 3 * 32u);
        for (std::size_t k = 0; k + 2 < g.indices.size(); k += 3) {
            const D3DVECTOR a = g.vertices[g.indices[k]].position,
                            b = g.vertices[g.indices[k + 1]].position,
                            c = g.vertices[g.indices[k + 2]].position;
            // Clockwise from outside: (b - a) x (c - a) points away from the centre.
            const D3DVECTOR e1{b.x - a.x, b.y - a.y, b.z - a.z},
                e2{c.x - a.x, c.y - a.y, c.z - a.z};
            const D3DVECTOR out = rm::Cross(e1, e2);
            ASSERT_GT(rm::Dot(out, {a.x + b.x + c.x, a.y + b.y + c.y, a.z + b.z + c.z}), 0)
                << "facet " << k / 3 << " at " << pixels << " pixels a unit";
        }
    }
}

// The coarser spheres are switched with the body's other parts and sized with it.
TEST_F(SolarSceneTest, CoarserSpheresFollowTheBodysSwitchAndSize) {
    scene.SetPixelsPerUnit(30);
    MoveTo(0);
    const resources::BodyRecord& earth = scene.rows[3];
    const rm::MeshBuilder* coarse = earth.bodyBuilder;
    const float size = Extent(coarse);
    scene.ToggleBodyParts(3, resources::kBodyShowsBody);
    EXPECT_TRUE(Spheres(earth).empty());
    scene.SetPixelsPerUnit(1);
    MoveTo(0);
    EXPECT_TRUE(Spheres(earth).empty()) << "a hidden body stays hidden at every size";
    scene.ToggleBodyParts(3, resources::kBodyShowsBody);
    ASSERT_EQ(Spheres(earth).size(), 1u);
    EXPECT_EQ(Spheres(earth)[0], earth.bodyBuilder);
    EXPECT_LT(earth.bodyBuilder->GetVertexCount(), coarse->GetVertexCount()) << "coarser still";
    scene.SetPixelsPerUnit(30);
    MoveTo(0);
    ASSERT_EQ(Spheres(earth).size(), 1u);
    EXPECT_EQ(Spheres(earth)[0], coarse);

    // Adjusted, the earth is 1.2 (6.378 / 71.492)^(1/4) units: 20 pixels, still coarse.
    scene.SetAdjustedOrbits(TRUE);
    MoveTo(0);
    EXPECT_NEAR(Extent(earth.bodyBuilder), 1.2f * std::pow(6.378f / 71.492f, 0.25f), 1e-3f);
    // Larger than 52 pixels it is drawn with the full sphere, of the same size.
    scene.SetPixelsPerUnit(100);
    MoveTo(0);
    EXPECT_GT(earth.bodyBuilder->GetVertexCount(), coarse->GetVertexCount());
    EXPECT_NEAR(Extent(earth.bodyBuilder), 1.2f * std::pow(6.378f / 71.492f, 0.25f), 1e-3f);
    scene.SetAdjustedOrbits(FALSE);
    scene.SetPixelsPerUnit(30);
    MoveTo(0);
    EXPECT_EQ(earth.bodyBuilder, coarse);
    EXPECT_NEAR(Extent(coarse), size, size * 1e-4f) << "back to its true size";
}

TEST_F(SolarSceneTest, TogglingEveryPartTwiceLeavesTheSceneAsItWas) {
    const std::vector<const void*> before = Snapshot();
    for (int i = 0; i < kBodyRowCount; ++i) {
        scene.ToggleBodyParts(i, 31);
        EXPECT_EQ(scene.rows[i].flags, 10u) << "plane and name on, the rest off";
    }
    EXPECT_NE(Snapshot(), before);
    for (int i = 0; i < kBodyRowCount; ++i) scene.ToggleBodyParts(i, 31);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SolarSceneTest, TheMoonsOrbitAndPlaneHangOnTheEarth) {
    rm::Frame* earth = scene.rows[3].positionFrame;
    scene.ToggleBodyParts(0, resources::kBodyShowsOrbit | resources::kBodyShowsPlane);
    EXPECT_FALSE(Shows(earth, scene.rows[0].orbitBuilder));
    EXPECT_TRUE(Shows(earth, scene.rows[0].planeBuilder));
    EXPECT_FALSE(Shows(content.get(), scene.rows[0].planeBuilder));
    // Wherever the earth goes, the moon's orbit is drawn around it.
    MoveTo(100);
    D3DVECTOR centre{}, zero{};
    earth->Transform(&centre, &zero);
    D3DVECTOR earthPlace{};
    earth->GetPosition(content.get(), &earthPlace);
    ExpectNear(centre, earthPlace, 1e-4f, "the earth's frame origin");
}

TEST_F(SolarSceneTest, AdjustedOrbitsSwapTheShownPlanesAndTubes) {
    scene.ToggleBodyParts(3, resources::kBodyShowsPlane);  // the earth's plane on
    ASSERT_TRUE(Shows(content.get(), scene.rows[3].planeBuilder));
    scene.SetAdjustedOrbits(TRUE);
    EXPECT_FALSE(Shows(content.get(), scene.rows[3].planeBuilder));
    EXPECT_TRUE(Shows(content.get(), scene.rows[14].planeBuilder));
    EXPECT_TRUE(Shows(content.get(), scene.rows[14].orbitBuilder));
    EXPECT_FALSE(Shows(content.get(), scene.rows[16].planeBuilder)) << "jupiter's plane was off";
    EXPECT_TRUE(Shows(scene.rows[3].positionFrame, scene.rows[11].orbitBuilder)) << "moon";
    // A part switched while adjusted acts on the adjusted copy.
    scene.ToggleBodyParts(3, resources::kBodyShowsPlane);
    EXPECT_FALSE(Shows(content.get(), scene.rows[14].planeBuilder));
    scene.SetAdjustedOrbits(FALSE);
    EXPECT_FALSE(Shows(content.get(), scene.rows[3].planeBuilder));
    EXPECT_TRUE(Shows(content.get(), scene.rows[3].orbitBuilder));
    EXPECT_FALSE(Shows(content.get(), scene.rows[14].orbitBuilder));
}

TEST_F(SolarSceneTest, LabelsShrinkLessThanTheView) {
    struct Case {
        float x, wide, narrow;
    } cases[] = {{170, 17, 8.5f}, {340, 34 * std::exp(-1.0f), 17 * std::exp(-1.0f)}};
    for (const Case& c : cases) {
        scene.SetLabelScale(c.x);
        D3DVALUE w, h;
        scene.labels[7]->GetDecalSize(&w, &h);
        EXPECT_NEAR(w, c.wide, 1e-3f) << c.x;
        EXPECT_NEAR(h, c.wide / 4, 1e-3f) << c.x;
        scene.labels[3]->GetDecalSize(&w, &h);
        EXPECT_NEAR(w, c.narrow, 1e-3f) << c.x;
        scene.labels[16]->GetDecalSize(&w, &h);
        EXPECT_NEAR(w, c.narrow, 1e-3f) << "equator labels";
    }
}

TEST_F(SolarSceneTest, EquatorAndEclipticShowAndHide) {
    scene.ShowEquator(TRUE);
    EXPECT_TRUE(Shows(content.get(), scene.rows[10].orbitBuilder));
    EXPECT_EQ(scene.equatorLabelFrame->GetParent(), content.get());
    scene.ShowEcliptic(TRUE);
    ASSERT_EQ(scene.eclipticLineFrame->GetParent(), content.get());
    // The ecliptic's pole leans 23.5 degrees from the celestial pole, toward -z.
    const rm::Matrix& m = scene.eclipticLineFrame->Local();
    EXPECT_NEAR(std::acos(m.m[1][1]) / 0.017453292f, 23.5f, 1e-3f);
    EXPECT_NEAR(m.m[0][0], 1, 1e-6f) << "the equinox line stays";
    scene.ShowEclipticPlane(TRUE);
    EXPECT_EQ(scene.eclipticPlaneFrame->GetParent(), content.get());
    scene.ShowEquatorPlane(TRUE);
    EXPECT_TRUE(Shows(content.get(), scene.rows[10].planeBuilder));
    scene.ShowEquator(FALSE);
    scene.ShowEcliptic(FALSE);
    scene.ShowEclipticPlane(FALSE);
    scene.ShowEquatorPlane(FALSE);
    EXPECT_FALSE(Shows(content.get(), scene.rows[10].orbitBuilder));
    EXPECT_FALSE(Shows(content.get(), scene.rows[10].planeBuilder));
    EXPECT_EQ(scene.eclipticLineFrame->GetParent(), nullptr);
    EXPECT_EQ(scene.eclipticPlaneFrame->GetParent(), nullptr);
    EXPECT_EQ(scene.equatorLabelFrame->GetParent(), nullptr);
}

// Looking along the celestial pole at the equator's disc, from either side, and then along
// the ecliptic's pole at both discs with both circles: a tube's or plane's triangle is left
// out exactly when one shown disc covers it wholly (all three corners behind that disc and
// inside its circle, a circle's own disc never counts), in the order drawn; a triangle whose
// corners only the two discs together cover is drawn. A plane hidden while the view turns
// is found again for the new view when it comes back. Hidden again, the discs cover
// nothing and every triangle comes back.
TEST_F(SolarSceneTest, TrianglesBehindAShownDiscAreLeftOut) {
    const float tilt = 23.5f * 0.017453292f;
    const D3DVECTOR equatorPole{0, 1, 0}, eclipticPole{0, std::cos(tilt), -std::sin(tilt)};
    // Whether the disc across pole covers p for a viewer looking along view, with room
    // to spare either way for the outline's margin.
    auto behind = [](D3DVECTOR pole, D3DVECTOR view, D3DVECTOR p, float spare) {
        const float t = rm::Dot(p, pole) / rm::Dot(view, pole);
        const D3DVECTOR q{p.x - view.x * t, p.y - view.y * t, p.z - view.z * t};
        return t > 0.05f + spare && std::sqrt(rm::Dot(q, q)) < 49.5f - spare;
    };
    struct Drawn {
        rm::MeshBuilder* builder;
        rm::Matrix toContent;
        int ownPole;  // the disc it lies on the rim of, or -1
    };
    // Checks every shown tube and plane against the discs of poles; gives the triangles
    // left out and those kept that only the two discs together cover.
    auto check = [&](const std::vector<D3DVECTOR>& poles, D3DVECTOR view, int* left,
                     int* keptByTwo) {
        std::vector<Drawn> drawn;
        for (int row = 1; row < kBodyRowCount; ++row)
            for (rm::MeshBuilder* b : {scene.rows[row].orbitBuilder, scene.rows[row].planeBuilder})
                if (Shows(content.get(), b))
                    drawn.push_back({b, rm::Matrix::Identity(), -1});
        if (Shows(content.get(), scene.rows[10].orbitBuilder))
            drawn.push_back({scene.rows[10].orbitBuilder, rm::Matrix::Identity(), 0});
        if (scene.eclipticLineFrame->GetParent() == content.get())
            drawn.push_back(
                {static_cast<rm::MeshBuilder*>(scene.eclipticLineFrame->Visuals().at(0).get()),
                 scene.eclipticLineFrame->Local(), 1});
        *left = *keptByTwo = 0;
        for (const Drawn& d : drawn) {
            rm::MeshPtr whole;
            ASSERT_TRUE(SUCCEEDED(d.builder->CreateMesh(&whole)));
            const std::vector<rm::MeshGroup>& shown = d.builder->DisplayMesh()->Groups();
            ASSERT_EQ(shown.size(), whole->Groups().size());
            for (std::size_t g = 0; g < shown.size(); ++g) {
                const rm::MeshGroup& all = whole->Groups()[g];
                const std::vector<std::uint32_t>& kept = shown[g].indices;
                std::size_t next = 0;
                for (std::size_t t = 0; t + 2 < all.indices.size(); t += 3) {
                    const std::uint32_t* tri = &all.indices[t];
                    const bool isKept =
                        next + 2 < kept.size() && std::equal(tri, tri + 3, kept.begin() + next);
                    next += isKept ? 3 : 0;
                    bool byOne = false, surelyByOne = false, byEach = true;
                    std::vector<bool> cornerCovered(3, false);
                    for (std::size_t k = 0; k < poles.size(); ++k) {
                        if (static_cast<int>(k) == d.ownPole)
                            continue;
                        bool all3 = true, surely3 = true;
                        for (int c = 0; c < 3; ++c) {
                            const D3DVECTOR p =
                                rm::TransformPoint(d.toContent, all.vertices[tri[c]].position);
                            all3 = all3 && behind(poles[k], view, p, -0.3f);
                            const bool surely = behind(poles[k], view, p, 0.3f);
                            surely3 = surely3 && surely;
                            cornerCovered[c] = cornerCovered[c] || surely;
                        }
                        byOne = byOne || all3;
                        surelyByOne = surelyByOne || surely3;
                    }
                    for (bool c : cornerCovered) byEach = byEach && c;
                    if (isKept) {
                        EXPECT_FALSE(surelyByOne) << "triangle " << t / 3 << " is covered";
                        *keptByTwo += byEach && !byOne;
                    } else {
                        ++*left;
                        EXPECT_TRUE(byOne) << "triangle " << t / 3 << " is not covered";
                    }
                }
                EXPECT_EQ(next, kept.size()) << "the drawn triangles keep their order";
            }
        }
    };

    rm::MeshBuilder* plutosPlane = scene.rows[9].planeBuilder;
    for (int row = 1; row < kBodyRowCount; ++row)
        scene.ToggleBodyParts(row, resources::kBodyShowsPlane);
    scene.SetPixelsPerUnit(9);
    scene.ShowEquatorPlane(TRUE);
    int left = 0, keptByTwo = 0;
    const D3DVECTOR down{0, -1, 0}, up{0, 1, 0};
    scene.LookAlong(down);
    check({equatorPole}, down, &left, &keptByTwo);
    EXPECT_GT(left, 1000);

    scene.ToggleBodyParts(9, resources::kBodyShowsPlane);
    scene.LookAlong(up);
    scene.ToggleBodyParts(9, resources::kBodyShowsPlane);
    ASSERT_TRUE(Shows(content.get(), plutosPlane));
    scene.LookAlong(up);
    check({equatorPole}, up, &left, &keptByTwo);
    EXPECT_GT(left, 1000);

    scene.ShowEclipticPlane(TRUE);
    scene.ShowEquator(TRUE);
    scene.ShowEcliptic(TRUE);
    const D3DVECTOR along = eclipticPole * -1.0f;
    scene.LookAlong(along);
    check({equatorPole, eclipticPole}, along, &left, &keptByTwo);
    EXPECT_GT(left, 1000);
    EXPECT_GT(keptByTwo, 0) << "corners covered by different discs";

    scene.ShowEquatorPlane(FALSE);
    scene.ShowEclipticPlane(FALSE);
    scene.LookAlong(along);
    check({}, along, &left, &keptByTwo);
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace riratest
