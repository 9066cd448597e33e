// The .x meshes of both models: they load, have the size the scene's scales expect, and
// every face is front-facing (clockwise) seen from outside in Direct3D's left-handed axes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "tests/data/mesh_file.h"
#include "tests/support/temp_folder.h"

namespace assets_test {
namespace {

const std::string kData = std::string(TESSARY_SOURCE_DIR) + "/data/";

struct MeshCase {
    const char* name;
    std::vector<const char*> files;  // merged in this order, as the scene merges sky + skz
    double radius;                   // as stored
    double interiorY;                // a point inside the solid: (0, interiorY, 0)
    size_t faces;
    size_t distinctPositions;
    bool textured;
    bool cube;
    double sceneScale;  // the largest scale the program gives it
    double sceneMin, sceneMax;
    double screenRadiusPx;  // biggest on-screen radius at 1920 x 1080 (0: no facet check)
};

const std::vector<MeshCase> kMeshes = {
    {"vorel", {"planet_names/vorel.x"}, 50, 0, 14160, 7082, false, false, 1, 49.99, 50.01, 415},
    // 0.06 in the normal view, 51 times more when projected onto the sphere.
    {"earth",
     {"planet_names/sphere2.x"},
     5.5,
     0,
     5040,
     2522,
     true,
     false,
     0.06 * 51,
     15,
     18.5,
     140},
    // 0.0066, and 100 times more when projected.
    {"sky",
     {"planet_names/skz.x", "planet_names/sky.x"},
     50 / 0.66,
     50 / 0.66 / 4,
     7200,
     3602,
     false,
     false,
     0.0066 * 100,
     49.99,
     50.01,
     415},
    {"marker",
     {"planet_names/rira.x"},
     1.25 * std::sqrt(3.0),
     0,
     12,
     8,
     true,
     true,
     0.8,
     1.5,
     2.0,
     0},
    {"rira marker", {"rira.x"}, 1.25 * std::sqrt(3.0), 0, 12, 8, true, true, 0.8, 1.5, 2.0, 0},
    {"planet", {"xbmp/planet.x"}, 1, 0, 3968, 1986, true, false, 1, 0.99, 1.01, 200},
};

void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshTest : public ::testing::TestWithParam<MeshCase> {
  protected:
    void SetUp() override {
        for (const char* file : GetParam().files) {
            MeshFile part;
            std::string error;
            ASSERT_TRUE(LoadMeshFile(kData + file, part, error)) << file << ": " << error;
            const unsigned base = static_cast<unsigned>(mesh.positions.size());
            mesh.positions.insert(mesh.positions.end(), part.positions.begin(),
                                  part.positions.end());
            mesh.normals.insert(mesh.normals.end(), part.normals.begin(), part.normals.end());
            mesh.uvs.insert(mesh.uvs.end(), part.uvs.begin(), part.uvs.end());
            for (auto face : part.faces) {
                for (unsigned& i : face) i += base;
                mesh.faces.push_back(face);
            }
        }
        interior = {0, GetParam().interiorY, 0};
    }
    // Positions rounded to a micro-unit, so that seam and pole copies count as one point.
    static std::tuple<long, long, long> Key(const Vec3& p) {
        return {std::lround(p[0] * 1e4), std::lround(p[1] * 1e4), std::lround(p[2] * 1e4)};
    }
    MeshFile mesh;
    Vec3 interior{};
};

TEST_P(MeshTest, CountsAndSize) {
    const MeshCase& c = GetParam();
    EXPECT_EQ(mesh.faces.size(), c.faces);
    std::map<std::tuple<long, long, long>, int> distinct;
    double largest = 0;
    for (const Vec3& p : mesh.positions) {
        distinct[Key(p)]++;
        largest = std::max(largest, std::sqrt(Dot(p, p)));
    }
    EXPECT_EQ(distinct.size(), c.distinctPositions);
    EXPECT_NEAR(largest, c.radius, 1e-4);
    EXPECT_GE(largest * c.sceneScale, c.sceneMin);
    EXPECT_LE(largest * c.sceneScale, c.sceneMax);
    if (!c.cube) {
        // Round meshes: every point on the sphere, except the centre of the sky's base.
        for (const Vec3& p : mesh.positions) {
            const double r = std::sqrt(Dot(p, p));
            if (r > 1e-9) {
                EXPECT_NEAR(r, c.radius, 1e-4);
            }
        }
    }
}

TEST_P(MeshTest, FacesClockwiseFromOutside) {
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        const auto& face = mesh.faces[f];
        ASSERT_EQ(face.size(), 3u);
        const Vec3& a = mesh.positions[face[0]];
        const Vec3& b = mesh.positions[face[1]];
        const Vec3& cc = mesh.positions[face[2]];
        // Left-handed axes: clockwise as seen from a point means the usual cross product of
        // the edges points toward that point.
        const Vec3 n = Cross(Sub(b, a), Sub(cc, a));
        const Vec3 centroid{(a[0] + b[0] + cc[0]) / 3, (a[1] + b[1] + cc[1]) / 3,
                            (a[2] + b[2] + cc[2]) / 3};
        ASSERT_GT(Dot(n, Sub(centroid, interior)), 0) << "face " << f << " faces inward";
    }
}

TEST_P(MeshTest, ClosedSurface) {
    // Every directed edge once and its reverse once: no hole, no flipped face.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (const auto& face : mesh.faces) {
        for (size_t k = 0; k < face.size(); ++k) {
            auto from = Key(mesh.positions[face[k]]);
            auto to = Key(mesh.positions[face[(k + 1) % face.size()]]);
            ASSERT_NE(from, to) << "degenerate face";
            edges[{from, to}]++;
        }
    }
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1);
        ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "open or flipped edge";
    }
}

TEST_P(MeshTest, NormalsOutward) {
    const MeshCase& c = GetParam();
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        const Vec3& n = mesh.normals[v];
        ASSERT_NEAR(std::sqrt(Dot(n, n)), 1, 1e-5);
        const Vec3 out = Sub(mesh.positions[v], interior);
        ASSERT_GT(Dot(n, out), 0) << "vertex " << v;
        const Vec3& p = mesh.positions[v];
        const double r = std::sqrt(Dot(p, p));
        const bool onFlatBase = std::abs(p[1]) < 1e-9 && n[1] < -0.99999;
        if (!c.cube && std::abs(r - c.radius) < 1e-4 && !onFlatBase) {
            // Smooth shading: the normal of a round mesh is its radius direction.
            EXPECT_GT(Dot(n, p) / r, 0.99999) << "vertex " << v;
        }
    }
}

// The round meshes only: a cube has no outline to stay close to.
class RoundMeshTest : public MeshTest {};

TEST_P(RoundMeshTest, RoundAtFullScreen) {
    const MeshCase& c = GetParam();
    double worst = 0;
    for (const auto& face : mesh.faces) {
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& a = mesh.positions[face[k]];
            const Vec3& b = mesh.positions[face[(k + 1) % 3]];
            if (std::abs(std::sqrt(Dot(a, a)) - c.radius) > 1e-4 ||
                std::abs(std::sqrt(Dot(b, b)) - c.radius) > 1e-4)
                continue;
            const Vec3 d = Sub(a, b);
            const double angle =
                2 * std::asin(std::min(1.0, std::sqrt(Dot(d, d)) / (2 * c.radius)));
            worst = std::max(worst, c.screenRadiusPx * (1 - std::cos(angle / 2)));
        }
    }
    // A chord that strays less than half a pixel from the outline is invisible.
    EXPECT_LT(worst, 0.5);
}

TEST_P(MeshTest, TextureCoordinates) {
    const MeshCase& c = GetParam();
    if (!c.textured) {
        EXPECT_TRUE(mesh.uvs.empty());
        return;
    }
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (const auto& uv : mesh.uvs) {
        EXPECT_GE(uv[0], 0);
        EXPECT_LE(uv[0], 1);
        EXPECT_GE(uv[1], 0);
        EXPECT_LE(uv[1], 1);
    }
    if (c.cube)
        return;
    // An equirectangular map: longitude 0 (+x) in the middle, +z a quarter further east,
    // the north pole on the top edge.
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        const Vec3 p = mesh.positions[v];
        const double lat = std::asin(std::clamp(p[1] / c.radius, -1.0, 1.0));
        EXPECT_NEAR(mesh.uvs[v][1], 0.5 - lat / M_PI, 1e-5);
        if (std::abs(std::cos(lat)) > 1e-6) {
            const double u = 0.5 + std::atan2(p[2], p[0]) / (2 * M_PI);
            const double du = std::abs(mesh.uvs[v][0] - u);
            EXPECT_TRUE(du < 1e-5 || std::abs(du - 1) < 1e-5) << "vertex " << v;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<MeshCase>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ')
            ch = '_';
    return n;
}

std::vector<MeshCase> RoundMeshes() {
    std::vector<MeshCase> round;
    for (const MeshCase& c : kMeshes)
        if (c.screenRadiusPx > 0)
            round.push_back(c);
    return round;
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshTest, ::testing::ValuesIn(kMeshes), CaseName);
INSTANTIATE_TEST_SUITE_P(Meshes, RoundMeshTest, ::testing::ValuesIn(RoundMeshes()), CaseName);

// The checks above read Assimp's output back into the file's axes; this pins down that
// reading on a triangle whose file order and coordinates we know.
TEST(MeshLoader, ReadsFileAxesAndOrder) {
    testsupport::TempFolder dir("assets_mesh");
    ASSERT_TRUE(dir.ok());
    const auto path = dir / "tri.x";
    {
        std::ofstream out(path);
        out << "xof 0302txt 0032\nMesh t {\n 3;\n 0.0;0.0;1.0;,\n 0.0;1.0;2.0;,\n 1.0;0.0;3.0;;\n"
               " 1;\n 3;0,1,2;;\n}\n";
    }
    MeshFile mesh;
    std::string error;
    ASSERT_TRUE(LoadMeshFile(path.string(), mesh, error)) << error;
    ASSERT_EQ(mesh.faces.size(), 1u);
    const std::vector<Vec3> expected = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}};
    for (size_t k = 0; k < 3; ++k) {
        const Vec3& p = mesh.positions[mesh.faces[0][k]];
        EXPECT_NEAR(p[0], expected[k][0], 1e-6);
        EXPECT_NEAR(p[1], expected[k][1], 1e-6);
        EXPECT_NEAR(p[2], expected[k][2], 1e-6);
    }
}

}  // namespace
}  // namespace assets_test
