// Immediate-mode drawing on real pixels: transforms, lighting, depth, culling, strips.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/dx/im_renderer_gl.h"
#include "platform/dx/im_shaders.h"
#include "tests/dx/im_fixture.h"
#include "tests/support/turned_down_programs.h"

namespace {

using dxtest::ImFixture;
using dxtest::Square;
using dxtest::Translation;
using dxtest::V;

using ImRender = ImFixture;

// An active grey light: a range that reaches everything, no fall-off with distance, and
// for a spot a cone of full angle 0.4 (0.2 rad about its axis) over an umbra of 0.2.
D3DLIGHT2 Light(D3DLIGHTTYPE type, float level, D3DVECTOR position, D3DVECTOR direction) {
    D3DLIGHT2 light;
    light.dltType = type;
    light.dcvColor = {level, level, level, 0};
    light.dvPosition = position;
    light.dvDirection = direction;
    light.dvRange = 1e6f;
    light.dvAttenuation0 = 1;
    light.dvTheta = 0.2f;
    light.dvPhi = 0.4f;
    light.dvFalloff = 1;
    light.dwFlags = D3DLIGHT_ACTIVE;
    return light;
}

TEST_F(ImRender, PointLandsWhereWorldViewProjectionPutsIt) {
    // A small square at the model origin, moved by W, V and a projection with w != 1.
    const D3DMATRIX world = Translation(0.25f, 0.1f, 2.0f);
    const D3DMATRIX view = Translation(0.05f, -0.2f, 1.0f);
    D3DMATRIX proj;
    proj.m[0][0] = 2, proj.m[1][1] = 2, proj.m[2][2] = 0.5f, proj.m[2][3] = 1, proj.m[3][3] = 0;
    // Row vector (0,0,0,1) * W * V = (0.3, -0.1, 3, 1); * P = (0.6, -0.2, 1.5, 3); /w = (0.2,
    // -0.0667).
    UseMaterial({1, 1, 1, 1});
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    device->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj);
    Clear();
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0, 0.03f);
    Strip(sq, 4);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(At(0.2f, -0.0667f), qRgb(255, 255, 255));
    EXPECT_EQ(At(0.2f + 0.1f, -0.0667f), qRgb(0, 0, 0));
    EXPECT_EQ(At(-0.2f, 0.0667f), qRgb(0, 0, 0));
}

TEST_F(ImRender, DirectionalLightLightsTheFacingSideMore) {
    // Travelling away from the viewer: it lights the faces that face -z.
    D3DLIGHT2 light = dxtest::Directional({0, 0, 1});
    AddLight(light);
    UseMaterial({}, {1, 0.5f, 0.25f, 1});
    Clear();
    device->BeginScene();
    D3DVERTEX facing[4], tilted[4];
    Square(facing, -0.5f, 0, 0.5f, 0.2f);
    const float c = std::cos(1.0471976f), s = std::sin(1.0471976f);  // normal 60 degrees off
    Square(tilted, 0.5f, 0, 0.5f, 0.2f, s, 0, -c);
    Strip(facing, 4);
    Strip(tilted, 4);
    device->EndScene();
    const QRgb full = At(-0.5f, 0), half = At(0.5f, 0);
    EXPECT_NEAR(qRed(full), 255, 2);
    EXPECT_NEAR(qGreen(full), 128, 2);
    EXPECT_NEAR(qBlue(full), 64, 2);
    EXPECT_NEAR(qRed(half), 128, 2);
    EXPECT_NEAR(qGreen(half), 64, 2);
    // Turning the light away leaves only what does not depend on it.
    light.dvDirection = {0, 0, -1};
    lights[0]->SetLight(&light);
    Clear();
    device->BeginScene();
    Strip(facing, 4);
    device->EndScene();
    EXPECT_EQ(At(-0.5f, 0), qRgb(0, 0, 0));
}

TEST_F(ImRender, LitSphereInBandsIsBrighterTowardTheLight) {
    // 19 rings of 24 points drawn as 18 indexed strips over one array, lit from the left.
    std::vector<D3DVERTEX> sphere(19 * 24);
    for (int i = 0; i < 19; ++i) {
        const float theta = (18 - i) * 3.1415926f / 18, s = std::sin(theta);
        for (int j = 0; j < 24; ++j) {
            const float phi = j * 3.1415926f / 12;
            const float x = std::cos(phi) * s, y = std::cos(theta), z = std::sin(phi) * s;
            sphere[24 * i + j] =
                V(0.6f * x, 0.6f * y, 0.5f + 0.45f * z, x, y, z);  // depth within 0..1
        }
    }
    // From the left, slightly from the viewer's side.
    D3DLIGHT2 light = dxtest::Directional({1, 0, 0.3f});
    AddLight(light);
    device->SetLightState(D3DLIGHTSTATE_AMBIENT, 0xFF202020);
    UseMaterial({}, {0.2f, 0.6f, 1, 1}, {1, 1, 1, 1});
    device->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    Clear();
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    for (int b = 0; b < 18; ++b) {
        ASSERT_EQ(device->BeginIndexed(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, sphere.data(), 456, 0),
                  D3D_OK);
        for (int j = 0; j < 24; ++j) {
            device->Index(static_cast<WORD>(b * 24 + j));
            device->Index(static_cast<WORD>(b * 24 + j + 24));
        }
        device->Index(static_cast<WORD>(b * 24));
        device->Index(static_cast<WORD>(b * 24 + 24));
        ASSERT_EQ(device->End(0), D3D_OK);
    }
    ASSERT_EQ(device->EndScene(), D3D_OK);
    SaveImage("dx_sphere.png", 4);
    const QRgb lit = At(-0.4f, 0), dark = At(0.4f, 0), outside = At(0.9f, 0.7f);
    EXPECT_GT(qBlue(lit), qBlue(dark) + 100);
    EXPECT_NEAR(qBlue(dark), 32, 4) << "ambient only on the far side";
    EXPECT_EQ(outside, qRgb(0, 0, 0));
}

TEST_F(ImRender, AmbientAloneTimesMaterialAmbientPlusEmissive) {
    device->SetLightState(D3DLIGHTSTATE_AMBIENT, 0xFF404040);
    UseMaterial({0, 0, 0.25f, 1}, {1, 1, 1, 1}, {1, 0.5f, 0, 1});
    Clear();
    device->BeginScene();
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0.5f, 0.3f);
    Strip(sq, 4);
    device->EndScene();
    const QRgb p = At(0, 0);
    EXPECT_NEAR(qRed(p), 64, 2);
    EXPECT_NEAR(qGreen(p), 32, 2);
    EXPECT_NEAR(qBlue(p), 64, 2);
}

TEST_F(ImRender, PointAndSpotLightsReachOnlyTheirRange) {
    D3DLIGHT2 point;
    point.dltType = D3DLIGHT_POINT;
    point.dcvColor = {1, 1, 1, 0};
    point.dvPosition = {-0.5f, 0, 0};
    point.dvRange = 0.6f;
    point.dvAttenuation0 = 1;
    point.dwFlags = D3DLIGHT_ACTIVE;
    AddLight(point);
    UseMaterial({}, {1, 1, 1, 1});
    Clear();
    device->BeginScene();
    D3DVERTEX near[4], far[4];
    Square(near, -0.5f, 0, 0.5f, 0.05f);  // 0.5 from the light: lit
    Square(far, 0.5f, 0, 0.5f, 0.05f);    // beyond the range
    Strip(near, 4);
    Strip(far, 4);
    device->EndScene();
    EXPECT_GT(qRed(At(-0.5f, 0)), 200);
    EXPECT_EQ(At(0.5f, 0), qRgb(0, 0, 0));
}

TEST_F(ImRender, SpotAndParallelPointLightsByTheirGeometry) {
    // Squares at clip x = -0.5, 0 and 0.5, z = 0.5, all facing the viewer (-z).
    struct Row {
        const char* name;
        D3DLIGHTTYPE type;
        D3DVECTOR position, direction;
        bool left, centre, right;
    } rows[] = {
        // Cone along +z from (0, 0, -1): full angle 0.4, so the half-angle 0.2 rad holds the
        // centre square only (the side squares are 0.32 rad off the axis).
        {"spot", D3DLIGHT_SPOT, {0, 0, -1}, {0, 0, 1}, false, true, false},
        // From far along -z every square sees the light head on.
        {"parallel point ahead", D3DLIGHT_PARALLELPOINT, {0, 0, -1000}, {}, true, true, true},
        // From the side, at the squares' own depth: at right angles to every normal.
        {"parallel point beside", D3DLIGHT_PARALLELPOINT, {1000, 0, 0.5f}, {}, false, false, false},
    };
    UseMaterial({}, {1, 1, 1, 1});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const D3DLIGHT2 light = Light(r.type, 1, r.position, r.direction);
        if (lights.empty()) {
            AddLight(light);
        } else {
            ASSERT_EQ(lights[0]->SetLight(&light), D3D_OK);
        }
        Clear();
        device->BeginScene();
        for (float x : {-0.5f, 0.0f, 0.5f}) {
            // Each square has its own origin, which is what a parallel point light aims at.
            const D3DMATRIX world = Translation(x, 0, 0.5f);
            device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
            D3DVERTEX sq[4];
            Square(sq, 0, 0, 0, 0.05f);
            Strip(sq, 4);
        }
        device->EndScene();
        EXPECT_EQ(qRed(At(-0.5f, 0)) > 200, r.left);
        EXPECT_EQ(qRed(At(0, 0)) > 200, r.centre);
        EXPECT_EQ(qRed(At(0.5f, 0)) > 200, r.right);
    }
}

// Lights of different kinds on one draw each add their own share, in either order.
TEST_F(ImRender, LightsOfDifferentKindsAddUpOnOneDraw) {
    D3DLIGHT2 sun = dxtest::Directional({0, 0, 1});
    sun.dcvColor = {0.25f, 0.25f, 0.25f, 0};
    // A cone from (0, 0, -1) that holds the centre square only.
    const D3DLIGHT2 spot = Light(D3DLIGHT_SPOT, 0.5f, {0, 0, -1}, {0, 0, 1});
    UseMaterial({}, {1, 1, 1, 1});
    auto draw = [&] {
        Clear();
        device->BeginScene();
        D3DVERTEX side[4], centre[4];  // arrays of their own: draws are cached by address
        Square(side, -0.5f, 0, 0.5f, 0.05f);
        Square(centre, 0, 0, 0.5f, 0.05f);
        Strip(side, 4);
        Strip(centre, 4);
        device->EndScene();
    };
    AddLight(sun);
    draw();
    const int sunAlone = qRed(At(-0.5f, 0));
    EXPECT_GT(sunAlone, 40);
    EXPECT_EQ(qRed(At(0, 0)), sunAlone);
    AddLight(spot);
    for (bool spotFirst : {false, true}) {
        SCOPED_TRACE(spotFirst ? "spot, then sun" : "sun, then spot");
        ASSERT_EQ(lights[0]->SetLight(spotFirst ? &spot : &sun), D3D_OK);
        ASSERT_EQ(lights[1]->SetLight(spotFirst ? &sun : &spot), D3D_OK);
        draw();
        EXPECT_EQ(qRed(At(-0.5f, 0)), sunAlone);
        EXPECT_GT(qRed(At(0, 0)), sunAlone + 80);
    }
}

// Draws under lights whose program does not build are left out, as before, but the
// program is tried and reported once, not again at every draw; other lights draw on.
TEST_F(ImRender, LightsWhoseProgramDoesNotBuildAreTriedOnceAndLeftOut) {
    // A set of kinds of its own, so that no other case has built its program before.
    const int kinds[3] = {D3DLIGHT_SPOT, D3DLIGHT_DIRECTIONAL, D3DLIGHT_POINT};
    testsupport::TurnedDownPrograms turnedDown(d3d::VertexShaderSource(kinds, 3));
    for (int kind : kinds)
        AddLight(Light(static_cast<D3DLIGHTTYPE>(kind), 1, {0, 0, -1}, {0, 0, 1}));
    UseMaterial({0.5f, 0.5f, 0.5f, 1});  // grey wherever it is drawn, lit or not
    for (int frame = 0; frame < 3; ++frame) {
        Frame([&] {
            D3DVERTEX left[4], right[4];
            Square(left, -0.5f, 0, 0.5f, 0.2f);
            Square(right, 0.5f, 0, 0.5f, 0.2f);
            Strip(left, 4);
            device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);  // a second batch
            Strip(right, 4);
            device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
        });
        EXPECT_EQ(At(-0.5f, 0), qRgb(0, 0, 0)) << "frame " << frame;
    }
    EXPECT_EQ(turnedDown.Tried(), 1);
    EXPECT_EQ(turnedDown.Reports(), 1) << turnedDown.Said();
    // The flat program of those lights is another program, and builds.
    EXPECT_EQ(At(0.5f, 0), qRgb(128, 128, 128));
    // Without the spot the lights are another set, whose program builds.
    D3DLIGHT2 off = Light(D3DLIGHT_SPOT, 1, {0, 0, -1}, {0, 0, 1});
    off.dwFlags = 0;
    ASSERT_EQ(lights[0]->SetLight(&off), D3D_OK);
    Frame([&] {
        D3DVERTEX left[4];
        Square(left, -0.5f, 0, 0.5f, 0.2f);
        Strip(left, 4);
    });
    EXPECT_EQ(At(-0.5f, 0), qRgb(128, 128, 128));
}

TEST_F(ImRender, InactiveLightsAndReleasedMaterialsDoNothing) {
    D3DLIGHT2 light = dxtest::Directional({0, 0, 1});
    light.dwFlags = 0;  // not active
    AddLight(light);
    UseMaterial({0, 0, 0, 1}, {1, 1, 1, 1});
    Clear();
    device->BeginScene();
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0.5f, 0.3f);
    Strip(sq, 4);
    device->EndScene();
    EXPECT_EQ(At(0, 0), qRgb(0, 0, 0));
    D3DLIGHT2 bad = light;
    bad.dltType = 7;
    EXPECT_EQ(lights[0]->SetLight(&bad), DDERR_INVALIDPARAMS);
    EXPECT_EQ(viewport->AddLight(lights[0]), D3DERR_LIGHTHASVIEWPORT);
    DWORD handle = 0;
    device->GetLightState(D3DLIGHTSTATE_MATERIAL, &handle);
    ASSERT_NE(d3d::Material::FromHandle(handle), nullptr);
    materials.back()->Release();
    materials.pop_back();
    EXPECT_EQ(d3d::Material::FromHandle(handle), nullptr);
}

TEST_F(ImRender, NearerGeometryHidesFartherWhateverTheOrder) {
    UseMaterial({1, 0, 0, 1});
    Clear();
    device->BeginScene();
    D3DVERTEX nearSq[4], farSq[4];
    Square(nearSq, 0, 0, 0.2f, 0.3f);
    Square(farSq, 0.2f, 0, 0.8f, 0.3f);
    Strip(nearSq, 4);
    UseMaterial({0, 1, 0, 1});
    Strip(farSq, 4);
    device->EndScene();
    EXPECT_EQ(At(0.1f, 0), qRgb(255, 0, 0));
    EXPECT_EQ(At(0.4f, 0), qRgb(0, 255, 0));
}

TEST_F(ImRender, BlendingMixesColourAndKeepsTheImageOpaque) {
    DDBLTFX fx;
    fx.dwFillColor = 0xFFFFFF;
    ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    UseMaterial({0, 0, 0, 0}, {0, 0, 0, 0.5f});
    device->BeginScene();
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0.5f, 0.3f);
    Strip(sq, 4);
    device->EndScene();
    const QRgb p = At(0, 0);
    EXPECT_NEAR(qRed(p), 128, 2);
    EXPECT_EQ(qAlpha(p), 255);
    EXPECT_EQ(qAlpha(At(0.9f, 0.7f)), 255);
}

TEST_F(ImRender, ViewportRectangleCountsFromTheTopLeft) {
    D3DVIEWPORT2 v;
    v.dwX = W / 2, v.dwY = H / 2, v.dwWidth = W / 2, v.dwHeight = H / 2;
    v.dvClipX = -1, v.dvClipY = 1, v.dvClipWidth = 2, v.dvClipHeight = 2, v.dvMaxZ = 1;
    ASSERT_EQ(viewport->SetViewport2(&v), D3D_OK);
    UseMaterial({1, 1, 1, 1});
    Clear();
    device->BeginScene();
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0.5f, 1.0f);  // the whole clip square
    Strip(sq, 4);
    device->EndScene();
    QImage& img = Image();
    EXPECT_EQ(img.pixel(W * 3 / 4, H * 3 / 4), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(W / 2, H / 2), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(W / 2 - 1, H * 3 / 4), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(W * 3 / 4, H / 2 - 1), qRgb(0, 0, 0));
    v.dwX = W;  // past the target
    EXPECT_EQ(viewport->SetViewport2(&v), DDERR_INVALIDPARAMS);
}

TEST_F(ImRender, FillAndShadeModes) {
    // One quad lit from the left, its normals turning from facing the light to facing away,
    // so Gouraud shading grades across it and flat shading does not.
    AddLight(dxtest::Directional({1, 0, 0}));
    UseMaterial({}, {1, 1, 1, 1});
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0.5f, 0.5f);
    sq[0].nx = sq[2].nx = -1, sq[0].nz = sq[2].nz = 0;  // left edge faces the light
    sq[1].nx = sq[3].nx = 1, sq[1].nz = sq[3].nz = 0;   // right edge faces away
    auto draw = [&](DWORD fill, DWORD shade) {
        device->SetRenderState(D3DRENDERSTATE_FILLMODE, fill);
        device->SetRenderState(D3DRENDERSTATE_SHADEMODE, shade);
        Clear();
        device->BeginScene();
        Strip(sq, 4);
        device->EndScene();
    };
    draw(D3DFILL_SOLID, D3DSHADE_GOURAUD);
    EXPECT_GT(qRed(At(-0.4f, 0)), 200);
    EXPECT_LT(qRed(At(0.4f, 0)), 50);
    EXPECT_NEAR(qRed(At(0, 0.2f)), 128, 20);
    // Flat: each triangle takes the colour of its first vertex.
    draw(D3DFILL_SOLID, D3DSHADE_FLAT);
    const QRgb a = At(-0.4f, 0.4f), b = At(-0.1f, 0.4f);
    EXPECT_EQ(a, b);
    // Wireframe: the edges only.
    draw(D3DFILL_WIREFRAME, D3DSHADE_GOURAUD);
    EXPECT_EQ(At(-0.2f, 0.2f), qRgb(0, 0, 0));
    int edge = 0;  // rows where a pixel next to x = -0.5 (column 20) is lit
    for (int y = 0; y < H; ++y) {
        bool lit = false;
        for (int x = W / 4 - 1; x <= W / 4; ++x) lit = lit || qRed(Image().pixel(x, y)) > 0;
        edge += lit;
    }
    EXPECT_GE(edge, 25) << "the left edge is drawn";
}

TEST_F(ImRender, CullModeDropsTheNamedWinding) {
    UseMaterial({1, 1, 1, 1});
    D3DVERTEX cw[3] = {V(-0.5f, 0.3f, 0.5f), V(0.5f, 0.3f, 0.5f), V(0, -0.3f, 0.5f)};
    D3DVERTEX ccw[3] = {cw[0], cw[2], cw[1]};
    struct Row {
        const char* name;
        DWORD cull;
        const D3DVERTEX* tri;
        bool drawn;
    } rows[] = {{"ccw culls cw? no", D3DCULL_CCW, cw, true},
                {"ccw culls ccw", D3DCULL_CCW, ccw, false},
                {"cw culls cw", D3DCULL_CW, cw, false},
                {"none keeps ccw", D3DCULL_NONE, ccw, true}};
    for (const Row& r : rows) {
        device->SetRenderState(D3DRENDERSTATE_CULLMODE, r.cull);
        Clear();
        device->BeginScene();
        Strip(r.tri, 3, D3DPT_TRIANGLELIST);
        device->EndScene();
        EXPECT_EQ(At(0, 0.1f) == qRgb(255, 255, 255), r.drawn) << r.name;
    }
}

TEST_F(ImRender, LineStripDrawsItsSegments) {
    UseMaterial({1, 1, 0, 1});
    Clear();
    device->BeginScene();
    // Clip y 0.31 is row 17.6, clip x 0.81 column 72.4: inside the pixels, off their edges.
    D3DVERTEX line[3] = {V(-0.8f, 0.31f, 0.5f), V(0.81f, 0.31f, 0.5f), V(0.81f, -0.31f, 0.5f)};
    Strip(line, 3, D3DPT_LINESTRIP);
    device->EndScene();
    QImage& img = Image();
    int lit = 0;
    for (int x = 0; x < W; ++x) lit += img.pixel(x, 17) == qRgb(255, 255, 0);
    EXPECT_GE(lit, W * 78 / 100);  // the horizontal segment, 0.8 of the width
    EXPECT_EQ(At(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(40, 16), qRgb(0, 0, 0));
    int column = 0;
    for (int y = 0; y < H; ++y) column += img.pixel(72, y) == qRgb(255, 255, 0);
    EXPECT_GE(column, 24);  // the vertical segment, 0.62 of 0.75 * 2 of the height
}

TEST_F(ImRender, LitLineStripGradesWhenGouraudAndTakesEachSegmentsFirstVertexWhenFlat) {
    // Lit from the left: the normals give the three vertices full, half and no light.
    AddLight(dxtest::Directional({1, 0, 0}));
    UseMaterial({}, {1, 1, 1, 1});
    auto strip = [](float y, D3DVERTEX out[3]) {
        out[0] = V(-0.8f, y, 0.5f, -1, 0, 0);
        out[1] = V(0, y, 0.5f, -0.5f, 0, 0.8660254f);
        out[2] = V(0.8f, y, 0.5f, 0, 0, 1);
    };
    D3DVERTEX flat[3], gouraud[3];
    strip(0.31f, flat);
    strip(-0.31f, gouraud);
    Clear();
    // Both shadings in one scene, each draw keeping its own.
    device->BeginScene();
    device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
    Strip(flat, 3, D3DPT_LINESTRIP);
    device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    Strip(gouraud, 3, D3DPT_LINESTRIP);
    device->EndScene();
    EXPECT_NEAR(Peak(-0.7f, 0.31f), 255, 2);
    EXPECT_NEAR(Peak(-0.1f, 0.31f), 255, 2) << "the first segment is its first vertex's colour";
    EXPECT_NEAR(Peak(0.1f, 0.31f), 128, 2);
    EXPECT_NEAR(Peak(0.7f, 0.31f), 128, 2) << "the second segment is the middle vertex's colour";
    EXPECT_NEAR(Peak(-0.4f, -0.31f), 191, 8) << "Gouraud: half-way between full and half";
    EXPECT_NEAR(Peak(0.4f, -0.31f), 64, 8) << "Gouraud: half-way between half and none";
    EXPECT_LT(Peak(0.7f, -0.31f), 40);
}

TEST_F(ImRender, WireGridOfLineStripsStaysOnTheSphereOutline) {
    // Meridians and parallels of a unit sphere scaled by the world matrix, as the
    // coordinate grid draws them: one line strip each.
    std::vector<D3DVERTEX> meridians(24 * 19), parallels(19 * 25);
    for (int m = 0; m < 24; ++m)
        for (int k = 0; k < 19; ++k) {
            const float lat = 1.5707963f - k * 0.17453292f, lon = m * 0.26179938f;
            meridians[m * 19 + k] =
                V(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        }
    for (int p = 0; p < 19; ++p)
        for (int k = 0; k < 25; ++k) {
            const float lat = 1.5707963f - p * 0.17453292f, lon = k * 0.26179938f;
            parallels[p * 25 + k] =
                V(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        }
    D3DMATRIX world;
    world.m[0][0] = world.m[1][1] = 0.6f;
    world.m[2][2] = 0.4f;
    world.m[3][2] = 0.5f;
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    UseMaterial({0.4f, 0.8f, 1, 1});
    Clear();
    device->BeginScene();
    for (int m = 0; m < 24; ++m) Strip(&meridians[m * 19], 19, D3DPT_LINESTRIP);
    for (int p = 0; p < 19; ++p) Strip(&parallels[p * 25], 25, D3DPT_LINESTRIP);
    device->EndScene();
    SaveImage("dx_grid.png", 4);
    QImage& img = Image();
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float cx = (x + 0.5f - W / 2.0f) / (W / 2.0f),
                        cy = (H / 2.0f - y - 0.5f) / (W / 2.0f);
            const float r = std::sqrt(cx * cx + cy * cy);
            const bool lit = img.pixel(x, y) != qRgb(0, 0, 0);
            if (r > 0.64f)
                outside += lit;
            if (r < 0.56f)
                inside += lit;
        }
    EXPECT_EQ(outside, 0) << "nothing beyond the sphere's outline";
    EXPECT_GT(inside, 300) << "the grid covers the disc";
    EXPECT_EQ(At(0, 0.6f - 0.01f), qRgb(102, 204, 255)) << "the meridians meet at the pole";
}

TEST_F(ImRender, IndexedFormsDrawTheSamePixels) {
    UseMaterial({0, 0, 1, 1});
    D3DVERTEX grid[4];
    Square(grid, 0, 0, 0.5f, 0.3f);
    const WORD order[4] = {0, 1, 2, 3};
    Clear();
    device->BeginScene();
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, grid, 4, order, 4, 0),
              D3D_OK);
    device->EndScene();
    const QImage a = Image().copy();
    Clear();
    device->BeginScene();
    ASSERT_EQ(device->BeginIndexed(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, grid, 4, 0), D3D_OK);
    for (WORD i : order) device->Index(i);
    ASSERT_EQ(device->End(0), D3D_OK);
    device->EndScene();
    EXPECT_EQ(Image(), a);
    Clear();
    device->BeginScene();
    ASSERT_EQ(device->Begin(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, 0), D3D_OK);
    for (const D3DVERTEX& v : grid) device->Vertex(&v);
    ASSERT_EQ(device->End(0), D3D_OK);
    device->EndScene();
    EXPECT_EQ(Image(), a);
    EXPECT_EQ(At(0, 0), qRgb(0, 0, 255));
}

TEST_F(ImRender, AnArrayDrawnManyTimesInASceneIsUploadedOnce) {
    UseMaterial({1, 1, 1, 1});
    D3DVERTEX pool[8];
    for (int i = 0; i < 8; ++i) pool[i] = V(-0.9f + 0.25f * i, 0.1f * (i % 2), 0.5f);
    const WORD a[3] = {0, 1, 2}, b[3] = {3, 4, 5};
    d3d::Renderer* r = d3d::Renderer::Get();
    ASSERT_TRUE(r);
    for (int frame = 0; frame < 2; ++frame) {
        device->BeginScene();
        const long long before = r->UploadCount();
        for (int k = 0; k < 10; ++k) {
            device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, pool, 8, k % 2 ? a : b,
                                         3, 0);
        }
        // One vertex pool and two index lists.
        EXPECT_EQ(r->UploadCount() - before, 3) << "frame " << frame;
        device->EndScene();
    }
}

TEST_F(ImRender, DrawsInARowWithOneStateGoToGLAsOne) {
    // Three squares of one state are one GL draw; a new material starts another.
    UseMaterial({0, 1, 0, 1});
    D3DVERTEX sq[3][4];
    for (int k = 0; k < 3; ++k) Square(sq[k], -0.6f + 0.6f * k, 0, 0.5f, 0.1f);
    d3d::Renderer* r = d3d::Renderer::Get();
    ASSERT_TRUE(r);
    Clear();
    device->BeginScene();
    const long long before = r->DrawCount();
    for (auto& s : sq) Strip(s, 4);
    UseMaterial({0, 0, 1, 1});
    D3DVERTEX blue[4];
    Square(blue, 0, 0.6f, 0.5f, 0.1f);
    Strip(blue, 4);
    device->EndScene();
    EXPECT_EQ(r->DrawCount() - before, 2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(At(-0.6f + 0.6f * k, 0), qRgb(0, 255, 0)) << k;
    EXPECT_EQ(At(0, 0.6f), qRgb(0, 0, 255));
}

TEST_F(ImRender, LinesOfOneStateGoToGLAsOneDrawOfTheirOwnSegments) {
    // A plain strip, an indexed strip and a list of three points (the last one unpaired),
    // in a row: no segment may join one draw's last point to the next one's first.
    UseMaterial({0, 1, 0, 1});
    const D3DVERTEX plain[2] = {V(-0.8f, 0.31f, 0.5f), V(-0.1f, 0.31f, 0.5f)};
    const D3DVERTEX pool[3] = {V(0.1f, 0.31f, 0.5f), V(0.8f, 0.31f, 0.5f), V(0.8f, -0.31f, 0.5f)};
    const WORD order[3] = {0, 1, 2};
    const D3DVERTEX list[3] = {V(-0.8f, -0.31f, 0.5f), V(-0.1f, -0.31f, 0.5f), V(-0.5f, 0, 0.5f)};
    d3d::Renderer* r = d3d::Renderer::Get();
    ASSERT_TRUE(r);
    Clear();
    device->BeginScene();
    const long long before = r->DrawCount();
    Strip(plain, 2, D3DPT_LINESTRIP);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, pool, 3, order, 3, 0),
              D3D_OK);
    Strip(list, 3, D3DPT_LINELIST);
    device->EndScene();
    EXPECT_EQ(r->DrawCount() - before, 1);
    struct Spot {
        float x, y;
        bool lit;
        const char* what;
    };
    const Spot spots[] = {
        {-0.5f, 0.31f, true, "the plain strip"},
        {0.5f, 0.31f, true, "the indexed strip's first segment"},
        {0.8f, 0, true, "the indexed strip's second segment"},
        {-0.5f, -0.31f, true, "the list's segment"},
        {0, 0.31f, false, "between the two strips"},
        {0.4f, -0.31f, false, "from the indexed strip's end to the list's start"},
        {-0.3f, -0.155f, false, "to the list's unpaired point"},
    };
    for (const Spot& s : spots) {
        if (s.lit)
            EXPECT_EQ(Peak(s.x, s.y), 255) << s.what;
        else
            EXPECT_EQ(Peak(s.x, s.y, 1), 0) << s.what;
    }
}

// Lines of one state beyond what the streams hold at first (115 KB of segments, 460 KB of
// vertices) go to GL in parts as the streams grow: every strip shows, and no segment
// joins the end of one to the start of the next.
TEST_F(ImRender, LinesBeyondWhatTheStreamsHoldShowEveryStripAndNoJoin) {
    UseMaterial({0, 1, 0, 1});
    constexpr int kStrips = 8, kPoints = 1800;
    const auto rowOf = [](int s) { return -0.6f + 1.2f * (s + 0.5f) / kStrips; };
    std::vector<std::vector<D3DVERTEX>> strips(kStrips);
    for (int s = 0; s < kStrips; ++s)
        for (int i = 0; i < kPoints; ++i)
            strips[s].push_back(V(-0.9f + 1.8f * i / (kPoints - 1), rowOf(s), 0.5f));
    d3d::Renderer* r = d3d::Renderer::Get();
    ASSERT_TRUE(r);
    const size_t held = r->StreamBytes();
    const long long before = r->DrawCount();
    Frame([&] {
        for (const auto& strip : strips) Strip(strip.data(), kPoints, D3DPT_LINESTRIP);
    });
    if (held < 64 << 10) {
        EXPECT_GT(r->DrawCount() - before, 1) << "the streams grew within the batch";
    }
    for (int s = 0; s < kStrips; ++s) {
        EXPECT_EQ(Peak(0.5f, rowOf(s), 1), 255) << "strip " << s;
        if (s + 1 < kStrips) {
            EXPECT_EQ(Peak(0, (rowOf(s) + rowOf(s + 1)) / 2, 0), 0) << "after strip " << s;
        }
    }
}

// A batch of lines long enough to go to the rasterisers apart from what was drawn before
// it lies over that, as any later draw does, and leaves the rest of it showing.
TEST_F(ImRender, ALongLineBatchLiesOverTheDrawsBeforeIt) {
    UseMaterial({0, 0, 1, 1});
    D3DVERTEX square[4];
    Square(square, 0, 0, 0.5f, 0.5f);
    constexpr int kPoints = 4001;  // 4,000 segments along one row
    std::vector<D3DVERTEX> row;
    for (int i = 0; i < kPoints; ++i)
        row.push_back(V(-0.9f + 1.8f * i / (kPoints - 1), 0.2f, 0.5f));
    Frame([&] {
        Strip(square, 4);
        dx::gl::LeaveHandOver();    // as a retained pass before it leaves its draws
        UseMaterial({0, 1, 0, 1});  // a batch of its own
        Strip(row.data(), kPoints, D3DPT_LINESTRIP);
    });
    EXPECT_EQ(Peak(0, 0.2f, 1), 255) << "the line over the square";
    EXPECT_EQ(qGreen(At(0, -0.2f)), 0) << "the square beside the line";
    EXPECT_EQ(qBlue(At(0, -0.2f)), 255) << "the square beside the line";
}

TEST_F(ImRender, WhatIsReadInsideASceneShowsTheDrawsBeforeIt) {
    // Draws wait in a batch; reading the surface or filling it must see them first, and a
    // fill between two draws stays under the second.
    UseMaterial({1, 1, 1, 1});
    D3DVERTEX left[4], right[4];
    Square(left, -0.5f, 0, 0.5f, 0.1f);
    Square(right, 0.5f, 0, 0.5f, 0.1f);
    Clear();
    device->BeginScene();
    Strip(left, 4);
    EXPECT_EQ(At(-0.5f, 0), qRgb(255, 255, 255));
    DDBLTFX fx;
    fx.dwFillColor = 0x0000FF;
    RECT top{0, 0, W, H / 4};
    ASSERT_EQ(back->Blt(&top, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    Strip(right, 4);
    device->EndScene();
    EXPECT_EQ(At(-0.5f, 0), qRgb(255, 255, 255));
    EXPECT_EQ(At(0.5f, 0), qRgb(255, 255, 255));
    EXPECT_EQ(At(0, 0.9f), qRgb(0, 0, 255));
}

TEST_F(ImRender, CallsOutOfOrderOrOutOfRangeFail) {
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0.5f, 0.3f);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, sq, 4, 0),
              D3DERR_SCENE_NOT_IN_SCENE);
    EXPECT_EQ(device->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_SCENE_IN_SCENE);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DVT_TLVERTEX, sq, 4, 0),
              D3DERR_INVALIDVERTEXTYPE);
    EXPECT_EQ(device->DrawPrimitive(9, D3DVT_VERTEX, sq, 4, 0), D3DERR_INVALIDPRIMITIVETYPE);
    const WORD bad[3] = {0, 1, 4};
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DVT_VERTEX, sq, 4, bad, 3, 0),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(device->Index(0), D3DERR_NOTINBEGIN);
    EXPECT_EQ(device->End(0), D3DERR_NOTINBEGIN);
    ASSERT_EQ(device->Begin(D3DPT_LINESTRIP, D3DVT_VERTEX, 0), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, sq, 4, 0), D3DERR_INBEGIN);
    EXPECT_EQ(device->End(0), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    // A lost target takes no scene until it is restored.
    dx::LoseSurface(back);
    EXPECT_EQ(device->BeginScene(), DDERR_SURFACELOST);
    ASSERT_EQ(back->Restore(), DD_OK);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3D_OK);
}

}  // namespace
