// One frame on real pixels: Retained Mode and the immediate-mode world draw into the same
// back surface with the same camera, so a square of each lands where the camera puts it.
#include "framework_fixture.h"
#include "platform/gdi/gdi.h"
#include "vorel/meshes/mesh.h"

namespace fwtest {
namespace {

constexpr float kHalf = 10;

// An immediate-mode square of half-size kHalf at x = +25, clockwise on screen.
class TestSquare : public CMesh {
  public:
    void DrawGeometry() override {
        D3DVERTEX v[4];
        const float xs[4] = {25 - kHalf, 25 + kHalf, 25 - kHalf, 25 + kHalf};
        const float ys[4] = {kHalf, kHalf, -kHalf, -kHalf};
        for (int i = 0; i < 4; ++i) {
            v[i].x = xs[i], v[i].y = ys[i], v[i].z = 0;
            v[i].nz = -1;
        }
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, v, 4, D3DDP_WAIT);
    }
};

CMesh* MakeTestSquare() {
    return new TestSquare;
}
const MeshClass kTestSquare{"TestSquare", MakeTestSquare};

class RenderTest : public FrameworkTest {};

TEST_F(RenderTest, RetainedAndImmediateShareTheCamera) {
    ASSERT_TRUE(Create());
    CRenderFramework& f = *framework;
    // Orthographic, 100 units across the 64-pixel square of the 96 x 64 viewport.
    f.camera()->SetPosition(f.scene(), 0, 0, -100);
    f.rmViewport()->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
    f.rmViewport()->SetBack(800);
    f.rmViewport()->SetPlane(-50, 50, -50, 50);

    // Retained Mode: a red square at x = -25, lit by a white ambient light.
    rm::LightPtr white;
    ASSERT_EQ(f.d3drm()->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &white), D3DRM_OK);
    f.scene()->AddLight(white);
    rm::MeshBuilderPtr builder;
    ASSERT_EQ(f.d3drm()->CreateMeshBuilder(&builder), D3DRM_OK);
    const D3DVECTOR corners[4] = {{-25 - kHalf, kHalf, 0},
                                  {-25 + kHalf, kHalf, 0},
                                  {-25 + kHalf, -kHalf, 0},
                                  {-25 - kHalf, -kHalf, 0}};
    const DWORD faces[] = {4, 0, 1, 2, 3, 4, 3, 2, 1, 0, 0};  // both sides
    ASSERT_EQ(builder->AddFaces(4, corners, 0, nullptr, faces), D3DRM_OK);
    builder->SetColorRGB(1, 0, 0);
    rm::FramePtr holder;
    ASSERT_EQ(f.d3drm()->CreateFrame(f.scene(), &holder), D3DRM_OK);
    holder->AddVisual(builder);

    // The immediate-mode world: a green square at x = +25, emissive so no light is needed.
    CMesh* square = nullptr;
    ASSERT_TRUE(f.world()->CreatePrimitive(kTestSquare, &square));
    square->SetColor(3, 0, 1, 0);
    CWorldFrame* group = nullptr;
    ASSERT_TRUE(f.world()->CreateFrame(nullptr, &group));
    group->AddPrimitive(square);

    f.RenderFrame();
    EXPECT_TRUE(TraceText().empty()) << TraceText();

    HDC dc = nullptr;
    ASSERT_EQ(f.back()->GetDC(&dc), DD_OK);
    // 0.64 pixels per unit about the centre (48, 32).
    const COLORREF rmPixel = GetPixel(dc, 48 - 16, 32);
    const COLORREF imPixel = GetPixel(dc, 48 + 16, 32);
    const COLORREF between = GetPixel(dc, 48, 32);
    const COLORREF imEdgeOutside = GetPixel(dc, 48 + 16 + 9, 32);
    const COLORREF imEdgeInside = GetPixel(dc, 48 + 16 + 5, 32 - 5);
    f.back()->ReleaseDC(dc);
    EXPECT_GT(GetRValue(rmPixel), 200) << std::hex << rmPixel;
    EXPECT_LT(GetGValue(rmPixel), 40) << std::hex << rmPixel;
    EXPECT_GT(GetGValue(imPixel), 200) << std::hex << imPixel;
    EXPECT_LT(GetRValue(imPixel), 40) << std::hex << imPixel;
    EXPECT_EQ(between, RGB(0, 0, 0));
    EXPECT_EQ(imEdgeOutside, RGB(0, 0, 0));
    EXPECT_GT(GetGValue(imEdgeInside), 200) << std::hex << imEdgeInside;
    holder.reset();
}

}  // namespace
}  // namespace fwtest
