// The immediate-mode world: its lists, frames, lights, a recreated device, and lights that
// follow their Retained-Mode frames on real pixels.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/dx/display.h"
#include "platform/dx/rm/frame.h"
#include "tests/meshes/device_fixture.h"
#include "vorel/meshes/lines.h"
#include "vorel/meshes/sphere.h"
#include "vorel/meshes/vorel_grid.h"
#include "vorel/okvapp/world.h"
#include "vorel/okvapp/world_tally.h"

namespace {

class World : public meshtest::DeviceFixture {
  protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        world = std::make_unique<CWorld>(device, viewport);
    }
    void TearDown() override {
        world.reset();
        DeviceFixture::TearDown();
    }

    std::vector<const CMesh*> ChildrenOf(const CWorldFrame* frame) {
        std::vector<const CMesh*> r;
        for (auto* c = frame->Children(); c != nullptr; c = c->next) r.push_back(c->primitive);
        return r;
    }

    std::unique_ptr<CWorld> world;
};

TEST_F(World, ListsAreNewestFirstAndCounted) {
    const WorldTally before = CurrentWorldTally();
    rm::FramePtr placing = rm::Frame::Create(nullptr);
    CWorldFrame *f1 = nullptr, *f2 = nullptr;
    ASSERT_TRUE(world->CreateFrame(nullptr, &f1));
    ASSERT_TRUE(world->CreateFrame(placing.get(), &f2));
    CMesh *p1 = nullptr, *p2 = nullptr;
    ASSERT_TRUE(world->CreatePrimitive(CVorel::meshClass, &p1));
    ASSERT_TRUE(world->CreatePrimitive(CLINES::meshClass, &p2));
    CWorldLight *l1 = nullptr, *l2 = nullptr;
    ASSERT_TRUE(world->CreateLight(&l1, placing.get()));
    ASSERT_TRUE(world->CreateLight(&l2, nullptr));

    ASSERT_NE(world->Frames(), nullptr);
    EXPECT_EQ(world->Frames()->frame, f2);
    EXPECT_EQ(world->Frames()->parent.get(), placing.get());
    EXPECT_EQ(world->Frames()->next->frame, f1);
    EXPECT_EQ(world->Frames()->next->parent, nullptr);
    EXPECT_EQ(world->Frames()->next->next, nullptr);
    EXPECT_EQ(world->Primitives()->primitive, p2);
    EXPECT_EQ(world->Primitives()->next->primitive, p1);
    EXPECT_EQ(world->Lights()->light, l2);
    EXPECT_EQ(world->Lights()->next->light, l1);
    EXPECT_EQ(world->Lights()->next->frame.get(), placing.get());
    EXPECT_EQ(world->Lights()->id, world->Lights()->next->id + 1);

    // Attached to this device, with a material and a light object each.
    EXPECT_EQ(f1->d3dDevice, device);
    EXPECT_EQ(p1->device, device);
    EXPECT_EQ(p1->d3d, world->Direct3D());
    EXPECT_NE(p1->materialObject, nullptr);
    EXPECT_NE(d3d::Material::FromHandle(p2->materialHandle), nullptr);
    EXPECT_NE(l1->GetLight(), nullptr);

    const WorldTally& after = CurrentWorldTally();
    EXPECT_EQ(after.framesCreated, before.framesCreated + 2);
    EXPECT_EQ(after.primitivesCreated, before.primitivesCreated + 2);
    EXPECT_EQ(after.nextLightId, before.nextLightId + 2);
}

TEST_F(World, RecordWithoutCreationFunctionAddsNothing) {
    const MeshClass broken = {"CBroken", nullptr};
    const int created = CurrentWorldTally().primitivesCreated;
    CMesh* p = reinterpret_cast<CMesh*>(1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(world->CreatePrimitive(broken, &p));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Runtime Create Mesh Error!\n");
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(world->Primitives(), nullptr);
    EXPECT_EQ(CurrentWorldTally().primitivesCreated, created);
}

TEST_F(World, FrameAddsAtTheFrontAndRemovesTheFirstMatchOnly) {
    CWorldFrame* frame = nullptr;
    world->CreateFrame(nullptr, &frame);
    CMesh *a = nullptr, *b = nullptr, *absent = nullptr;
    world->CreatePrimitive(CVorel::meshClass, &a);
    world->CreatePrimitive(CVorel::meshClass, &b);
    world->CreatePrimitive(CVorel::meshClass, &absent);
    const int attached = CurrentWorldTally().primitivesAttached;
    frame->AddPrimitive(a);
    frame->AddPrimitive(b);
    frame->AddPrimitive(nullptr);  // ignored
    frame->AddPrimitive(a);
    EXPECT_EQ(ChildrenOf(frame), (std::vector<const CMesh*>{a, b, a}));
    EXPECT_EQ(CurrentWorldTally().primitivesAttached, attached + 3);

    frame->RemovePrimitive(absent);
    frame->RemovePrimitive(nullptr);
    EXPECT_EQ(ChildrenOf(frame), (std::vector<const CMesh*>{a, b, a}));
    EXPECT_EQ(CurrentWorldTally().primitivesAttached, attached + 3);

    frame->RemovePrimitive(a);
    EXPECT_EQ(ChildrenOf(frame), (std::vector<const CMesh*>{b, a}));
    EXPECT_EQ(CurrentWorldTally().primitivesAttached, attached + 2);
    frame->RemovePrimitive(a);
    frame->RemovePrimitive(b);
    EXPECT_TRUE(ChildrenOf(frame).empty());
    EXPECT_EQ(CurrentWorldTally().primitivesAttached, attached);
}

TEST_F(World, LightStartsAsAWhitePointLightAndEverySetterIsSent) {
    CWorldLight* light = nullptr;
    world->CreateLight(&light, nullptr);
    const D3DLIGHT2& d = light->descriptor;
    EXPECT_EQ(d.dwSize, 80u);
    EXPECT_EQ(d.dltType, D3DLIGHT_POINT);
    EXPECT_EQ(d.dcvColor.r, 1);
    EXPECT_EQ(d.dcvColor.b, 1);
    EXPECT_EQ(d.dcvColor.a, 0);
    EXPECT_EQ(d.dvPosition.z, -1);
    EXPECT_EQ(d.dvDirection.z, 0);
    EXPECT_FLOAT_EQ(d.dvRange, std::sqrt(FLT_MAX));
    EXPECT_EQ(d.dvAttenuation0, 1);
    EXPECT_EQ(d.dvAttenuation2, 1);
    EXPECT_EQ(d.dwFlags, D3DLIGHT_ACTIVE);

    auto sent = [&] {
        D3DLIGHT2 s;
        EXPECT_EQ(light->GetLight()->GetLight(&s), D3D_OK);
        return s;
    };
    EXPECT_EQ(sent().dvRange, d.dvRange);  // Create sends the descriptor
    light->SetColor(0xFF336699);
    EXPECT_FLOAT_EQ(sent().dcvColor.r, 0.2f);
    EXPECT_FLOAT_EQ(sent().dcvColor.g, 0.4f);
    EXPECT_FLOAT_EQ(sent().dcvColor.b, 0.6f);
    light->SetType(D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(sent().dltType, D3DLIGHT_DIRECTIONAL);
    for (int bad : {0, 5, -1}) {
        light->SetType(bad);
        EXPECT_EQ(sent().dltType, D3DLIGHT_DIRECTIONAL) << bad;
    }
    light->SetPosition({1, 2, 3});
    EXPECT_EQ(sent().dvPosition.y, 2);
    light->SetDirection({0, -1, 0});
    EXPECT_EQ(sent().dvDirection.y, -1);
    light->SetAttenuation(1, 0.5f, 0.25f);
    EXPECT_EQ(sent().dvAttenuation1, 0.5f);
    EXPECT_EQ(sent().dvAttenuation2, 0.25f);
    light->SetRange(40);
    EXPECT_EQ(sent().dvRange, 40);
}

TEST_F(World, LightFailureTracesAndAsksTheProgramToQuit) {
    dx::Display display = dx::CurrentDisplay();
    display.failures["CreateLight"] = {DDERR_OUTOFMEMORY, -1};
    dx::SetDisplay(display);
    CWorldLight* light = nullptr;
    std::string trace;
    const int exitCode = meshtest::ExitCodeOfLoopAround([&] {
        ::testing::internal::CaptureStderr();
        world->CreateLight(&light, nullptr);
        trace = ::testing::internal::GetCapturedStderr();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(trace, "Create Light Error!\n");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetLight(), nullptr);
    light->SetRange(3);  // kept in the descriptor, nothing to send it to
    EXPECT_EQ(light->descriptor.dvRange, 3);
}

TEST_F(World, NewDeviceGetsNewMaterialsAndLights) {
    CWorldFrame* frame = nullptr;
    world->CreateFrame(nullptr, &frame);
    CMesh* grid = nullptr;
    world->CreatePrimitive(CVorel::meshClass, &grid);
    grid->SetColor(3, 0.2f, 0.2f, 0.2f);
    CWorldLight* light = nullptr;
    world->CreateLight(&light, nullptr);
    light->SetRange(12);
    // Held here so that the new objects cannot take the old addresses.
    d3d::Material* oldMaterial = grid->materialObject;
    d3d::Light* oldLight = light->GetLight();
    oldMaterial->AddRef();
    oldLight->AddRef();
    MakeSecondDevice();
    d3d::Device* device2 = second.device;

    world->SetDevice(device2, second.viewport);
    EXPECT_EQ(world->Device(), device2);
    EXPECT_EQ(frame->d3dDevice, device2);
    EXPECT_EQ(grid->device, device2);
    ASSERT_NE(grid->materialObject, nullptr);
    EXPECT_NE(grid->materialObject, oldMaterial);
    D3DMATERIAL m;
    grid->materialObject->GetMaterial(&m);
    EXPECT_FLOAT_EQ(m.emissive.g, 0.2f);  // same colours on the new object
    ASSERT_NE(light->GetLight(), nullptr);
    EXPECT_NE(light->GetLight(), oldLight);
    D3DLIGHT2 l;
    light->GetLight()->GetLight(&l);
    EXPECT_EQ(l.dvRange, 12);
    EXPECT_EQ(oldMaterial->Release(), 0u);  // the world let go of the old ones
    EXPECT_EQ(oldLight->Release(), 0u);
}

// The scene's grid lit by a mirrored light, as the framework mirrors one: an IM light
// placed by a Retained-Mode frame, added to the viewport.
class WorldLighting : public World {
  protected:
    void SetUp() override {
        World::SetUp();
        scene = rm::Frame::Create(nullptr);
        sun = rm::Frame::Create(scene.get());
        world->CreateFrame(nullptr, &gridFrame);
        world->CreatePrimitive(CVorel::meshClass, &grid);
        static_cast<CVorel*>(grid)->Build();
        grid->SetColor(3, 0.2f, 0.2f, 0.2f);
        grid->SetColor(0, 0.7f, 0.7f, 0.7f);
        grid->Scale(0.45f, 0.45f, 0.45f);
        gridFrame->AddPrimitive(grid);
        const D3DMATRIX world = meshtest::Translation(0, 0, 0.5f);
        device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    }

    CWorldLight* Mirror(int type) {
        CWorldLight* light = nullptr;
        world->CreateLight(&light, sun.get());
        light->SetColor(0xFFFFFFFF);
        light->SetType(type);
        light->SetAttenuation(1, 0, 0);
        EXPECT_EQ(viewport->AddLight(light->GetLight()), D3D_OK);
        return light;
    }

    rm::FramePtr scene, sun;
    CWorldFrame* gridFrame = nullptr;
    CMesh* grid = nullptr;
};

TEST_F(WorldLighting, DirectionalLightFollowsItsTurningFrame) {
    CWorldLight* light = Mirror(D3DLIGHT_DIRECTIONAL);
    sun->SetOrientation(nullptr, -1, 0, 0, 0, 1, 0);  // shining toward -x
    Frame([&] { world->Render(); });
    SaveImage("world_light_from_right.png");
    EXPECT_NEAR(light->descriptor.dvDirection.x, -1, 1e-5f);
    EXPECT_NEAR(Peak(0.45f, 0), 230, 6);
    EXPECT_NEAR(Peak(-0.45f, 0), 51, 6);

    sun->SetOrientation(nullptr, 1, 0, 0, 0, 1, 0);  // turned around
    Frame([&] { world->Render(); });
    SaveImage("world_light_from_left.png");
    EXPECT_NEAR(light->descriptor.dvDirection.x, 1, 1e-5f);
    EXPECT_NEAR(Peak(0.45f, 0), 51, 6);
    EXPECT_NEAR(Peak(-0.45f, 0), 230, 6);
}

TEST_F(WorldLighting, PointLightFollowsItsMovingFrame) {
    CWorldLight* light = Mirror(D3DLIGHT_POINT);
    scene->AddTranslation(D3DRMCOMBINE_REPLACE, 0, 0.5f, 0);  // the world place is what counts
    sun->SetPosition(scene.get(), 3, -0.5f, 0.5f);
    Frame([&] { world->Render(); });
    EXPECT_NEAR(light->descriptor.dvPosition.x, 3, 1e-5f);
    EXPECT_NEAR(light->descriptor.dvPosition.y, 0, 1e-5f);
    const int right = Peak(0.45f, 0), left = Peak(-0.45f, 0);
    EXPECT_GT(right, 150);
    EXPECT_NEAR(left, 51, 6);

    sun->SetPosition(scene.get(), -3, -0.5f, 0.5f);
    Frame([&] { world->Render(); });
    EXPECT_NEAR(light->descriptor.dvPosition.x, -3, 1e-5f);
    EXPECT_NEAR(Peak(-0.45f, 0), right, 3);
    EXPECT_NEAR(Peak(0.45f, 0), 51, 6);
}

TEST_F(World, FrameUnderARetainedModeFrameDrawsWhereThatFramePutsIt) {
    rm::FramePtr scene = rm::Frame::Create(nullptr);
    rm::FramePtr holder = rm::Frame::Create(scene.get());
    holder->SetPosition(scene.get(), 0.5f, 0, 0.5f);
    CWorldFrame* frame = nullptr;
    world->CreateFrame(holder.get(), &frame);
    CMesh* ball = nullptr;
    world->CreatePrimitive(CSphere::meshClass, &ball);
    static_cast<CSphere*>(ball)->Build();
    ball->SetColor(3, 1, 1, 1);
    ball->Scale(0.1f, 0.1f, 0.1f);
    frame->AddPrimitive(ball);
    Frame([&] { world->Render(); });
    EXPECT_EQ(Peak(0.5f, 0, 0), 255);
    EXPECT_EQ(Peak(0.5f, 0.13f, 1), 0);
    EXPECT_EQ(Peak(0.05f, 0, 3), 0);
    D3DMATRIX after;
    device->GetTransform(D3DTRANSFORMSTATE_WORLD, &after);
    EXPECT_EQ(after.m[3][0], 0);  // the device's world transform is given back

    // Moving the Retained-Mode frame moves the primitives on the next frame.
    holder->SetPosition(scene.get(), -0.5f, 0, 0.5f);
    Frame([&] { world->Render(); });
    EXPECT_EQ(Peak(-0.5f, 0, 0), 255);
    EXPECT_EQ(Peak(0.5f, 0, 1), 0);
}

}  // namespace
