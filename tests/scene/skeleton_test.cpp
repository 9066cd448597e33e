// The scene skeleton on a bare Retained-Mode scene: its frames, lights and meshes, what
// releasing leaves, the moon's orbit scaled once, and the rod builder's geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/dx/rm/texture.h"
#include "platform/win/system.h"
#include "resources/images/image_resources.h"
#include "resources/orbits/orbit_paths.h"
#include "vorel/scene/rod.h"
#include "vorel/scene/scene_tables.h"
#include "vorel/scene/skeleton.h"

namespace {

namespace fs = std::filesystem;

class SkeletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rm::Texture::RegisterImageResources(&resources::FindImageResource);
        start_ = fs::current_path();
        fs::current_path(TESSARY_STAGE_DIR);
        ASSERT_TRUE(SUCCEEDED(rm::RetainedMode::Create(&rm_)));
        scene_ = rm::Frame::Create(nullptr);
        win::SetMessageBoxHook([this](const std::string& t, const std::string&, UINT) {
            box_ = t;
            return IDOK;
        });
    }
    void TearDown() override {
        win::SetMessageBoxHook(nullptr);
        fs::current_path(start_);
    }
    BOOL Build(CSceneMembers& m) {
        SceneContext c;
        c.d3drm = rm_.get();
        c.scene = scene_.get();
        return BuildSkeleton(m, c);
    }
    static float Reach(const rm::Mesh& mesh) {
        float r = 0;
        for (const auto& g : mesh.Groups())
            for (const auto& v : g.vertices)
                r = std::max(r,
                             std::sqrt(v.position.x * v.position.x + v.position.y * v.position.y +
                                       v.position.z * v.position.z));
        return r;
    }

    rm::RetainedModePtr rm_;
    rm::FramePtr scene_;
    std::string box_;
    fs::path start_;
};

TEST_F(SkeletonTest, BuildsTheFramesLightsAndMeshesOfTheSky) {
    CSceneMembers m;
    ASSERT_TRUE(Build(m));
    EXPECT_TRUE(box_.empty());
    const auto& top = scene_->Children();
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0], m.cameraRig);
    EXPECT_EQ(top[1], m.sunFrame);
    EXPECT_EQ(top[2], m.sphereFrame);
    EXPECT_EQ(top[3], m.earthFrame);
    ASSERT_EQ(m.sphereFrame->Children().size(), 1u);
    EXPECT_EQ(m.sphereFrame->Children()[0], m.skyFrame);

    // The translucent sphere of radius 50 in the scene itself.
    ASSERT_EQ(scene_->Visuals().size(), 1u);
    EXPECT_EQ(scene_->Visuals()[0], m.vorelMesh);
    EXPECT_EQ(m.vorelMesh->GetGroupColor(0), 0x4C0019CCu);
    EXPECT_NEAR(Reach(*m.vorelMesh), 50, 0.5);
    // The sky: dome and base merged, scaled to half a unit.
    ASSERT_EQ(m.skyFrame->Visuals().size(), 1u);
    EXPECT_EQ(m.skyFrame->Visuals()[0], m.skyMesh);
    for (DWORD g = 0; g < m.skyMesh->GetGroupCount(); ++g)
        EXPECT_EQ(m.skyMesh->GetGroupColor(g), 0x336666B2u);
    EXPECT_NEAR(Reach(*m.skyMesh), 75.76 * 0.0066, 0.01);
    // The earth: textured on every group, 0.33 across after its scale.
    ASSERT_EQ(m.earthFrame->Visuals().size(), 1u);
    EXPECT_EQ(m.earthFrame->Visuals()[0], m.earthMesh);
    EXPECT_NEAR(Reach(*m.earthMesh), 5.5 * 0.06, 0.01);
    for (DWORD g = 0; g < m.earthMesh->GetGroupCount(); ++g)
        EXPECT_NE(m.earthMesh->GetGroupTexture(g), nullptr);
    bool spread = false;  // the wrap gave the vertices their map coordinates
    for (const auto& v : m.earthMesh->Groups()[0].vertices) spread |= v.u > 0.3f && v.u < 0.9f;
    EXPECT_TRUE(spread);
    // The green axis through the sphere, beyond both poles.
    ASSERT_EQ(m.sphereFrame->Visuals().size(), 1u);
    EXPECT_EQ(m.sphereFrame->Visuals()[0], m.axisMesh);
    EXPECT_EQ(m.axisMesh->GetGroupColor(0), 0xFF00CC00u);
    EXPECT_NEAR(Reach(*m.axisMesh), 55, 0.01);

    ASSERT_EQ(m.sunFrame->Lights().size(), 1u);
    EXPECT_EQ(m.sunFrame->Lights()[0], m.sunLight);
    EXPECT_EQ(m.sunLight->GetType(), D3DRMLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(m.sunLight->Red(), 0.6f);
    ASSERT_EQ(scene_->Lights().size(), 1u);
    EXPECT_EQ(scene_->Lights()[0], m.ambientLight);
    EXPECT_EQ(m.ambientLight->GetType(), D3DRMLIGHT_AMBIENT);
    EXPECT_FLOAT_EQ(m.ambientLight->Green(), 0.1f);
    ASSERT_EQ(m.skyFrame->Lights().size(), 1u);
    const auto& spot = *m.skyFrame->Lights()[0];
    EXPECT_EQ(spot.GetType(), D3DRMLIGHT_SPOT);
    EXPECT_FLOAT_EQ(spot.Blue(), 0.3f);
    EXPECT_FLOAT_EQ(spot.GetUmbra(), 0.2f);
    EXPECT_FLOAT_EQ(spot.GetPenumbra(), 0.3f);
    EXPECT_EQ(m.skyFrame->Lights()[0].use_count(), 1) << "the frame alone keeps the spot";

    ReleaseSkeleton(m, scene_.get());
    EXPECT_TRUE(scene_->Children().empty());
    EXPECT_TRUE(scene_->Visuals().empty());
    EXPECT_TRUE(scene_->Lights().empty());
    EXPECT_FALSE(m.vorelMesh || m.skyMesh || m.earthMesh || m.axisMesh || m.sunFrame ||
                 m.sphereFrame || m.skyFrame || m.earthFrame || m.cameraRig || m.sunLight ||
                 m.ambientLight);
    for (const auto& row : m.planetTable) EXPECT_EQ(row.frame, nullptr);
}

TEST_F(SkeletonTest, TheMoonsOrbitIsScaledOnceHoweverOftenTheSkeletonIsBuilt) {
    for (int build = 0; build < 2; ++build) {
        CSceneMembers m;
        scene_ = rm::Frame::Create(nullptr);
        ASSERT_TRUE(Build(m));
    }
    const auto* paths = scene::OrbitPaths();
    for (int k = 0; k < resources::kPathPoints; k += 30)
        for (int c = 0; c < 3; ++c) {
            EXPECT_FLOAT_EQ(paths[0][k][c], resources::orbitPaths[0][k][c] * 0.6f);
            EXPECT_FLOAT_EQ(paths[1][k][c], resources::orbitPaths[1][k][c]) << "planets unchanged";
        }
}

TEST_F(SkeletonTest, WithoutARetainedModeNothingIsBuiltAndTheUserIsTold) {
    CSceneMembers m;
    SceneContext c;
    c.scene = scene_.get();
    EXPECT_FALSE(BuildSkeleton(m, c));
    EXPECT_EQ(box_, "A failure occurred while building the d3drm_scene.\n");
    EXPECT_TRUE(scene_->Children().empty());
}

struct RodCase {
    const char* name;
    D3DVECTOR from, to;
    bool capped;
};
void PrintTo(const RodCase& c, std::ostream* os) {
    *os << c.name;
}
class RodTest : public ::testing::TestWithParam<RodCase> {};

TEST_P(RodTest, IsARegularOctagonAroundItsAxis) {
    const RodCase& c = GetParam();
    auto builder = rm::MeshBuilder::Create();
    const float r = 0.4f;
    ASSERT_TRUE(SUCCEEDED(AddRod(builder.get(), r, c.from, c.to, c.capped)));
    ASSERT_EQ(builder->GetVertexCount(), 16u);
    EXPECT_EQ(builder->GetFaceCount(), c.capped ? 10u : 8u);
    const D3DVECTOR d{c.to.x - c.from.x, c.to.y - c.from.y, c.to.z - c.from.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float corner = r / std::cos(3.1415926f / 8);
    const auto& p = builder->Positions();
    for (int i = 0; i < 8; ++i) {
        const D3DVECTOR o{p[i].x - c.from.x, p[i].y - c.from.y, p[i].z - c.from.z};
        EXPECT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), corner, 1e-4) << "corner " << i;
        EXPECT_NEAR((o.x * d.x + o.y * d.y + o.z * d.z) / len, 0, 1e-4) << "across the axis";
        const D3DVECTOR far{p[8 + i].x - p[i].x, p[8 + i].y - p[i].y, p[8 + i].z - p[i].z};
        EXPECT_NEAR(far.x, d.x, 1e-4);
        EXPECT_NEAR(far.y, d.y, 1e-4);
        EXPECT_NEAR(far.z, d.z, 1e-4);
        // Neighbouring corners are one side apart: 2 r tan 22.5.
        const auto& q = p[(i + 1) % 8];
        const float side =
            std::sqrt((q.x - p[i].x) * (q.x - p[i].x) + (q.y - p[i].y) * (q.y - p[i].y) +
                      (q.z - p[i].z) * (q.z - p[i].z));
        EXPECT_NEAR(side, 2 * r * std::tan(3.1415926f / 8), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, RodTest,
                         ::testing::Values(RodCase{"Axis", {0, -55, 0}, {0, 55, 0}, false},
                                           RodCase{"AlongX", {50, 0, 0}, {-50, 0, 0}, false},
                                           RodCase{"Slanted", {1, 2, 3}, {4, -1, 7}, true},
                                           RodCase{"Diagonal", {0, 0, 0}, {1, 1, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
