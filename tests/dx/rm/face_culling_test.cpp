// Back faces dropped before GL: only triangles that run counter-clockwise on the screen
// (the ones GL culls) may go, under perspective and orthographic projection, turned,
// mirrored and moved models alike; edge-on and degenerate triangles stay for GL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/dx/rm/face_culling.h"

namespace {

using rm::Matrix;
using rm::MeshVertex;
using rm::detail::AppendFacingTriangles;
using rm::detail::MakeFacePlanes;
using rm::detail::ViewerInModel;

Matrix Perspective(float n, float f) {
    Matrix p;
    p.m[2][2] = f / (f - n);
    p.m[2][3] = 1;
    p.m[3][2] = -n * f / (f - n);
    p.m[3][3] = 0;
    return p;
}

Matrix Orthographic(float n, float f) {
    Matrix p;
    p.m[0][0] = p.m[1][1] = 0.1f;
    p.m[2][2] = 1 / (f - n);
    p.m[3][2] = -n / (f - n);
    return p;
}

struct View {
    const char* name;
    Matrix world, view, projection;
};

// The signed area of a triangle's corners on the screen (y up), when all lie in front.
bool ScreenArea(const Matrix& m, const MeshVertex* corner[3], double* area) {
    double x[3], y[3];
    for (int k = 0; k < 3; ++k) {
        const D3DVECTOR p = corner[k]->position;
        double c[4];
        for (int j = 0; j < 4; ++j)
            c[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
        if (c[3] <= 1e-3)
            return false;
        x[k] = c[0] / c[3];
        y[k] = c[1] / c[3];
    }
    *area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    return true;
}

TEST(FaceCullingTest, OnlyTrianglesRunningCounterClockwiseOnTheScreenGo) {
    const Matrix back = Matrix::Translation(0, 0, 30);
    const Matrix turned = Matrix::Rotation({0.3f, 1, -0.2f}, 2.1f) * Matrix::Translation(3, -2, 25);
    const View setups[] = {
        {"perspective", Matrix::Identity(), back, Perspective(1, 100)},
        {"model turned and moved", Matrix::Rotation({1, 1, 0}, 0.7f) * Matrix::Translation(4, 1, 2),
         back, Perspective(1, 100)},
        {"model mirrored", Matrix::Scaling(-1, 1, 1), back, Perspective(1, 100)},
        {"model squashed and mirrored twice", Matrix::Scaling(-2, 0.5f, -1), turned,
         Perspective(1, 100)},
        {"camera turned", Matrix::Identity(), turned, Perspective(1, 100)},
        {"orthographic", Matrix::Rotation({0, 1, 0}, 0.4f), back, Orthographic(1, 100)},
        {"orthographic mirrored", Matrix::Scaling(1, -1, 1), turned, Orthographic(1, 100)},
    };
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(-5, 5);
    std::vector<MeshVertex> vertices(3000);
    for (MeshVertex& v : vertices)
        v.position = {coordinate(random), coordinate(random), coordinate(random)};
    std::vector<std::uint32_t> indices(vertices.size());
    for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
    const auto planes = MakeFacePlanes(vertices, indices);
    for (const View& s : setups) {
        SCOPED_TRACE(s.name);
        const Matrix toClip = s.world * s.view * s.projection;
        float viewer[4];
        ASSERT_TRUE(ViewerInModel(toClip, viewer));
        std::vector<std::uint32_t> kept;
        AppendFacingTriangles(planes, indices, viewer, kept);
        std::vector<bool> stays(vertices.size() / 3, false);
        for (std::size_t k = 0; k < kept.size(); k += 3) {
            ASSERT_EQ(kept[k] % 3, 0u);  // whole triangles, their corners in order
            ASSERT_EQ(kept[k + 1], kept[k] + 1);
            ASSERT_EQ(kept[k + 2], kept[k] + 2);
            if (k > 0) {
                ASSERT_GT(kept[k], kept[k - 3]);  // in the mesh's order
            }
            stays[kept[k] / 3] = true;
        }
        int clockwise = 0, counterClockwise = 0, dropped = 0;
        for (std::size_t t = 0; t < stays.size(); ++t) {
            const MeshVertex* corner[3] = {&vertices[3 * t], &vertices[3 * t + 1],
                                           &vertices[3 * t + 2]};
            double area = 0;
            if (!ScreenArea(toClip, corner, &area))
                continue;
            if (area < -1e-6) {
                ++clockwise;
                EXPECT_TRUE(stays[t]) << "clockwise triangle " << t << " dropped";
            } else if (area > 1e-6) {
                ++counterClockwise;
                dropped += stays[t] ? 0 : 1;
            }
            if (!stays[t]) {
                EXPECT_GT(area, 0) << "triangle " << t << " dropped";
            }
        }
        EXPECT_GT(clockwise, 300);
        EXPECT_GT(counterClockwise, 300);
        EXPECT_GE(dropped, counterClockwise * 99 / 100);
    }
}

TEST(FaceCullingTest, EdgeOnAndDegenerateTrianglesStayForGL) {
    // The eye at the origin looking along +z; a triangle whose plane holds the eye, one
    // turned away by a hair less than the margin, a point-like one and a line-like one.
    std::vector<MeshVertex> v(12);
    const D3DVECTOR corners[12] = {{0, 1, 10},     {0, -1, 12},      {0, 1, 14},   // x = 0, edge-on
                                   {1e-4f, 1, 10}, {-1e-4f, -1, 12}, {0, 1, 14},   // almost
                                   {1, 1, 10},     {1, 1, 10},       {1, 1, 10},   // a point
                                   {0, 0, 10},     {1, 1, 10},       {2, 2, 10}};  // a line
    for (int i = 0; i < 12; ++i) v[i].position = corners[i];
    std::vector<std::uint32_t> indices(12);
    for (std::uint32_t i = 0; i < 12; ++i) indices[i] = i;
    float viewer[4];
    ASSERT_TRUE(ViewerInModel(Perspective(1, 100), viewer));
    std::vector<std::uint16_t> kept;
    AppendFacingTriangles(MakeFacePlanes(v, indices), indices, viewer, kept);
    EXPECT_EQ(kept.size(), 12u);
}

TEST(FaceCullingTest, ATransformThatFlattensSpaceSaysNothing) {
    float viewer[4];
    EXPECT_FALSE(ViewerInModel(Matrix::Scaling(1, 1, 0) * Perspective(1, 100), viewer));
    Matrix flat;
    flat.m[0][0] = flat.m[1][1] = flat.m[2][2] = flat.m[3][3] = 0;
    EXPECT_FALSE(ViewerInModel(flat, viewer));
}

}  // namespace
