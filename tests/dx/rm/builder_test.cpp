// Mesh builders and meshes: face lists, appending, groups, .x files and bitmaps, wraps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dx/rm/mesh_builder.h"
#include "platform/dx/rm/texture.h"
#include "platform/dx/rm/wrap.h"

namespace {

using rm::MeshBuilder;

class FilesTest : public ::testing::Test {
  protected:
    std::string Write(const char* name, const QByteArray& bytes) {
        QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path.toStdString();
    }
    QTemporaryDir dir;
};

// Two materials (a red opaque group, a half-transparent blue one), normals given.
const char* kTwoGroups = R"(xof 0302txt 0032
Mesh two {
 6;
 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;,
 0.0;0.0;5.0;, 0.0;1.0;5.0;, 1.0;0.0;5.0;;
 2;
 3;0,1,2;,
 3;3,4,5;;
 MeshMaterialList {
  2;
  2;
  0,
  1;;
  Material { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
  Material { 0.0;0.0;1.0;0.5;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
 }
 MeshNormals {
  1;
  0.0;0.0;-1.0;;
  2;
  3;0,0,0;,
  3;0,0,0;;
 }
}
)";

TEST_F(FilesTest, XFileWithTwoGroupsAndNormalsLoads) {
    auto mb = MeshBuilder::Create();
    ASSERT_EQ(mb->Load(Write("two.x", kTwoGroups)), D3DRM_OK);
    EXPECT_EQ(mb->GetFaceCount(), 2u);
    rm::MeshPtr mesh;
    ASSERT_EQ(mb->CreateMesh(&mesh), D3DRM_OK);
    ASSERT_EQ(mesh->GetGroupCount(), 2u);
    const rm::MeshGroup* red = &mesh->Groups()[0];
    const rm::MeshGroup* blue = &mesh->Groups()[1];
    if (RGBA_GETRED(red->color) < 128)
        std::swap(red, blue);
    EXPECT_EQ(red->color, D3DRGBA_PACK(255, 255, 0, 0));
    EXPECT_EQ(blue->color, D3DRGBA_PACK(128, 0, 0, 255));
    // The file's own left-handed numbers: z stays as written, normal toward -z.
    float z = 0;
    for (const auto& v : blue->vertices) z = std::max(z, v.position.z);
    EXPECT_FLOAT_EQ(z, 5);
    for (const auto& v : red->vertices) {
        EXPECT_NEAR(v.normal.z, -1, 1e-5);
        EXPECT_NEAR(v.position.z, 0, 1e-6);
    }
    ASSERT_EQ(red->indices.size(), 3u);
    // Clockwise as in the file: (0,0,0) (0,1,0) (1,0,0) seen from -z.
    const D3DVECTOR a = red->vertices[red->indices[0]].position,
                    b = red->vertices[red->indices[1]].position,
                    c = red->vertices[red->indices[2]].position;
    EXPECT_LT(rm::Cross(rm::operator-(b, a), rm::operator-(c, a)).z, 0);
    // Loading appends: the same file twice gives four faces.
    ASSERT_EQ(mb->Load(Write("again.x", kTwoGroups)), D3DRM_OK);
    EXPECT_EQ(mb->GetFaceCount(), 4u);
}

// The binary form: tokens of 16-bit kinds, names, integer and float lists.
QByteArray BinaryTriangle() {
    QByteArray b("xof 0302bin 0032");
    auto word = [&](quint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    auto dword = [&](quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto name = [&](const char* s) {
        word(1);
        dword(quint32(std::strlen(s)));
        b.append(s);
    };
    auto ints = [&](std::initializer_list<quint32> v) {
        word(6);
        dword(quint32(v.size()));
        for (quint32 x : v) dword(x);
    };
    auto floats = [&](std::initializer_list<float> v) {
        word(7);
        dword(quint32(v.size()));
        for (float x : v) b.append(reinterpret_cast<const char*>(&x), 4);
    };
    name("Mesh");
    name("tri");
    word(10);
    ints({3});
    floats({0, 0, 2, 0, 1, 2, 1, 0, 2});
    ints({1, 3, 0, 1, 2});
    name("MeshNormals");
    word(10);
    ints({1});
    floats({0, 0, -1});
    ints({1, 3, 0, 0, 0});
    word(11);
    word(11);
    return b;
}

TEST_F(FilesTest, BinaryXFileLoads) {
    auto mb = MeshBuilder::Create();
    ASSERT_EQ(mb->Load(Write("tri.x", BinaryTriangle())), D3DRM_OK);
    EXPECT_EQ(mb->GetFaceCount(), 1u);
    rm::MeshPtr mesh;
    mb->CreateMesh(&mesh);
    ASSERT_EQ(mesh->GetGroupCount(), 1u);
    for (const auto& v : mesh->Groups()[0].vertices) {
        EXPECT_FLOAT_EQ(v.position.z, 2);
        EXPECT_NEAR(v.normal.z, -1, 1e-5);
    }
    EXPECT_EQ(mb->Load(Write("cutbin.x", BinaryTriangle().left(40))), D3DRMERR_BADFILE);
}

TEST_F(FilesTest, MissingOrMalformedFilesGiveResultCodes) {
    auto mb = MeshBuilder::Create();
    EXPECT_EQ(mb->Load(dir.filePath("none.x").toStdString()), D3DRMERR_FILENOTFOUND);
    EXPECT_EQ(mb->Load(""), D3DRMERR_FILENOTFOUND);
    EXPECT_EQ(mb->Load(Write("cut.x", QByteArray(kTwoGroups).left(120))), D3DRMERR_BADFILE);
    EXPECT_EQ(mb->Load(Write("junk.x", "xof 0302txt 0032\nMesh { 3; 1;2;")), D3DRMERR_BADFILE);
    EXPECT_EQ(mb->Load(Write("empty.x", "")), D3DRMERR_BADFILE);
    EXPECT_EQ(mb->GetFaceCount(), 0u);

    rm::TexturePtr t;
    EXPECT_EQ(rm::Texture::Load(dir.filePath("none.bmp").toStdString(), &t), D3DRMERR_FILENOTFOUND);
    EXPECT_FALSE(t);
    EXPECT_EQ(rm::Texture::Load(Write("bad.bmp", "BM this is no bitmap"), &t), D3DRMERR_BADFILE);
    // The test's own image resources, as a program registers its own.
    rm::Texture::RegisterImageResources(
        [](const char* name, std::size_t* size, const char** format) -> const unsigned char* {
            static const QByteArray bmp = [] {
                QFile file(":/images/XTEST.bmp");
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }();
            if (bmp.isEmpty() || QString(name).compare("xtest", Qt::CaseInsensitive) != 0)
                return nullptr;
            *size = static_cast<std::size_t>(bmp.size());
            *format = "bmp";
            return reinterpret_cast<const unsigned char*>(bmp.constData());
        });
    EXPECT_EQ(rm::Texture::LoadFromResource("NOSUCHBITMAP", &t), D3DRMERR_NOTFOUND);
    ASSERT_EQ(rm::Texture::LoadFromResource("xTest", &t), D3DRM_OK);  // as the lookup finds it
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Pixels()[3] & 0xFFFFFF, 0x0A141Eu);
    rm::Texture::RegisterImageResources(nullptr);
    rm::TexturePtr unregistered;
    EXPECT_EQ(rm::Texture::LoadFromResource("xtest", &unregistered), D3DRMERR_NOTFOUND)
        << "no lookup registered";
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(img.save(dir.filePath("ok.bmp"), "BMP"));
    // The programs write folder separators as backslashes.
    std::string windowsPath = dir.path().toStdString() + "\\ok.bmp";
    ASSERT_EQ(rm::Texture::Load(windowsPath, &t), D3DRM_OK);
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Pixels()[0] & 0xFFFFFF, 0x0A141Eu);
}

// A texture from a file knows its size from the header and decodes its texels from the file
// when asked, and again once they were let go: JPEG and PNG maps (decoded in place) and a
// 24-bit bitmap (converted) alike.
TEST_F(FilesTest, FileTextureDecodesItsTexelsWhenAskedAndAgainAfterRelease) {
    QImage img(300, 260, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y,
                         x < 150 ? qRgb(250, 0, 0) : (y < 130 ? qRgb(0, 0, 250) : qRgb(0, 250, 0)));
    for (const char* name : {"map.jpg", "map.png", "map.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(img.save(dir.filePath(name)));
        rm::TexturePtr t;
        ASSERT_EQ(rm::Texture::Load(dir.filePath(name).toStdString(), &t), D3DRM_OK);
        EXPECT_EQ(t->Width(), 300);
        EXPECT_EQ(t->Height(), 260);
        for (int round = 0; round < 2; ++round) {
            const std::uint32_t* px = t->Pixels();
            ASSERT_NE(px, nullptr);
            auto at = [&](int x, int y) { return px[y * 300 + x]; };
            EXPECT_EQ(at(20, 20) >> 24, 0xFFu);
            EXPECT_GT(qRed(at(20, 20)), 200);
            EXPECT_GT(qBlue(at(280, 20)), 200);
            EXPECT_GT(qGreen(at(280, 240)), 200);
            EXPECT_LT(qRed(at(280, 240)), 50);
            t->ReleasePixels();
        }
    }
}

// The octagonal rod's face list: eight side quads of (vertex, normal) pairs and no caps.
TEST(BuilderTest, RodFaceDataLayoutAndAppending) {
    D3DVECTOR v[16], n[8];
    for (int i = 0; i < 8; ++i) {
        float a = 3.14159265f / 4 * i;
        n[i] = {std::cos(a), 0, std::sin(a)};
        v[i] = {std::cos(a), 0, std::sin(a)};
        v[8 + i] = {std::cos(a), 10, std::sin(a)};
    }
    std::vector<DWORD> faces;
    for (DWORD i = 0; i < 8; ++i) {
        DWORD j = (i + 1) % 8;
        faces.insert(faces.end(), {4, i, i, j, j, 8 + j, j, 8 + i, i});
    }
    faces.push_back(0);
    auto rod = MeshBuilder::Create();
    ASSERT_EQ(rod->AddFaces(16, v, 8, n, faces.data()), D3DRM_OK);
    EXPECT_EQ(rod->GetVertexCount(), 16u);
    EXPECT_EQ(rod->GetFaceCount(), 8u);
    rod->SetColor(D3DRGBA_PACK(255, 0, 204, 0));
    rm::MeshPtr mesh;
    rod->CreateMesh(&mesh);
    ASSERT_EQ(mesh->GetGroupCount(), 1u);
    EXPECT_EQ(mesh->Groups()[0].indices.size(), 8u * 6);
    EXPECT_EQ(mesh->Groups()[0].vertices.size(), 16u);  // each vertex with its one normal

    // A second rod appended keeps its own indices.
    auto two = MeshBuilder::Create();
    two->AddMeshBuilder(rod.get());
    ASSERT_EQ(two->AddFaces(16, v, 8, n, faces.data()), D3DRM_OK);
    EXPECT_EQ(two->GetVertexCount(), 32u);
    two->CreateMesh(&mesh);
    ASSERT_EQ(mesh->GetGroupCount(), 2u);  // green and white faces
    EXPECT_EQ(mesh->Groups()[1].vertices.size(), 16u);

    // Bad lists leave the builder unchanged.
    const DWORD outOfRange[] = {3, 0, 0, 1, 1, 16, 0, 0};
    EXPECT_EQ(two->AddFaces(16, v, 8, n, outOfRange), D3DRMERR_BADVALUE);
    const DWORD badNormal[] = {3, 0, 0, 1, 8, 2, 0, 0};
    EXPECT_EQ(two->AddFaces(16, v, 8, n, badNormal), D3DRMERR_BADVALUE);
    const DWORD tooFew[] = {2, 0, 1, 0};
    EXPECT_EQ(two->AddFaces(16, v, 0, nullptr, tooFew), D3DRMERR_BADVALUE);
    EXPECT_EQ(two->GetFaceCount(), 16u);
}

// Faces keep their own texture through appends (a texture one builder shares with
// another stays one group), and a texture set on the whole builder replaces them all.
TEST(BuilderTest, AppendedFacesKeepTheirTextures) {
    const std::uint32_t texel = 0xFF808080u;
    rm::TexturePtr a, b;
    ASSERT_EQ(rm::Texture::FromPixels(1, 1, &texel, &a), D3DRM_OK);
    ASSERT_EQ(rm::Texture::FromPixels(1, 1, &texel, &b), D3DRM_OK);
    D3DVECTOR v[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const DWORD face[] = {3, 0, 1, 2, 0};
    auto part = [&](const rm::TexturePtr& t) {
        auto builder = MeshBuilder::Create();
        EXPECT_EQ(builder->AddFaces(3, v, 0, nullptr, face), D3DRM_OK);
        if (t)
            builder->SetTexture(t);
        return builder;
    };
    auto first = MeshBuilder::Create();
    for (const rm::TexturePtr& t : {a, rm::TexturePtr(), b, a})
        first->AddMeshBuilder(part(t).get());
    auto joined = MeshBuilder::Create();
    joined->AddMeshBuilder(part(b).get());
    joined->AddMeshBuilder(first.get());
    rm::MeshPtr mesh;
    ASSERT_EQ(joined->CreateMesh(&mesh), D3DRM_OK);
    struct Group {
        const rm::Texture* texture;
        size_t triangles;
    };
    const Group expected[] = {{b.get(), 2}, {a.get(), 2}, {nullptr, 1}};
    ASSERT_EQ(mesh->GetGroupCount(), std::size(expected));
    for (size_t g = 0; g < std::size(expected); ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(mesh->Groups()[g].texture.get(), expected[g].texture);
        EXPECT_EQ(mesh->Groups()[g].indices.size(), expected[g].triangles * 3);
    }
    joined->SetTexture(a);
    ASSERT_EQ(joined->CreateMesh(&mesh), D3DRM_OK);
    ASSERT_EQ(mesh->GetGroupCount(), 1u);
    EXPECT_EQ(mesh->Groups()[0].texture, a);
    EXPECT_EQ(mesh->Groups()[0].indices.size(), 5u * 3);
    first.reset();
    EXPECT_EQ(b.use_count(), 1) << "the builder lets go of the texture no face has";
}

// What a mesh made from a builder holds, as numbers to compare.
std::vector<float> MeshNumbers(MeshBuilder& builder) {
    rm::MeshPtr mesh;
    EXPECT_EQ(builder.CreateMesh(&mesh), D3DRM_OK);
    std::vector<float> out;
    for (const rm::MeshGroup& g : mesh->Groups()) {
        out.push_back(static_cast<float>(g.color));
        out.push_back(g.texture ? static_cast<float>(g.texture->Width()) : -1);
        for (const rm::MeshVertex& v : g.vertices)
            out.insert(out.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                   v.normal.z, v.u, v.v});
        for (std::uint32_t i : g.indices) out.push_back(static_cast<float>(i));
    }
    return out;
}

// A builder appended to an empty one is a copy of it: whatever changes either of them
// afterwards, the other keeps what it had, and the changed one shows the change.
TEST(BuilderTest, ACopyAndItsSourceChangeApart) {
    const std::uint32_t texels[2] = {0xFF808080u, 0xFF808080u};
    rm::TexturePtr map;
    ASSERT_EQ(rm::Texture::FromPixels(2, 1, texels, &map), D3DRM_OK);
    D3DVECTOR v[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const D3DVECTOR n[1] = {{0, 0, -1}};
    const DWORD quad[] = {4, 0, 0, 1, 0, 2, 0, 3, 0, 0};
    const DWORD triangle[] = {3, 0, 0, 1, 0, 2, 0, 0};
    rm::WrapPtr wrap;
    ASSERT_EQ(rm::Wrap::Create(D3DRMWRAP_FLAT, nullptr, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 0, 1, 1,
                               &wrap),
              D3DRM_OK);
    struct Case {
        const char* change;
        std::function<void(MeshBuilder&)> apply;
    } cases[] = {
        {"scale", [](MeshBuilder& b) { b.Scale(2, 3, 4); }},
        {"colour", [](MeshBuilder& b) { b.SetColor(0xFF00FF00u); }},
        {"texture", [&](MeshBuilder& b) { b.SetTexture(map); }},
        {"one texture coordinate", [](MeshBuilder& b) { b.SetTextureCoordinates(2, 0.5f, 0.25f); }},
        {"wrap", [&](MeshBuilder& b) { wrap->Apply(&b); }},
        {"faces added", [&](MeshBuilder& b) { b.AddFaces(4, v, 1, n, triangle); }},
        {"builder appended",
         [&](MeshBuilder& b) {
             auto other = MeshBuilder::Create();
             other->AddFaces(4, v, 1, n, triangle);
             b.AddMeshBuilder(other.get());
         }},
        {"appended to itself", [](MeshBuilder& b) { b.AddMeshBuilder(&b); }},
    };
    for (const Case& c : cases) {
        for (bool changeCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.change) + (changeCopy ? " on the copy" : " on the source"));
            auto source = MeshBuilder::Create();
            ASSERT_EQ(source->AddFaces(4, v, 1, n, quad), D3DRM_OK);
            source->SetColor(0xFFFF0000u);
            auto copy = MeshBuilder::Create();
            ASSERT_EQ(copy->AddMeshBuilder(source.get()), D3DRM_OK);
            const std::vector<float> before = MeshNumbers(*source);
            ASSERT_EQ(MeshNumbers(*copy), before);
            MeshBuilder& changed = changeCopy ? *copy : *source;
            MeshBuilder& kept = changeCopy ? *source : *copy;
            c.apply(changed);
            EXPECT_EQ(MeshNumbers(kept), before) << "the other builder is as it was";
            EXPECT_EQ(kept.GetVertexCount(), 4u);
            EXPECT_EQ(kept.GetFaceCount(), 1u);
            EXPECT_NE(MeshNumbers(changed), before) << "the change shows";
        }
    }
}

// Faces added after a texture was set on the whole builder have none of their own.
TEST(BuilderTest, FacesAddedAfterATextureAreUntextured) {
    const std::uint32_t texel = 0xFF808080u;
    rm::TexturePtr map;
    ASSERT_EQ(rm::Texture::FromPixels(1, 1, &texel, &map), D3DRM_OK);
    D3DVECTOR v[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const DWORD face[] = {3, 0, 1, 2, 0};
    for (bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "a copy textured" : "a builder textured");
        auto first = MeshBuilder::Create();
        ASSERT_EQ(first->AddFaces(3, v, 0, nullptr, face), D3DRM_OK);
        first->SetTexture(map);
        auto builder = first;
        if (copied) {
            builder = MeshBuilder::Create();
            builder->AddMeshBuilder(first.get());
        }
        ASSERT_EQ(builder->AddFaces(3, v, 0, nullptr, face), D3DRM_OK);
        rm::MeshPtr mesh;
        ASSERT_EQ(builder->CreateMesh(&mesh), D3DRM_OK);
        ASSERT_EQ(mesh->GetGroupCount(), 2u);
        EXPECT_EQ(mesh->Groups()[0].texture, map);
        EXPECT_EQ(mesh->Groups()[1].texture, nullptr);
    }
}

TEST(BuilderTest, ScaleMultipliesThePresentSize) {
    D3DVECTOR v[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const DWORD f[] = {3, 0, 1, 2, 0};
    auto mb = MeshBuilder::Create();
    mb->AddFaces(3, v, 0, nullptr, f);
    rm::MeshPtr mesh;
    mb->CreateMesh(&mesh);
    mesh->Scale(51, 51, 51);
    mesh->Scale(1 / 51.0f, 1 / 51.0f, 1 / 51.0f);
    mesh->Scale(8, 1, 8);
    EXPECT_NEAR(mesh->Groups()[0].vertices[0].position.x, 8, 1e-4);
    EXPECT_NEAR(mesh->Groups()[0].vertices[1].position.y, 1, 1e-5);
    EXPECT_EQ(mesh->SetGroupColor(3, 0), D3DRMERR_BADVALUE);
    EXPECT_EQ(mesh->SetGroupColor(D3DRMGROUP_ALLGROUPS, D3DRGBA_PACK(76, 0, 25, 204)), D3DRM_OK);
    EXPECT_EQ(RGBA_GETALPHA(mesh->GetGroupColor(0)), 76);
}

TEST(BuilderTest, SphericalWrapMapsLongitudeAndLatitude) {
    rm::WrapPtr wrap;
    // Axis +y (north up), u = 0 toward +z, offset u 0.25 as the earth uses.
    ASSERT_EQ(rm::Wrap::Create(D3DRMWRAP_SPHERE, nullptr, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.25f, 0,
                               1, 1, &wrap),
              D3DRM_OK);
    float u, v;
    wrap->Map({0, 5, 0}, &u, &v);
    EXPECT_NEAR(v, 0, 1e-5);  // the axis tip is the top row
    wrap->Map({0, -5, 0}, &u, &v);
    EXPECT_NEAR(v, 1, 1e-5);
    wrap->Map({0, 0, 5}, &u, &v);
    EXPECT_NEAR(u, 0.25f, 1e-5);
    EXPECT_NEAR(v, 0.5f, 1e-5);
    float u2;
    wrap->Map({5, 0, 0}, &u2, &v);
    EXPECT_NEAR(std::fabs(std::remainder(u2 - u, 1.0f)), 0.25f,
                1e-5);  // a quarter turn round the axis
    EXPECT_EQ(
        rm::Wrap::Create(D3DRMWRAP_SPHERE, nullptr, {}, {0, 0, 0}, {0, 1, 0}, 0, 0, 1, 1, &wrap),
        D3DRMERR_BADVALUE);

    // Flat: a picture facing the direction, u along the frame's x, rows down its up axis.
    ASSERT_EQ(rm::Wrap::Create(D3DRMWRAP_FLAT, nullptr, {1, 1, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f, 0.5f,
                               0.25f, 0.25f, &wrap),
              D3DRM_OK);
    wrap->Map({1, 1, 7}, &u, &v);
    EXPECT_NEAR(u, 0.5f, 1e-6);
    EXPECT_NEAR(v, 0.5f, 1e-6);
    wrap->Map({3, 3, 0}, &u, &v);  // 2 right, 2 up of the origin
    EXPECT_NEAR(u, 1.0f, 1e-6);
    EXPECT_NEAR(v, 0.0f, 1e-6);
}

}  // namespace

// A builder whose vertices have no texture coordinates of their own gives (0, 0) for each;
// appended to or by one with coordinates, every vertex keeps its own.
TEST(BuilderTest, TextureCoordinatesFollowTheirVerticesThroughAppends) {
    D3DVECTOR v[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const DWORD face[] = {3, 0, 1, 2, 0};
    auto part = [&](bool coordinates) {
        auto b = MeshBuilder::Create();
        EXPECT_EQ(b->AddFaces(3, v, 0, nullptr, face), D3DRM_OK);
        if (coordinates)
            for (DWORD i = 0; i < 3; ++i) b->SetTextureCoordinates(i, 0.25f * (i + 1), 0.5f);
        return b;
    };
    auto uOf = [](const MeshBuilder& b) {
        std::vector<float> us;
        for (DWORD i = 0; i < b.GetVertexCount(); ++i) {
            float u = -1, w = -1;
            EXPECT_EQ(b.GetTextureCoordinates(i, &u, &w), D3DRM_OK);
            us.push_back(u);
        }
        return us;
    };
    struct Case {
        bool first, second;
        std::vector<float> us;
    } const cases[] = {
        {false, false, {0, 0, 0, 0, 0, 0}},
        {true, false, {0.25f, 0.5f, 0.75f, 0, 0, 0}},
        {false, true, {0, 0, 0, 0.25f, 0.5f, 0.75f}},
        {true, true, {0.25f, 0.5f, 0.75f, 0.25f, 0.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first ? "with" : "without") + " then " +
                     (c.second ? "with" : "without"));
        auto joined = part(c.first);
        ASSERT_EQ(joined->AddMeshBuilder(part(c.second).get()), D3DRM_OK);
        EXPECT_EQ(uOf(*joined), c.us);
        // Faces added later have vertices without coordinates of their own.
        ASSERT_EQ(joined->AddFaces(3, v, 0, nullptr, face), D3DRM_OK);
        std::vector<float> more = c.us;
        more.insert(more.end(), {0, 0, 0});
        EXPECT_EQ(uOf(*joined), more);
        rm::MeshPtr mesh;
        ASSERT_EQ(joined->CreateMesh(&mesh), D3DRM_OK);
        std::vector<float> meshUs;
        for (const rm::MeshVertex& x : mesh->Groups().at(0).vertices) meshUs.push_back(x.u);
        EXPECT_EQ(meshUs, more);
        float u = 0, w = 0;
        EXPECT_EQ(joined->GetTextureCoordinates(9, &u, &w), D3DRMERR_BADVALUE);
        EXPECT_EQ(joined->SetTextureCoordinates(9, 1, 1), D3DRMERR_BADVALUE);
    }
}
