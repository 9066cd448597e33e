// The ecliptic marker both models place: where its frame stands, what it shows, and a
// label bitmap that is not there.
#include <gtest/gtest.h>

#include <filesystem>

#include "vorel/scene/season_marker.h"

namespace {

namespace fs = std::filesystem;

class SeasonMarkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        start_ = fs::current_path();
        fs::current_path(TESSARY_STAGE_DIR);
        ASSERT_TRUE(SUCCEEDED(rm::RetainedMode::Create(&rm_)));
        scene_ = rm::Frame::Create(nullptr);
        ASSERT_TRUE(SUCCEEDED(rm_->CreateFrame(scene_, &ecliptic_)));
        // Tilted like the ecliptic: the marker's place is relative to its own frame.
        ecliptic_->SetOrientation(scene_.get(), 0, 0.39874907f, 0.91706007f, 0, 1, 0);
        mesh_ = rm::Mesh::Create();
    }
    void TearDown() override { fs::current_path(start_); }

    fs::path start_;
    rm::RetainedModePtr rm_;
    rm::FramePtr scene_, ecliptic_;
    rm::MeshPtr mesh_;
};

TEST_F(SeasonMarkerTest, StandsOnTheCircleWithItsLabelAndTheSharedShape) {
    rm::TexturePtr slot;
    ASSERT_TRUE(SUCCEEDED(AddSeasonMarker(rm_.get(), ecliptic_.get(), "planet_names\\%s.bmp",
                                          "summer", 90, mesh_, &slot)));
    ASSERT_EQ(ecliptic_->Children().size(), 1u);
    const auto& frame = ecliptic_->Children()[0];
    D3DVECTOR p;
    frame->GetPosition(ecliptic_.get(), &p);
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 50, 1e-4);
    ASSERT_TRUE(slot);
    LONG ox = 0, oy = 0;
    slot->GetDecalOrigin(&ox, &oy);
    EXPECT_EQ(ox, 64);
    EXPECT_EQ(oy, 64);
    EXPECT_TRUE(slot->GetDecalTransparency());
    EXPECT_TRUE(slot->GetDecalScale());
    ASSERT_EQ(frame->Visuals().size(), 2u);
    EXPECT_EQ(frame->Visuals()[0], slot);
    EXPECT_EQ(frame->Visuals()[1], mesh_);
}

TEST_F(SeasonMarkerTest, AMissingLabelLeavesTheShapeAloneAndNamesTheFile) {
    rm::TexturePtr slot;
    std::string path;
    EXPECT_TRUE(FAILED(AddSeasonMarker(rm_.get(), ecliptic_.get(), "planet_names\\%s.bmp",
                                       "nowhere", 225, mesh_, &slot, &path)));
    EXPECT_EQ(path, "planet_names\\nowhere.bmp");
    EXPECT_FALSE(slot);
    ASSERT_EQ(ecliptic_->Children().size(), 1u);
    const auto& frame = ecliptic_->Children()[0];
    ASSERT_EQ(frame->Visuals().size(), 1u);
    EXPECT_EQ(frame->Visuals()[0], mesh_);
    D3DVECTOR p;
    frame->GetPosition(ecliptic_.get(), &p);
    EXPECT_NEAR(p.x, -35.355339f, 1e-3);
    EXPECT_NEAR(p.z, -35.355339f, 1e-3);
}

}  // namespace
