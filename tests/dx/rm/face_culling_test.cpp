// Triangles dropped before GL: only those that surely run counter-clockwise on the
// screen (the ones GL culls) or, filled, hold no pixel centre may go, under perspective
// and orthographic projection, for turned, mirrored and moved models alike; edge-on,
// degenerate and unplaceable triangles stay for GL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/dx/rm/face_culling.h"

namespace {

using rm::Matrix;
using rm::MeshVertex;
using rm::detail::AppendDrawnTriangles;
using rm::detail::PixelPlaces;
using rm::detail::PlaceInPixels;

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

std::vector<std::uint32_t> InOrder(std::size_t n) {
    std::vector<std::uint32_t> indices(n);
    for (std::uint32_t i = 0; i < n; ++i) indices[i] = i;
    return indices;
}

// Which triangles of a list of separate ones are kept; whole triangles in their order.
std::vector<bool> Kept(const std::vector<MeshVertex>& v, const Matrix& toClip, float width,
                       float height, bool filled) {
    PixelPlaces places;
    PlaceInPixels(v, toClip, width, height, places);
    std::vector<std::uint32_t> kept;
    AppendDrawnTriangles(InOrder(v.size()), places, filled, kept);
    std::vector<bool> stays(v.size() / 3, false);
    for (std::size_t k = 0; k < kept.size(); k += 3) {
        EXPECT_EQ(kept[k] % 3, 0u);
        EXPECT_EQ(kept[k + 1], kept[k] + 1);
        EXPECT_EQ(kept[k + 2], kept[k] + 2);
        if (k > 0) {
            EXPECT_GT(kept[k], kept[k - 3]);
        }
        stays[kept[k] / 3] = true;
    }
    return stays;
}

// The signed area of a triangle's corners in clip x / w, y / w (y up), all in front.
bool ClipArea(const Matrix& m, const MeshVertex* corner, double* area) {
    double x[3], y[3];
    for (int k = 0; k < 3; ++k) {
        const D3DVECTOR p = corner[k].position;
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
    struct View {
        const char* name;
        Matrix world, view, projection;
    };
    const Matrix back = Matrix::Translation(0, 0, 30);
    const Matrix turned = Matrix::Rotation({0.3f, 1, -0.2f}, 2.1f) * Matrix::Translation(3, -2, 25);
    const View views[] = {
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
    for (const View& s : views) {
        SCOPED_TRACE(s.name);
        const Matrix toClip = s.world * s.view * s.projection;
        // Lines, so that only the turn of a triangle counts.
        const std::vector<bool> stays = Kept(vertices, toClip, 400, 300, false);
        int clockwise = 0, counterClockwise = 0, dropped = 0;
        for (std::size_t t = 0; t < stays.size(); ++t) {
            double area = 0;
            if (!ClipArea(toClip, &vertices[3 * t], &area))
                continue;
            if (area < 0) {
                ++clockwise;
                EXPECT_TRUE(stays[t]) << "clockwise triangle " << t << " dropped";
            } else if (area > 1e-3) {
                ++counterClockwise;
                dropped += stays[t] ? 0 : 1;
            }
        }
        EXPECT_GT(clockwise, 300);
        EXPECT_GT(counterClockwise, 300);
        EXPECT_GE(dropped, counterClockwise * 95 / 100);
    }
}

// A sliver a hair counter-clockwise may come out either way once GL has snapped its
// corners; so may a triangle without area; neither goes. Nor does one reaching behind the
// eye, whose corners GL clips first.
TEST(FaceCullingTest, EdgeOnDegenerateAndUnplaceableTrianglesStayForGL) {
    // 100 x 100 pixels over -1..1 at z = 1: 50 pixels a unit; y = 0.01 runs through
    // the centres of a row.
    const float hair = 0.001f / 50;  // a thousandth of a pixel
    const D3DVECTOR corners[] = {{0, 0.01f, 1},   {0.5f, 0.01f, 1}, {1, 0.01f + hair, 1},  // sliver
                                 {0.2f, 0.2f, 1}, {0.2f, 0.2f, 1},  {0.2f, 0.2f, 1},       // point
                                 {0, 0, 1},       {0.3f, 0.3f, 1},  {0.6f, 0.6f, 1},       // line
                                 {0, 0, 1},       {0.5f, 0, -1},    {0.5f, 0.5f, 1}};      // behind
    std::vector<MeshVertex> v(std::size(corners));
    for (std::size_t i = 0; i < v.size(); ++i) v[i].position = corners[i];
    Matrix toClip = Perspective(0.5f, 100);
    for (bool filled : {false, true}) {
        const std::vector<bool> stays = Kept(v, toClip, 100, 100, filled);
        EXPECT_TRUE(stays[0]) << filled;
        EXPECT_TRUE(stays[3]);
        if (!filled) {  // filled, the point and the line hold no pixel centre
            EXPECT_TRUE(stays[1]);
            EXPECT_TRUE(stays[2]);
        }
    }
}

// Filled triangles too small to hold a pixel centre go; any that holds one, however
// thin, stays. Centres are at k + 0.5 pixels; 40 x 30 pixels show 8 x 6 units.
TEST(FaceCullingTest, FilledTrianglesHoldingNoPixelCentreGo) {
    Matrix toClip;
    toClip.m[0][0] = 0.25f, toClip.m[1][1] = 1.0f / 3, toClip.m[2][2] = 0.01f;
    const float width = 40, height = 30;
    const float unitX = width / 8, unitY = height / 6;  // pixels per unit
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-3.9f, 3.9f), step(-0.3f, 0.3f);
    std::vector<MeshVertex> v;
    for (int t = 0; t < 4000; ++t) {
        const float x = place(random), y = place(random) * 0.7f;
        // Mostly small ones, some long and thin, most facing the viewer (clockwise, y up).
        const float k = t % 4 == 0 ? 8.0f : 1.0f;
        MeshVertex a, b, c;
        a.position = {x, y, 1};
        b.position = {x + step(random) * k, y + std::fabs(step(random)), 1};
        c.position = {b.position.x + std::fabs(step(random)), y - std::fabs(step(random)) * 0.1f,
                      1};
        v.insert(v.end(), {a, b, c});
    }
    // And one exactly on a centre's column, one a hair short of it.
    auto at = [&](float px, float py) { return D3DVECTOR{px / unitX - 4, py / unitY - 3, 1}; };
    MeshVertex a, b, c;
    a.position = at(20.5f, 10.2f), b.position = at(20.5f, 10.9f), c.position = at(20.9f, 10.2f);
    v.insert(v.end(), {a, b, c});
    a.position = at(20.6f, 10.2f), b.position = at(20.6f, 10.9f), c.position = at(20.9f, 10.2f);
    v.insert(v.end(), {a, b, c});
    const std::vector<bool> stays = Kept(v, toClip, width, height, true);
    int dropped = 0, holding = 0;
    for (std::size_t t = 0; t < stays.size(); ++t) {
        double px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = (v[3 * t + k].position.x + 4) * unitX;
            py[k] = (v[3 * t + k].position.y + 3) * unitY;
        }
        auto edge = [&](int i, int j, double x, double y) {
            return (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]);
        };
        // Counter-clockwise ones go as back faces whatever their size.
        if (edge(0, 1, px[2], py[2]) >= 0)
            continue;
        bool holds = false;
        for (int cy = 0; cy < height && !holds; ++cy)
            for (int cx = 0; cx < width && !holds; ++cx) {
                const double x = cx + 0.5, y = cy + 0.5;
                const double e0 = edge(0, 1, x, y), e1 = edge(1, 2, x, y), e2 = edge(2, 0, x, y);
                holds = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
            }
        holding += holds ? 1 : 0;
        if (holds) {
            EXPECT_TRUE(stays[t]) << "triangle " << t << " holds a pixel centre";
        }
        dropped += stays[t] ? 0 : 1;
    }
    EXPECT_TRUE(stays[stays.size() - 2]);  // the one on the centre's column
    EXPECT_FALSE(stays[stays.size() - 1]);
    EXPECT_GT(holding, 1000);
    EXPECT_GT(dropped, 500);
}

// Triangles wholly beyond one side of the view go, however their corners lie (behind
// the eye too); one reaching into it, or beyond two sides but not wholly beyond either,
// stays.
TEST(FaceCullingTest, TrianglesBeyondOneSideOfTheViewGo) {
    // 100 x 100 pixels over -1..1 at z = 1; clockwise triangles holding many centres.
    auto tri = [](float x, float y, float z, float size) {
        std::vector<MeshVertex> v(3);
        v[0].position = {x, y, z};
        v[1].position = {x, y + size, z};
        v[2].position = {x + size, y, z};
        return v;
    };
    auto corners = [](D3DVECTOR a, D3DVECTOR b, D3DVECTOR c) {
        std::vector<MeshVertex> v(3);
        v[0].position = {a.x, a.y, 1};
        v[1].position = {b.x, b.y, 1};
        v[2].position = {c.x, c.y, 1};
        return v;
    };
    struct Case {
        const char* name;
        std::vector<MeshVertex> corners;
        bool stays;
    };
    const Case cases[] = {
        {"inside", tri(-0.5f, -0.5f, 1, 0.5f), true},
        {"beyond the right", tri(1.01f, -0.5f, 1, 0.5f), false},
        {"beyond the left", tri(-4, -0.5f, 1, 2.9f), false},
        {"beyond the top, far off", tri(-0.5f, 300, 1, 50), false},
        {"beyond the bottom", tri(-0.5f, -9, 1, 3), false},
        {"reaching in from the right", tri(0.99f, -0.5f, 1, 0.5f), true},
        {"across a corner", tri(0.9f, 0.9f, 1, 0.5f), true},
        {"round a corner, beyond neither side", corners({1.5f, 0.9f}, {0.9f, 1.5f}, {1.5f, 1.5f}),
         true},
        {"behind the eye, beyond the right", tri(-2, -0.5f, -1, 0.5f), false},
    };
    for (const Case& c : cases) {
        for (bool filled : {false, true}) {
            EXPECT_EQ(Kept(c.corners, Perspective(0.5f, 100), 100, 100, filled)[0], c.stays)
                << c.name << (filled ? ", filled" : "");
        }
    }
}

// Triangles tried a span at a time go exactly as they go one by one, for a body seen
// whole, too small to hold many pixel centres, partly beyond the view, and in lines.
// Vertices are placed four at a time and the last few of a group one at a time: either
// way a vertex lands on the same place to the bit and lies beyond the same sides, also
// behind the eye, at infinity or not a number at all.
TEST(FaceCullingTest, AVertexLandsAlikeFourAtATimeAndOnItsOwn) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const D3DVECTOR points[] = {
        {0.3f, -0.2f, 2},       {40, 3, 2},  {-3, 50, 1}, {0, 0, -1},   {0, 0, 0},  {0, 0, 0.5f},
        {1e30f, -1e30f, 1e30f}, {nan, 0, 1}, {0, inf, 1}, {-inf, 1, 1}, {0, 0, inf}};
    const Matrix views[] = {Matrix::Translation(0.1f, 0, 1) * Perspective(0.5f, 100),
                            Orthographic(1, 100)};
    const auto bits = [](float f) {
        std::uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    for (const Matrix& toClip : views) {
        for (const D3DVECTOR& p : points) {
            SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y << ", " << p.z);
            std::vector<MeshVertex> alone(1), four(4);
            for (MeshVertex* v : {&alone[0], &four[0], &four[1], &four[2], &four[3]})
                v->position = p;
            PixelPlaces one, fours;
            PlaceInPixels(alone, toClip, 320, 200, one);
            PlaceInPixels(four, toClip, 320, 200, fours);
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(bits(fours.x[k]), bits(one.x[0]));
                EXPECT_EQ(bits(fours.y[k]), bits(one.y[0]));
                EXPECT_EQ(fours.placed[k], one.placed[0]);
                EXPECT_EQ(fours.beyond[k], one.beyond[0]);
            }
        }
    }
}

TEST(FaceCullingTest, SpansOfTrianglesGoExactlyAsTheirTrianglesDo) {
    // A globe of 60 x 40 facets, its corners shared and in rings, as the course's meshes.
    constexpr int kAround = 60, kRings = 40;
    std::vector<MeshVertex> v;
    for (int r = 0; r <= kRings; ++r)
        for (int a = 0; a < kAround; ++a) {
            const float lat = 3.1415926f * (float(r) / kRings - 0.5f);
            const float lon = 2 * 3.1415926f * float(a) / kAround;
            MeshVertex m;
            m.position = {std::cos(lat) * std::cos(lon), std::sin(lat),
                          std::cos(lat) * std::sin(lon)};
            v.push_back(m);
        }
    std::vector<std::uint32_t> indices;
    for (std::uint32_t r = 0; r < kRings; ++r)
        for (std::uint32_t a = 0; a < kAround; ++a) {
            const std::uint32_t b = (a + 1) % kAround, i0 = r * kAround, i1 = i0 + kAround;
            indices.insert(indices.end(), {i0 + a, i1 + a, i1 + b, i0 + a, i1 + b, i0 + b});
        }
    rm::detail::TriangleSpans spans;
    rm::detail::SpanTriangles(indices, spans);
    struct View {
        const char* name;
        Matrix toClip;
    };
    const View views[] = {
        {"whole", Matrix::Translation(0, 0, 4) * Perspective(1, 100)},
        {"a few pixels across", Matrix::Translation(0.3f, -0.2f, 90) * Perspective(1, 100)},
        {"a pixel across", Matrix::Translation(0, 0, 400) * Perspective(1, 1000)},
        {"partly beyond the right", Matrix::Translation(2.2f, 0, 3) * Perspective(1, 100)},
        {"around the eye", Matrix::Translation(0, 0, 0.5f) * Perspective(0.1f, 100)},
        {"turned, orthographic", Matrix::Rotation({1, 2, 0}, 0.8f) *
                                     Matrix::Scaling(0.05f, 0.05f, 0.05f) * Orthographic(-10, 10)},
    };
    for (const View& s : views)
        for (bool filled : {true, false}) {
            PixelPlaces places;
            PlaceInPixels(v, s.toClip, 320, 200, places);
            std::vector<std::uint32_t> alone, spanned;
            AppendDrawnTriangles(indices, places, filled, alone);
            AppendDrawnTriangles(indices, places, filled, spanned, &spans);
            EXPECT_EQ(spanned, alone) << s.name << (filled ? ", filled" : ", lines");
        }
    // A span reaching behind the eye from a spot between pixel centres stays for GL: the
    // corner without a place says nothing about where its triangles cover.
    std::vector<MeshVertex> fan(1);
    fan[0].position = {0, 0, -1};
    std::vector<std::uint32_t> corners;
    for (std::uint32_t t = 0; t < rm::detail::kSpanTriangles; ++t) {
        MeshVertex a, c;
        const float px = 0.1f + 0.03f * float(t);  // pixels 0.1 to 0.4 of 320 x 200
        a.position = {px / 160 - 1, 0.2f / 100 - 1, 1};
        c.position = {px / 160 - 1, 0.35f / 100 - 1, 1};
        fan.insert(fan.end(), {a, c});
        corners.insert(corners.end(), {2 * t + 1, 0, 2 * t + 2});
    }
    rm::detail::SpanTriangles(corners, spans);
    PixelPlaces places;
    PlaceInPixels(fan, Perspective(0.5f, 100), 320, 200, places);
    std::vector<std::uint32_t> kept;
    AppendDrawnTriangles(corners, places, true, kept, &spans);
    EXPECT_EQ(kept.size(), corners.size());
}

}  // namespace
