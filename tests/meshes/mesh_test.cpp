// The primitives' records, model matrix and material, and what they draw on real pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/dx/display.h"
#include "tests/meshes/device_fixture.h"
#include "vorel/meshes/lines.h"
#include "vorel/meshes/sphere.h"
#include "vorel/meshes/vorel_grid.h"
#include "vorel/trace/error_text.h"

namespace {

using meshtest::DeviceFixture;

struct RecordCase {
    const MeshClass* record;
    const char* name;
    bool (*isExpectedType)(CMesh*);
};

template <typename T>
bool Is(CMesh* m) {
    return dynamic_cast<T*>(m) != nullptr && typeid(*m) == typeid(T);
}

TEST(MeshClass, EveryRecordMakesAFreshObjectOfItsClass) {
    const RecordCase cases[] = {
        {&CSphere::meshClass, "CSphere", &Is<CSphere>},
        {&CLINES::meshClass, "CLINES", &Is<CLINES>},
        {&CVorel::meshClass, "CVorel", &Is<CVorel>},
        {&CVorelHalf::meshClass, "CVorelHalf", &Is<CVorelHalf>},
        {&CVorelCircle::meshClass, "CVorelCircle", &Is<CVorelCircle>},
        {&CVorelSimple::meshClass, "CVorelSimple", &Is<CVorelSimple>},
    };
    for (const RecordCase& c : cases) {
        EXPECT_STREQ(c.record->className, c.name);
        std::unique_ptr<CMesh> m(c.record->CreateMesh());
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_TRUE(c.isExpectedType(m.get())) << c.name;
        // Attached to nothing, identity model, the default white material without alpha.
        EXPECT_EQ(m->materialObject, nullptr);
        EXPECT_EQ(m->materialHandle, 0u);
        EXPECT_EQ(m->device, nullptr);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_EQ(m->model.m[i][j], i == j ? 1.0f : 0.0f);
        EXPECT_EQ(m->material.dwSize, 80u);
        EXPECT_EQ(m->material.diffuse.r, 1);
        EXPECT_EQ(m->material.diffuse.a, 0);
        EXPECT_EQ(m->material.ambient.g, 1);
        EXPECT_EQ(m->material.ambient.a, 0);
        EXPECT_EQ(m->material.emissive.r, 0);
        EXPECT_EQ(m->material.dwRampSize, 16u);
    }
}

TEST(MeshClass, WithoutCreationFunctionGivesNullAndATraceLine) {
    const MeshClass broken = {"CBroken", nullptr};
    ::testing::internal::CaptureStderr();
    CMesh* m = broken.CreateMesh();
    const std::string trace = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(trace, "Runtime Create Mesh Error!\n");
}

TEST(MeshModel, ScaleMultipliesRowsAndAccumulates) {
    CVorel grid;
    grid.model.m[3][0] = 7;  // a translation row stays as it is
    grid.model.m[0][1] = 2;
    grid.Scale(2, 3, 4);
    grid.Scale(0.5f, 2, 0.25f);
    EXPECT_FLOAT_EQ(grid.model.m[0][0], 1);
    EXPECT_FLOAT_EQ(grid.model.m[0][1], 2);
    EXPECT_FLOAT_EQ(grid.model.m[1][1], 6);
    EXPECT_FLOAT_EQ(grid.model.m[2][2], 1);
    EXPECT_FLOAT_EQ(grid.model.m[3][0], 7);
    EXPECT_FLOAT_EQ(grid.model.m[3][3], 1);
}

class MeshOnDevice : public DeviceFixture {
  protected:
    template <typename T>
    std::unique_ptr<T> Attached() {
        auto m = std::make_unique<T>();
        m->d3d = d3d;
        m->device = device;
        m->CreateMaterial();
        return m;
    }
};

TEST_F(MeshOnDevice, SetColorChangesOneComponentAndResendsTheMaterial) {
    struct Case {
        int component;
        D3DCOLORVALUE D3DMATERIAL::*field;  // null: none changes
    };
    const Case cases[] = {{0, &D3DMATERIAL::diffuse},
                          {1, &D3DMATERIAL::ambient},
                          {2, &D3DMATERIAL::specular},
                          {3, &D3DMATERIAL::emissive},
                          {4, nullptr},
                          {-1, nullptr}};
    for (const Case& c : cases) {
        auto grid = Attached<CVorel>();
        ASSERT_NE(grid->materialObject, nullptr);
        ASSERT_NE(grid->materialHandle, 0u);
        // Something else in the material object: SetColor must send ours again.
        D3DMATERIAL other;
        other.power = 99;
        grid->materialObject->SetMaterial(&other);
        const D3DMATERIAL before = grid->material;
        grid->SetColor(c.component, 0.25f, 0.5f, 0.75f);
        D3DMATERIAL sent;
        ASSERT_EQ(grid->materialObject->GetMaterial(&sent), D3D_OK);
        EXPECT_EQ(sent.power, 0) << c.component;
        const D3DCOLORVALUE D3DMATERIAL::*all[] = {&D3DMATERIAL::diffuse, &D3DMATERIAL::ambient,
                                                   &D3DMATERIAL::specular, &D3DMATERIAL::emissive};
        for (auto f : all) {
            const D3DCOLORVALUE& now = grid->material.*f;
            const D3DCOLORVALUE& was = before.*f;
            EXPECT_EQ(now.a, was.a) << c.component;  // alpha never changes
            EXPECT_EQ((sent.*f).r, now.r) << c.component;
            EXPECT_EQ((sent.*f).b, now.b) << c.component;
            if (f == c.field) {
                EXPECT_EQ(now.r, 0.25f) << c.component;
                EXPECT_EQ(now.g, 0.5f) << c.component;
                EXPECT_EQ(now.b, 0.75f) << c.component;
            } else {
                EXPECT_EQ(now.r, was.r) << c.component;
                EXPECT_EQ(now.g, was.g) << c.component;
                EXPECT_EQ(now.b, was.b) << c.component;
            }
        }
    }
}

TEST_F(MeshOnDevice, CreateMaterialAgainReplacesTheObject) {
    auto grid = Attached<CVorel>();
    grid->SetColor(3, 0.2f, 0.2f, 0.2f);
    const D3DMATERIALHANDLE first = grid->materialHandle;
    grid->CreateMaterial();
    ASSERT_NE(grid->materialObject, nullptr);
    EXPECT_NE(d3d::Material::FromHandle(grid->materialHandle), nullptr);
    EXPECT_EQ(d3d::Material::FromHandle(first), nullptr);  // the old one is gone
    D3DMATERIAL sent;
    grid->materialObject->GetMaterial(&sent);
    EXPECT_FLOAT_EQ(sent.emissive.r, 0.2f);  // the new object carries the same colours
}

TEST_F(MeshOnDevice, MaterialFailureTracesAndAsksTheProgramToQuit) {
    dx::Display display = dx::CurrentDisplay();
    display.failures["CreateMaterial"] = {DDERR_OUTOFMEMORY, -1};
    dx::SetDisplay(display);
    std::unique_ptr<CVorel> grid;
    std::string trace;
    const int exitCode = meshtest::ExitCodeOfLoopAround([&] {
        ::testing::internal::CaptureStderr();
        grid = Attached<CVorel>();
        trace = ::testing::internal::GetCapturedStderr();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(trace,
              std::string("D3D Create Material fail! ") + ErrorText(DDERR_OUTOFMEMORY) + "\n");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->materialObject, nullptr);
    EXPECT_EQ(grid->materialHandle, 0u);
    grid->SetColor(3, 1, 1, 1);  // skipped without a material object
    EXPECT_EQ(grid->material.emissive.r, 1);
}

TEST_F(MeshOnDevice, DrawAppliesTheModelInsideTheWorldTransformAndRestoresIt) {
    // A small white sphere scaled by 0.1 inside a world transform that moves by (0.5, 0).
    auto ball = Attached<CSphere>();
    ball->Build();
    ball->SetColor(3, 1, 1, 1);
    ball->Scale(0.1f, 0.1f, 0.1f);
    const D3DMATRIX world = meshtest::Translation(0.5f, 0, 0.5f);
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    device->SetLightState(D3DLIGHTSTATE_MATERIAL, 0);
    Frame([&] { ball->Draw(); });
    D3DMATRIX after;
    device->GetTransform(D3DTRANSFORMSTATE_WORLD, &after);
    EXPECT_EQ(after.m[3][0], 0.5f);
    EXPECT_EQ(after.m[0][0], 1.0f);
    DWORD material = 0;
    device->GetLightState(D3DLIGHTSTATE_MATERIAL, &material);
    EXPECT_EQ(material, ball->materialHandle);
    EXPECT_EQ(Peak(0.5f, 0, 0), 255);  // the ball's centre, where the frame put it
    EXPECT_EQ(Peak(0.5f, 0.08f, 0), 255);
    EXPECT_EQ(Peak(0.5f, 0.13f, 1), 0);  // outside its radius
    EXPECT_EQ(Peak(0.05f, 0, 3), 0);     // not scaled together with the frame's offset
}

TEST_F(MeshOnDevice, SphereIsASolidDisc) {
    auto ball = Attached<CSphere>();
    ball->Build();
    ball->SetColor(3, 1, 1, 1);
    ball->Scale(0.4f, 0.4f, 0.4f);
    const D3DMATRIX world = meshtest::Translation(0, 0, 0.5f);
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    Frame([&] { ball->Draw(); });
    int lit = 0;
    for (int i = -7; i <= 7; ++i) lit += Peak(0.05f * i, 0, 0) == 255 ? 1 : 0;
    EXPECT_EQ(lit, 15);
    EXPECT_EQ(Peak(0, 0.36f, 0), 255);
    EXPECT_EQ(Peak(-0.25f, -0.25f, 0), 255);
    EXPECT_EQ(Peak(0.45f, 0, 0), 0);
    EXPECT_EQ(Peak(0.0f, 0.45f, 0), 0);
    EXPECT_EQ(Peak(0.3f, 0.3f, 0), 0);  // beyond the rim on the diagonal
}

// The grid as the scene draws it: dim emissive plus diffuse under a light from +x.
class GridLit : public MeshOnDevice {
  protected:
    void SetUp() override {
        MeshOnDevice::SetUp();
        D3DLIGHT2 light;
        light.dltType = D3DLIGHT_DIRECTIONAL;
        light.dcvColor = {1, 1, 1, 0};
        light.dvDirection = {-1, 0, 0};  // travelling toward -x: lights what faces +x
        light.dwFlags = D3DLIGHT_ACTIVE;
        AddLight(light);
        const D3DMATRIX world = meshtest::Translation(0, 0, 0.5f);
        device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    }

    template <typename T>
    std::unique_ptr<T> Grid() {
        auto g = Attached<T>();
        g->Build();
        g->SetColor(3, 0.2f, 0.2f, 0.2f);
        g->SetColor(0, 0.7f, 0.7f, 0.7f);
        g->Scale(0.45f, 0.45f, 0.45f);  // depth 0.05 .. 0.95 inside the clip volume
        return g;
    }
};

TEST_F(GridLit, VorelIsLitOnTheSideFacingTheLight) {
    auto grid = Grid<CVorel>();
    Frame([&] { grid->Draw(); });
    SaveImage("vorel_grid_lit.png");
    // Equator ends: +x faces the light (0.2 + 0.7), -x only glows (0.2).
    EXPECT_NEAR(Peak(0.45f, 0, 2), 230, 6);
    EXPECT_NEAR(Peak(-0.45f, 0, 2), 51, 6);
    // Meridians meet at the poles.
    EXPECT_GT(Peak(0, 0.45f, 2), 40);
    EXPECT_GT(Peak(0, -0.45f, 2), 40);
    EXPECT_EQ(Peak(0.5f, 0.3f, 2), 0);  // outside the sphere
}

TEST_F(GridLit, VariantsDrawLessThanTheFullGrid) {
    auto full = Grid<CVorel>();
    auto half = Grid<CVorelHalf>();
    auto circle = Grid<CVorelCircle>();
    auto simple = Grid<CVorelSimple>();
    Frame([&] { full->Draw(); });
    const int fullPixels = LitPixels();
    Frame([&] { half->Draw(); });
    const int halfPixels = LitPixels();
    // Nothing of the half grid below the equator.
    int below = 0;
    for (int y = 2; y <= 12; ++y)
        for (int x = -12; x <= 12; ++x) below += Peak(0.04f * x, -0.04f * y, 0) > 0 ? 1 : 0;
    EXPECT_EQ(below, 0);
    EXPECT_GT(Peak(0, 0.45f, 2), 0);
    Frame([&] { circle->Draw(); });
    const int circlePixels = LitPixels();
    // Seen from the side, the equator is one horizontal line.
    EXPECT_GT(Peak(0.3f, 0, 1), 0);
    EXPECT_EQ(Peak(0, 0.2f, 2), 0);
    Frame([&] { simple->Draw(); });
    const int simplePixels = LitPixels();
    EXPECT_GT(fullPixels, simplePixels);
    EXPECT_GT(simplePixels, circlePixels);
    EXPECT_GT(fullPixels, halfPixels);
    EXPECT_GT(halfPixels, circlePixels);
    EXPECT_GT(circlePixels, 0);
}

class LinesOnDevice : public MeshOnDevice {
  protected:
    // Corners of a square of half-size 0.5, the pool all figures share.
    D3DVERTEX pool[4];
    void SetUp() override {
        MeshOnDevice::SetUp();
        const float c[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
        for (int i = 0; i < 4; ++i) {
            pool[i].x = c[i][0], pool[i].y = c[i][1], pool[i].z = 0.5f;
            pool[i].nz = -1;
        }
    }
    std::unique_ptr<CLINES> Figure(std::vector<WORD> list) {
        auto f = Attached<CLINES>();
        f->SetLines(pool, 4, list.data(), static_cast<DWORD>(list.size()));
        f->SetColor(3, 0.6f, 0.3f, 0);
        return f;  // the list goes out of scope here: the figure keeps its own copy
    }
};

TEST_F(LinesOnDevice, FiguresShareThePoolAndKeepTheirOwnLists) {
    auto top = Figure({0, 1});
    auto rightAndBottom = Figure({1, 2, 3});
    EXPECT_EQ(top->vertices, pool);
    EXPECT_EQ(rightAndBottom->vertices, pool);
    EXPECT_EQ(rightAndBottom->indexCount, 3u);
    Frame([&] {
        top->Draw();
        rightAndBottom->Draw();
    });
    SaveImage("lines_figures.png");
    EXPECT_NEAR(Peak(0, 0.5f), 77, 4);   // top edge, emissive green 0.3
    EXPECT_NEAR(Peak(0.5f, 0), 77, 4);   // right edge
    EXPECT_NEAR(Peak(0, -0.5f), 77, 4);  // bottom edge
    EXPECT_EQ(Peak(-0.5f, 0), 0);        // the left edge is in no list
    EXPECT_EQ(Peak(0, 0), 0);
}

TEST_F(LinesOnDevice, OneIndexDrawsNothing) {
    auto dot = Figure({2});
    Frame([&] { dot->Draw(); });
    EXPECT_EQ(LitPixels(), 0);
}

}  // namespace
