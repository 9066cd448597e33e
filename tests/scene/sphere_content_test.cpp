// The sphere's content on a bare Retained-Mode scene: the bodies on their paths, the
// circles and markers where the sky has them, the scales, and missing data files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dx/rm/texture.h"
#include "platform/win/system.h"
#include "resources/images/image_resources.h"
#include "tests/support/temp_folder.h"
#include "vorel/scene/scene_tables.h"
#include "vorel/scene/sphere_content.h"

namespace {

namespace fs = std::filesystem;

float Reach(const rm::Mesh& mesh) {
    float r = 0;
    for (const auto& g : mesh.Groups())
        for (const auto& v : g.vertices)
            r = std::max(r, std::sqrt(v.position.x * v.position.x + v.position.y * v.position.y +
                                      v.position.z * v.position.z));
    return r;
}

void ExpectAt(const D3DVECTOR& p, float x, float y, float z, const std::string& what) {
    EXPECT_NEAR(p.x, x, 2e-3) << what;
    EXPECT_NEAR(p.y, y, 2e-3) << what;
    EXPECT_NEAR(p.z, z, 2e-3) << what;
}

class SphereContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rm::Texture::RegisterImageResources(&resources::FindImageResource);
        start_ = fs::current_path();
        fs::current_path(TESSARY_STAGE_DIR);
        ASSERT_TRUE(temp_.ok());
        trace_ = temp_ / "trace.log";
        setenv("TESSARY_TRACE_LOG", trace_.c_str(), 1);
        win::SetMessageBoxHook([](const std::string&, const std::string&, UINT) { return IDOK; });
    }
    void TearDown() override {
        win::SetMessageBoxHook(nullptr);
        unsetenv("TESSARY_TRACE_LOG");
        fs::current_path(start_);
    }

    // Builds from a copy of the data lacking one file.
    void UseDataWithout(const std::string& missing) {
        data_ = temp_ / "data";
        fs::create_directories(data_);
        fs::copy(fs::path(TESSARY_STAGE_DIR) / "planet_names", data_ / "planet_names",
                 fs::copy_options::recursive);
        fs::remove(data_ / "planet_names" / missing);
        fs::current_path(data_);
    }

    void Build() {
        ASSERT_TRUE(SUCCEEDED(rm::RetainedMode::Create(&rm_)));
        scene_ = rm::Frame::Create(nullptr);
        context_.d3drm = rm_.get();
        context_.scene = scene_.get();
        ASSERT_TRUE(BuildSkeleton(m, context_));
        ASSERT_TRUE(BuildSphereContent(m, context_));
    }

    D3DVECTOR InSphere(const rm::Frame* frame) const {
        D3DVECTOR p{};
        frame->GetPosition(m.sphereFrame.get(), &p);
        return p;
    }
    // The frames that show a label slot, in the order they were made.
    std::vector<rm::Frame*> Showing(const rm::Frame* parent, int slot) const {
        std::vector<rm::Frame*> found;
        for (const auto& child : parent->Children())
            for (const auto& v : child->Visuals())
                if (m.labelTextures[slot] && v == m.labelTextures[slot])
                    found.push_back(child.get());
        return found;
    }
    std::string Trace() const {
        std::ifstream in(trace_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    CSceneMembers m;
    rm::RetainedModePtr rm_;
    rm::FramePtr scene_;
    SceneContext context_;
    testsupport::TempFolder temp_{"sphere"};
    fs::path start_, data_, trace_;
};

TEST_F(SphereContentTest, EveryBodyIsAtTheStartOfItsPathAtTimeZeroAndAfterOnePeriod) {
    Build();
    const auto* paths = scene::OrbitPaths();
    for (int row = 0; row < resources::kPlanetCount; ++row) {
        const auto& record = m.planetTable[row];
        ASSERT_NE(record.frame, nullptr) << record.name;
        EXPECT_EQ(record.frame->GetParent(), m.sphereFrame.get());
        const auto* start = paths[row][0];
        for (float t : {0.0f, record.period}) {
            m.animationSet->SetTime(t);
            ExpectAt(InSphere(record.frame), start[0], start[1], start[2],
                     std::string(record.name) + " at t = " + std::to_string(t));
        }
        // A quarter period on is point 30.
        m.animationSet->SetTime(record.period / 4);
        ExpectAt(InSphere(record.frame), paths[row][30][0], paths[row][30][1], paths[row][30][2],
                 std::string(record.name) + " a quarter on");
    }
}

TEST_F(SphereContentTest, BetweenKeysABodyIsOnTheStraightSegmentOfItsPath) {
    Build();
    const auto* paths = scene::OrbitPaths();
    struct Case {
        int row, key;
        float along;
    };
    for (const Case c :
         {Case{0, 0, 0.5f}, Case{3, 17, 0.25f}, Case{5, 119, 0.8f}, Case{9, 60, 0.1f}}) {
        const auto& record = m.planetTable[c.row];
        const float step = record.period / 120;
        m.animationSet->SetTime((static_cast<float>(c.key) + c.along) * step);
        const auto* a = paths[c.row][c.key];
        const auto* b = paths[c.row][c.key + 1];
        const D3DVECTOR p = InSphere(record.frame);
        // Relative to the segment's length: the outer paths are long.
        const float tolerance = 1e-3f * (1 + std::fabs(a[0]) + std::fabs(a[2]));
        EXPECT_NEAR(p.x, a[0] + c.along * (b[0] - a[0]), tolerance) << record.name;
        EXPECT_NEAR(p.y, a[1] + c.along * (b[1] - a[1]), tolerance) << record.name;
        EXPECT_NEAR(p.z, a[2] + c.along * (b[2] - a[2]), tolerance) << record.name;
    }
}

TEST_F(SphereContentTest, BodiesCarryTheirTwoNamesAndTheEarthsRowTheSunsOnTheSunFrame) {
    Build();
    for (int row = 0; row < resources::kPlanetCount; ++row) {
        const rm::Frame* holder =
            row == resources::kPlanetEarthRow ? m.sunFrame.get() : m.planetTable[row].frame;
        ASSERT_TRUE(m.labelTextures[row] && m.labelTextures[17 + row]) << row;
        bool big = false, small = false;
        for (const auto& v : holder->Visuals()) {
            big |= v == m.labelTextures[row];
            small |= v == m.labelTextures[17 + row];
        }
        EXPECT_TRUE(big && small) << m.planetTable[row].name;
        LONG x, y;
        m.labelTextures[row]->GetDecalOrigin(&x, &y);
        EXPECT_EQ(x, 64);
        EXPECT_EQ(y, 96);
        m.labelTextures[17 + row]->GetDecalOrigin(&x, &y);
        EXPECT_EQ(x, row == 6 ? 64 : 32) << "Saturn's ring makes its name wider";
        EXPECT_EQ(y, 32);
        EXPECT_TRUE(m.labelTextures[row]->GetDecalTransparency());
    }
    EXPECT_TRUE(m.planetTable[resources::kPlanetEarthRow].frame->Visuals().empty());
    // Every slot of this content is filled; the star dots are the constellations' own.
    for (int slot = 0; slot < kLabelTextureCount; ++slot)
        EXPECT_EQ(static_cast<bool>(m.labelTextures[slot]), slot < 27 || slot > 31) << slot;
}

TEST_F(SphereContentTest, TheEclipticCrossesTheEquatorAtTheEquinoxMarkers) {
    Build();
    ASSERT_TRUE(m.eclipticFrame && m.equatorFrame);
    EXPECT_EQ(m.eclipticFrame->GetColor(), 0xFFFFE500u);
    EXPECT_EQ(m.equatorFrame->GetColor(), 0xFFE50000u);
    EXPECT_EQ(m.eclipticFrame->GetMaterialMode(), D3DRMMATERIAL_FROMFRAME);
    // The circle's points on the equator, 0° and 180°, stay there in the tilted frame; 90° is
    // lifted by 23.5°.
    auto onEcliptic = [&](float x, float z) {
        D3DVECTOR local{x, 0, z}, world;
        m.eclipticFrame->Transform(&world, &local);
        return world;
    };
    ExpectAt(onEcliptic(50, 0), 50, 0, 0, "spring point");
    ExpectAt(onEcliptic(-50, 0), -50, 0, 0, "autumn point");
    EXPECT_NEAR(onEcliptic(0, 50).y, 50 * std::sin(23.5 * 3.1415926 / 180), 1e-3);

    // Spring and autumn markers stand at the crossings.
    ASSERT_EQ(m.eclipticFrame->Children().size(), 6u);
    ExpectAt(InSphere(Showing(m.eclipticFrame.get(), 10).at(0)), 50, 0, 0, "spring");
    ExpectAt(InSphere(Showing(m.eclipticFrame.get(), 12).at(0)), -50, 0, 0, "autumn");
    // One rod mesh of 119 links each, 50 from the centre.
    for (const auto* circle : {m.eclipticFrame.get(), m.equatorFrame.get()}) {
        ASSERT_FALSE(circle->Visuals().empty());
        const auto* mesh = dynamic_cast<const rm::Mesh*>(circle->Visuals()[0].get());
        ASSERT_NE(mesh, nullptr);
        size_t vertices = 0;
        for (const auto& g : mesh->Groups()) vertices += g.vertices.size();
        EXPECT_GE(vertices, 119u * 16) << "119 rods of 16 corners";
        EXPECT_NEAR(Reach(*mesh), 50.43f, 0.1f);
    }
    // The equator's two labels at 135° and 315°.
    const auto labels = Showing(m.equatorFrame.get(), 16);
    ASSERT_EQ(labels.size(), 2u);
    ExpectAt(InSphere(labels[0]), -35.3553f, 0, 35.3553f, "equator label 135°");
    ExpectAt(InSphere(labels[1]), 35.3553f, 0, -35.3553f, "equator label 315°");
}

TEST_F(SphereContentTest, TheSixMarkersShareOneCubeAtSixteenHundredthsOfItsFile) {
    Build();
    auto file = rm::MeshBuilder::Create();
    ASSERT_TRUE(SUCCEEDED(file->Load("planet_names\\rira.x")));
    rm::MeshPtr original;
    ASSERT_TRUE(SUCCEEDED(file->CreateMesh(&original)));
    const rm::Visual* shared = nullptr;
    for (const auto& marker : m.eclipticFrame->Children()) {
        ASSERT_EQ(marker->Visuals().size(), 2u);
        const auto* cube = dynamic_cast<const rm::Mesh*>(marker->Visuals()[1].get());
        ASSERT_NE(cube, nullptr);
        if (shared == nullptr)
            shared = cube;
        EXPECT_EQ(cube, shared);
        EXPECT_NEAR(Reach(*cube), 0.16f * Reach(*original), 1e-4);
        EXPECT_NEAR(std::hypot(InSphere(marker.get()).x, InSphere(marker.get()).y,
                               InSphere(marker.get()).z),
                    50, 1e-3);
        EXPECT_EQ(cube->GetGroupColor(0), 0xFF33E533u);
    }
}

TEST_F(SphereContentTest, ScalesStandOnTheAxesEquatorAndPoles) {
    Build();
    ASSERT_TRUE(m.labelFrame);
    auto place = [&](int slot, size_t which) {
        const auto frames = Showing(m.labelFrame.get(), slot);
        EXPECT_GT(frames.size(), which) << "slot " << slot;
        return frames.size() > which ? InSphere(frames[which]) : D3DVECTOR{};
    };
    ExpectAt(place(36 + 0, 0), 50, 0, 0, "0h");
    ExpectAt(place(36 + 12, 0), -50, 0, 0, "12h");
    ExpectAt(place(36 + 6, 0), 0, 0, 50, "6h");
    ExpectAt(place(36 + 18, 0), 0, 0, -50, "18h");
    // At declination +40° and -40°.
    const float c = 50 * std::cos(40 * 3.1415926f / 180), s = 50 * std::sin(40 * 3.1415926f / 180);
    ExpectAt(place(36 + 6, 1), 0, s, c, "6h at +40°");
    ExpectAt(place(36 + 6, 2), 0, -s, c, "6h at -40°");
    // Polar distance 90° on the equator, 0 and 180 at the poles.
    for (size_t i = 0; i < 4; ++i) {
        const D3DVECTOR d9 = place(59 + 9, i);
        EXPECT_NEAR(d9.y, 0, 1e-3);
        EXPECT_NEAR(std::hypot(d9.x, d9.z), 50, 1e-3);
    }
    ExpectAt(place(77, 0), 0, 50, 0, "d0");
    ExpectAt(place(78, 0), 0, -50, 0, "d18");
    // Hour labels are pixel-sized, their origins by their width.
    LONG x, y;
    m.labelTextures[36 + 9]->GetDecalOrigin(&x, &y);
    EXPECT_EQ(x, 16);
    m.labelTextures[36 + 10]->GetDecalOrigin(&x, &y);
    EXPECT_EQ(x, 32);
    EXPECT_FALSE(m.labelTextures[36]->GetDecalScale());
    EXPECT_FALSE(m.labelTextures[60]->GetDecalScale());
    EXPECT_EQ(m.labelFrame->Children().size(), 24u * 3 + 17 * 4 + 2);
    // The pole label sits on the sphere's pole itself.
    ASSERT_EQ(Showing(m.sphereFrame.get(), 32).size(), 1u);
    ExpectAt(InSphere(Showing(m.sphereFrame.get(), 32)[0]), 0, 50, 0, "pole star");
}

TEST_F(SphereContentTest, AMissingLabelIsLeftOutWithOneTraceLineNamingIt) {
    UseDataWithout("h7.bmp");
    Build();
    EXPECT_FALSE(m.labelTextures[36 + 7]);
    EXPECT_TRUE(m.labelTextures[36 + 8]);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("planet_names\\h7.bmp"), std::string::npos) << trace;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1) << trace;
    // The other scales are all there.
    EXPECT_EQ(m.labelFrame->Children().size(), 24u * 3 + 17 * 4 + 2);
}

TEST_F(SphereContentTest, WithoutTheMarkerMeshTheMarkersShowTheirLabelsOnly) {
    UseDataWithout("rira.x");
    Build();
    ASSERT_EQ(m.eclipticFrame->Children().size(), 6u);
    for (const auto& marker : m.eclipticFrame->Children()) {
        ASSERT_EQ(marker->Visuals().size(), 1u);
        EXPECT_EQ(marker->Visuals()[0]->VisualKind(), rm::Visual::Kind::Texture);
    }
    const std::string trace = Trace();
    EXPECT_NE(trace.find("planet_names\\rira.x"), std::string::npos) << trace;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1) << trace;
}

TEST_F(SphereContentTest, ReleasingDropsTheContentAndClearsTheTable) {
    Build();
    std::weak_ptr<rm::Frame> ecliptic = m.eclipticFrame;
    std::weak_ptr<rm::AnimationSet> set = m.animationSet;
    ReleaseSphereContent(m);
    ReleaseSkeleton(m, scene_.get());
    EXPECT_TRUE(ecliptic.expired());
    EXPECT_TRUE(set.expired());
    for (const auto& row : m.planetTable) EXPECT_EQ(row.frame, nullptr);
    for (const auto& t : m.labelTextures) EXPECT_FALSE(t);
}

}  // namespace
