// Frame transforms in Direct3D's conventions: row vectors, left-handed axes, matrix row i
// the image of axis i, translation in the last row.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dx/rm/frame.h"

namespace {

using rm::Frame;
using rm::FramePtr;

void ExpectNear(D3DVECTOR a, D3DVECTOR b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

D3DVECTOR WorldOf(const FramePtr& f, D3DVECTOR local) {
    D3DVECTOR out;
    f->Transform(&out, &local);
    return out;
}

TEST(FrameTest, RotationIsLeftHandedAndRowsAreTheAxes) {
    FramePtr f = Frame::Create(nullptr);
    f->AddRotation(D3DRMCOMBINE_REPLACE, 0, 1, 0, 1.5707963f);  // +z turns toward +x
    ExpectNear(WorldOf(f, {0, 0, 1}), {1, 0, 0}, "z about y");
    ExpectNear(WorldOf(f, {1, 0, 0}), {0, 0, -1}, "x about y");
    D3DRMMATRIX4D m;
    f->GetTransform(m);
    EXPECT_NEAR(m[0][2], -1, 1e-5);  // row 0 = the image of x
    EXPECT_NEAR(m[2][0], 1, 1e-5);
    f->AddRotation(D3DRMCOMBINE_REPLACE, 0, 0, 1, 1.5707963f);  // +x turns toward +y
    ExpectNear(WorldOf(f, {1, 0, 0}), {0, 1, 0}, "x about z");
}

TEST(FrameTest, CombineModesOrderTheTransforms) {
    struct Case {
        const char* name;
        D3DRMCOMBINETYPE combine;
        D3DVECTOR expected;  // where local (1, 0, 0) goes
    } cases[] = {
        // Present: translation by (10, 0, 0). Added: a quarter turn about z.
        {"replace", D3DRMCOMBINE_REPLACE, {0, 1, 0}},
        {"before", D3DRMCOMBINE_BEFORE, {10, 1, 0}},  // turn first, then move
        {"after",
         D3DRMCOMBINE_AFTER,
         {0, 11, 0}},  // move first, then turn about the parent's origin
    };
    for (const Case& c : cases) {
        FramePtr f = Frame::Create(nullptr);
        f->AddTranslation(D3DRMCOMBINE_REPLACE, 10, 0, 0);
        ASSERT_EQ(f->AddRotation(c.combine, 0, 0, 1, 1.5707963f), D3DRM_OK);
        ExpectNear(WorldOf(f, {1, 0, 0}), c.expected, c.name);
    }
    FramePtr f = Frame::Create(nullptr);
    EXPECT_EQ(f->AddRotation(7, 0, 0, 1, 1), D3DRMERR_BADVALUE);
    f->AddScale(D3DRMCOMBINE_AFTER, 2, 3, 4);
    ExpectNear(WorldOf(f, {1, 1, 1}), {2, 3, 4}, "scale");
}

TEST(FrameTest, PositionAndOrientationRelativeToAnyFrame) {
    FramePtr scene = Frame::Create(nullptr);
    FramePtr rig = Frame::Create(scene.get());
    rig->SetPosition(scene.get(), 5, 0, 0);
    rig->AddRotation(D3DRMCOMBINE_BEFORE, 0, 1, 0, 1.5707963f);
    FramePtr camera = Frame::Create(rig.get());
    camera->SetPosition(rig.get(), 0, 0, 2);  // along the rig's z, which is the scene's +x
    D3DVECTOR p;
    camera->GetPosition(scene.get(), &p);
    ExpectNear(p, {7, 0, 0}, "in the scene");
    camera->GetPosition(nullptr, &p);
    ExpectNear(p, {7, 0, 0}, "in the world");
    camera->SetPosition(scene.get(), 0, 3, 0);
    camera->GetPosition(rig.get(), &p);
    ExpectNear(p, {0, 3, -5}, "back in the rig");  // the scene's -x is the rig's -z

    // Direction becomes the frame's z axis, up its y axis (made perpendicular).
    camera->SetOrientation(scene.get(), -1, 0, 0, 0.3f, 1, 0);
    D3DVECTOR dir, up;
    camera->GetOrientation(scene.get(), &dir, &up);
    ExpectNear(dir, {-1, 0, 0}, "dir");
    ExpectNear(up, {0, 1, 0}, "up");
    camera->GetOrientation(rig.get(), &dir, &up);
    ExpectNear(dir, {0, 0, -1}, "dir in the rig");
    camera->GetPosition(scene.get(), &p);
    ExpectNear(p, {0, 3, 0}, "orientation keeps the place");
    EXPECT_EQ(camera->SetOrientation(scene.get(), 0, 0, 0, 0, 1, 0), D3DRMERR_BADVALUE);
}

TEST(FrameTest, MoveAppliesRotationVelocityAndCallbacksToTheWholeTree) {
    FramePtr scene = Frame::Create(nullptr);
    FramePtr spinner = Frame::Create(scene.get());
    spinner->SetPosition(scene.get(), 3, 0, 0);
    spinner->SetRotation(scene.get(), 0, 1, 0, 0.5f);
    FramePtr drifter = Frame::Create(spinner.get());
    drifter->SetVelocity(scene.get(), 0, 1, 0, FALSE);
    struct Count {
        int calls = 0;
        float delta = 0;
    } count;
    auto cb = [](Frame*, void* arg, D3DVALUE delta) {
        auto* c = static_cast<Count*>(arg);
        ++c->calls;
        c->delta = delta;
    };
    ASSERT_EQ(drifter->AddMoveCallback(cb, &count), D3DRM_OK);
    ASSERT_EQ(scene->Move(1.0f), D3DRM_OK);
    ASSERT_EQ(scene->Move(2.0f), D3DRM_OK);
    EXPECT_EQ(count.calls, 2);
    EXPECT_FLOAT_EQ(count.delta, 2.0f);
    D3DVECTOR p;
    spinner->GetPosition(scene.get(), &p);
    ExpectNear(p, {3, 0, 0}, "spins in place");
    ExpectNear(WorldOf(spinner, {0, 0, 1}), {3 + std::sin(1.5f), 0, std::cos(1.5f)},
               "turned 1.5 rad");
    drifter->GetPosition(scene.get(), &p);
    ExpectNear(p, {3, 3, 0}, "drifted 3 units up");
    EXPECT_EQ(drifter->DeleteMoveCallback(cb, &count), D3DRM_OK);
    EXPECT_EQ(drifter->DeleteMoveCallback(cb, &count), D3DRMERR_NOTFOUND);
}

TEST(FrameTest, ChildrenMoveBetweenParentsAndCyclesAreRefused) {
    FramePtr scene = Frame::Create(nullptr);
    FramePtr a = Frame::Create(scene.get());
    FramePtr b = Frame::Create(scene.get());
    FramePtr c = Frame::Create(a.get());
    a->SetPosition(scene.get(), 1, 0, 0);
    b->SetPosition(scene.get(), 0, 1, 0);
    c->SetPosition(a.get(), 0, 0, 1);
    ASSERT_EQ(b->AddChild(c), D3DRM_OK);
    EXPECT_EQ(c->GetParent(), b.get());
    EXPECT_TRUE(a->Children().empty());
    D3DVECTOR p;
    c->GetPosition(scene.get(), &p);
    ExpectNear(p, {0, 1, 1}, "keeps its place relative to the parent");
    EXPECT_EQ(c->AddChild(b), D3DRMERR_BADVALUE);
    EXPECT_EQ(a->DeleteChild(c.get()), D3DRMERR_NOTFOUND);
    // Detached, re-attached: the frame object and its relative place survive.
    ASSERT_EQ(b->DeleteChild(c.get()), D3DRM_OK);
    EXPECT_EQ(c->GetParent(), nullptr);
    ASSERT_EQ(b->AddChild(c), D3DRM_OK);
    c->GetPosition(scene.get(), &p);
    ExpectNear(p, {0, 1, 1}, "re-attached");
    EXPECT_EQ(c->GetScene(), scene.get());
}

}  // namespace
