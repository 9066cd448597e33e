// Key-framed animations: linear keys, open and closed time, scale and rotation keys.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dx/rm/animation.h"

namespace {

using rm::Frame;

struct Path {
    rm::FramePtr scene = Frame::Create(nullptr);
    rm::FramePtr body = Frame::Create(scene.get());
    rm::AnimationPtr animation = rm::Animation::Create();
    rm::AnimationSetPtr set = rm::AnimationSet::Create();
    // A square path of period 4: (0,0,0) (1,0,0) (1,1,0) (0,1,0) and back to (0,0,0).
    explicit Path(DWORD options) {
        EXPECT_EQ(animation->SetOptions(options), D3DRM_OK);
        animation->SetFrame(body);
        const float pts[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
        for (int k = 4; k >= 0; --k)  // keys may come in any order
            animation->AddPositionKey(float(k), pts[k][0], pts[k][1], pts[k][2]);
        set->AddAnimation(animation);
    }
    D3DVECTOR At(float t) {
        set->SetTime(t);
        D3DVECTOR p;
        body->GetPosition(scene.get(), &p);
        return p;
    }
};

TEST(AnimationTest, ClosedSetWrapsAndLinearKeysInterpolateBetweenNeighbours) {
    Path path(D3DRMANIMATION_CLOSED | D3DRMANIMATION_LINEARPOSITION | D3DRMANIMATION_POSITION);
    struct Case {
        float t;
        float x, y;
    } cases[] = {
        {0, 0, 0},       {4, 0, 0},        {0.25f, 0.25f, 0}, {1.5f, 1, 0.5f}, {2.75f, 0.25f, 1},
        {5.5f, 1, 0.5f}, {-0.5f, 0, 0.5f}, {401.5f, 1, 0.5f}, {8, 0, 0},
    };
    for (const Case& c : cases) {
        D3DVECTOR p = path.At(c.t);
        EXPECT_NEAR(p.x, c.x, 1e-4) << "t=" << c.t;
        EXPECT_NEAR(p.y, c.y, 1e-4) << "t=" << c.t;
        EXPECT_NEAR(p.z, 0, 1e-6) << "t=" << c.t;
    }
    path.At(1.5f);
    EXPECT_EQ(path.set->SetTime(std::nanf("")), D3DRMERR_BADVALUE);
    D3DVECTOR p;
    path.body->GetPosition(path.scene.get(), &p);
    EXPECT_NEAR(p.y, 0.5f, 1e-5);  // left where it was
}

TEST(AnimationTest, OpenAnimationHoldsItsEndKeys) {
    Path path(D3DRMANIMATION_OPEN | D3DRMANIMATION_LINEARPOSITION | D3DRMANIMATION_POSITION);
    D3DVECTOR p = path.At(5.5f);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    p = path.At(-3);
    EXPECT_NEAR(p.x, 0, 1e-5);
    p = path.At(3.5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5);
}

TEST(AnimationTest, ScaleAndRotationKeysShapeTheFrame) {
    rm::FramePtr scene = Frame::Create(nullptr);
    rm::FramePtr f = Frame::Create(scene.get());
    auto a = rm::Animation::Create();
    ASSERT_EQ(a->SetOptions(D3DRMANIMATION_OPEN | D3DRMANIMATION_LINEARPOSITION |
                            D3DRMANIMATION_SCALEANDROTATION | D3DRMANIMATION_POSITION),
              D3DRM_OK);
    a->SetFrame(f);
    a->AddPositionKey(0, 0, 0, 0);
    a->AddPositionKey(10, 0, 50, 0);
    a->AddScaleKey(0, 1, 1, 1);
    a->AddScaleKey(10, 3, 1, 1);
    D3DRMQUATERNION q0 = rm::QuaternionFromRotation({1, 0, 0}, 1.5707963f),
                    q1 = rm::QuaternionFromRotation({1, 0, 0}, 0);
    a->AddRotateKey(0, &q0);
    a->AddRotateKey(10, &q1);
    a->SetTime(0);
    D3DVECTOR y{0, 1, 0}, out;
    f->Transform(&out, &y);  // a quarter turn about x takes +y to +z
    EXPECT_NEAR(out.z, 1, 1e-5);
    a->SetTime(5);  // half way: 45 degrees, scale 2 along x, 25 up
    D3DVECTOR x{1, 0, 0};
    f->Transform(&out, &x);
    EXPECT_NEAR(out.x, 2, 1e-4);
    EXPECT_NEAR(out.y, 25, 1e-4);
    f->Transform(&out, &y);
    EXPECT_NEAR(out.y - 25, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(out.z, std::sqrt(0.5f), 1e-4);
    EXPECT_EQ(a->SetOptions(D3DRMANIMATION_OPEN | D3DRMANIMATION_CLOSED), D3DRMERR_BADVALUE);
    EXPECT_EQ(a->AddRotateKey(1, nullptr), D3DRMERR_BADVALUE);
}

TEST(AnimationTest, ReleasedFrameIsNotKeptAlive) {
    auto a = rm::Animation::Create();
    std::weak_ptr<Frame> watch;
    {
        rm::FramePtr f = Frame::Create(nullptr);
        watch = f;
        a->SetFrame(f);
        a->AddPositionKey(0, 1, 2, 3);
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(a->SetTime(0), D3DRM_OK);
}

}  // namespace
