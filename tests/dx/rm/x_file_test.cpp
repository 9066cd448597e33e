// The direct reader of plain text .x files against the generic importer: a file it takes
// must give the very builder the importer gives, and what it does not know goes on to the
// importer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "platform/dx/driver.h"
#include "platform/dx/gl_context_gl.h"
#include "platform/dx/rm/x_file.h"

namespace {

using rm::MeshBuilder;
using rm::XFileRoute;

// The two builders make the same meshes: groups, colours, corners and triangles. Numbers
// may differ in the last place (the importer has its own number reader).
void ExpectSameMeshes(MeshBuilder& direct, MeshBuilder& generic, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(direct.GetVertexCount(), generic.GetVertexCount());
    ASSERT_EQ(direct.GetFaceCount(), generic.GetFaceCount());
    rm::MeshPtr a, b;
    ASSERT_EQ(direct.CreateMesh(&a), D3DRM_OK);
    ASSERT_EQ(generic.CreateMesh(&b), D3DRM_OK);
    ASSERT_EQ(a->GetGroupCount(), b->GetGroupCount());
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-6f * std::max(1.0f, std::fabs(y)); };
    for (std::size_t g = 0; g < a->Groups().size(); ++g) {
        const rm::MeshGroup& x = a->Groups()[g];
        const rm::MeshGroup& y = b->Groups()[g];
        EXPECT_EQ(x.color, y.color) << "group " << g;
        ASSERT_EQ(x.indices, y.indices) << "group " << g;
        ASSERT_EQ(x.vertices.size(), y.vertices.size()) << "group " << g;
        int wrong = 0;
        for (std::size_t i = 0; i < x.vertices.size(); ++i) {
            const rm::MeshVertex& p = x.vertices[i];
            const rm::MeshVertex& q = y.vertices[i];
            if (!near(p.position.x, q.position.x) || !near(p.position.y, q.position.y) ||
                !near(p.position.z, q.position.z) || !near(p.normal.x, q.normal.x) ||
                !near(p.normal.y, q.normal.y) || !near(p.normal.z, q.normal.z) ||
                !near(p.u, q.u) || !near(p.v, q.v))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "group " << g;
    }
}

// Loads one file both ways; the route the direct reader's side took.
XFileRoute LoadBothAndCompare(const std::string& path, HRESULT expected) {
    auto direct = MeshBuilder::Create();
    auto generic = MeshBuilder::Create();
    XFileRoute taken = XFileRoute::Direct;
    EXPECT_EQ(rm::LoadXFile(*direct, path, &taken), expected) << path;
    EXPECT_EQ(rm::LoadXFileGeneric(*generic, path), expected) << path;
    if (expected == D3DRM_OK)
        ExpectSameMeshes(*direct, *generic, path);
    return taken;
}

TEST(XFileTest, TheProgramsOwnFilesReadDirectlyAsTheImporterReadsThem) {
    const QDir stage(TESSARY_STAGE_DIR);
    const QStringList files = {"planet_names/vorel.x", "planet_names/sky.x",
                               "planet_names/skz.x",   "planet_names/sphere2.x",
                               "planet_names/rira.x",  "xbmp/planet.x"};
    for (const QString& file : files) {
        const std::string path = stage.filePath(file).toStdString();
        ASSERT_TRUE(QFile::exists(stage.filePath(file))) << path;
        EXPECT_EQ(LoadBothAndCompare(path, D3DRM_OK), XFileRoute::Direct) << path;
    }
}

const char* kHead = "xof 0302txt 0032\n";
const char* kTriangle = " 3; 0.0;0.0;2.0;, 0.0;1.0;2.0;, 1.0;0.0;2.0;;\n 1; 3;0,1,2;;\n";
const char* kNormals = " MeshNormals { 1; 0.0;0.0;-1.0;; 1; 3;0,0,0;; }\n";

struct Case {
    const char* name;
    QByteArray text;
    XFileRoute route;
    HRESULT result;
};

QByteArray Text(std::initializer_list<const char*> parts) {
    QByteArray b;
    for (const char* p : parts) b.append(p);
    return b;
}

TEST(XFileTest, EachKindOfFileGoesToTheReaderThatKnowsIt) {
    const QByteArray quad =
        " 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;;\n 1; 4;0,1,2,3;;\n"
        " MeshNormals { 1; 0;0;-1;; 1; 4;0,0,0,0;; }\n";
    const Case cases[] = {
        // Read directly.
        {"named mesh with normals", Text({kHead, "Mesh tri {\n", kTriangle, kNormals, "}\n"}),
         XFileRoute::Direct, D3DRM_OK},
        {"unnamed mesh, comments", Text({kHead, "// a comment\n# another\nMesh {\n", kTriangle, kNormals, "}\n"}),
         XFileRoute::Direct, D3DRM_OK},
        {"doubles", Text({"xof 0303txt 0064\nMesh tri {\n", kTriangle, kNormals, "}\n"}),
         XFileRoute::Direct, D3DRM_OK},
        {"texture coordinates", Text({kHead, "Mesh tri {\n", kTriangle, kNormals,
                                      " MeshTextureCoords { 3; 0.1;0.3;, 0.7;0.9;, 0.25;0.6;; }\n}\n"}),
         XFileRoute::Direct, D3DRM_OK},
        {"materials, one index for every face",
         Text({kHead, "Mesh two {\n 4; 0;0;0;, 0;1;0;, 1;0;0;, 1;1;0;;\n 2; 3;0,1,2;, 3;1,3,2;;\n",
               " MeshNormals { 1; 0;0;-1;; 2; 3;0,0,0;, 3;0,0,0;; }\n",
               " MeshMaterialList { 1; 1; 0;; Material red { 1.0;0.0;0.0;0.5;; 5.0; 1;1;1;; 0;0;0;; } }\n}\n"}),
         XFileRoute::Direct, D3DRM_OK},
        {"two materials, faces interleaved",
         Text({kHead, "Mesh two {\n 4; 0;0;0;, 0;1;0;, 1;0;0;, 1;1;0;;\n 3; 3;0,1,2;, 3;1,3,2;, 3;0,3,2;;\n",
               " MeshMaterialList { 2; 3; 1, 0, 1;;\n"
               "  Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }\n  Material { 0;0;1;0.5;; 0; 0;0;0;; 0;0;0;; } }\n",
               " MeshNormals { 2; 0;0;-1;, 0;0;1;; 3; 3;0,0,0;, 3;1,1,1;, 3;0,1,0;; }\n}\n"}),
         XFileRoute::Direct, D3DRM_OK},
        {"shared corners are joined, equal ones too",
         Text({kHead, "Mesh j {\n 5; 0;0;0;, 0;1;0;, 1;0;0;, 1;1;0;, -0.0;0;0;;\n 2; 3;0,1,2;, 3;4,3,2;;\n",
               " MeshNormals { 2; 0;0;-1;, 0;0;-1;; 2; 3;0,0,0;, 3;1,1,1;; }\n}\n"}),
         XFileRoute::Direct, D3DRM_OK},
        // The importer's.
        {"polygons", Text({kHead, "Mesh q {\n", quad.constData(), "}\n"}), XFileRoute::Generic, D3DRM_OK},
        {"no normals", Text({kHead, "Mesh tri {\n", kTriangle, "}\n"}), XFileRoute::Generic, D3DRM_OK},
        {"in a frame", Text({kHead, "Frame f {\n FrameTransformMatrix { 1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,3.0,1.0;; }\n",
                             " Mesh tri {\n", kTriangle, kNormals, " }\n}\n"}),
         XFileRoute::Generic, D3DRM_OK},
        {"a template", Text({kHead, "template Thing { <3D82AB43-62DA-11cf-AB39-0020AF71E433> DWORD n; }\n",
                             "Mesh tri {\n", kTriangle, kNormals, "}\n"}),
         XFileRoute::Generic, D3DRM_OK},
        {"two meshes", Text({kHead, "Mesh a {\n", kTriangle, kNormals, "}\nMesh b {\n", kTriangle, kNormals, "}\n"}),
         XFileRoute::Generic, D3DRM_OK},
        {"a material reference",
         Text({kHead, "Material red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }\nMesh tri {\n", kTriangle, kNormals,
               " MeshMaterialList { 1; 1; 0;; { red } }\n}\n"}),
         XFileRoute::Generic, D3DRM_OK},
        {"vertex colours", Text({kHead, "Mesh tri {\n", kTriangle, kNormals,
                                 " MeshVertexColors { 3; 0;1;0;0;1;;, 1;1;0;0;1;;, 2;1;0;0;1;;; }\n}\n"}),
         XFileRoute::Generic, D3DRM_OK},
        {"face index out of range", Text({kHead, "Mesh tri {\n 3; 0;0;0;, 0;1;0;, 1;0;0;;\n 1; 3;0,1,7;;\n", kNormals, "}\n"}),
         XFileRoute::Generic, D3DRMERR_BADFILE},
        {"cut short", Text({kHead, "Mesh tri {\n 3; 0.0;0.0;2.0;, 0.0;1.0;"}), XFileRoute::Generic, D3DRMERR_BADFILE},
        {"normals that do not match the faces", Text({kHead, "Mesh tri {\n", kTriangle,
                                                      " MeshNormals { 1; 0;0;-1;; 2; 3;0,0,0;, 3;0,0,0;; }\n}\n"}),
         XFileRoute::Generic, D3DRMERR_BADFILE},
        {"empty", QByteArray(), XFileRoute::Generic, D3DRMERR_BADFILE},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("case%1.x").arg(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
        f.close();
        EXPECT_EQ(LoadBothAndCompare(path.toStdString(), c.result), c.route);
    }
}

TEST(XFileTest, JoinedCornersAndMaterialPartsComeOutAsTheFileSays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.x");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Text({kHead, "Mesh two {\n 4; 0;0;0;, 0;1;0;, 1;0;0;, 1;1;0;;\n 3; 3;0,1,2;, 3;1,3,2;, 3;0,3,2;;\n",
                  " MeshMaterialList { 2; 3; 1, 0, 1;;\n"
                  "  Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }\n  Material { 0;0;1;0.5;; 0; 0;0;0;; 0;0;0;; } }\n",
                  " MeshNormals { 1; 0;0;-1;; 3; 3;0,0,0;, 3;0,0,0;, 3;0,0,0;; }\n}\n"}));
    f.close();
    auto mb = MeshBuilder::Create();
    XFileRoute taken = XFileRoute::Generic;
    ASSERT_EQ(rm::LoadXFile(*mb, path.toStdString(), &taken), D3DRM_OK);
    EXPECT_EQ(taken, XFileRoute::Direct);
    // The red part (face 1: three corners) first, then the blue one (faces 0 and 2 share
    // corners 0 and 2 of the file: four vertices, not six).
    EXPECT_EQ(mb->GetFaceCount(), 3u);
    EXPECT_EQ(mb->GetVertexCount(), 3u + 4u);
    ASSERT_EQ(mb->Positions().size(), 7u);
    EXPECT_EQ(mb->Positions()[0].y, 1);  // face 1 starts at the file's vertex 1
    EXPECT_EQ(mb->Positions()[3].x, 0);  // face 0 starts at the file's vertex 0
    EXPECT_EQ(mb->Positions()[3].y, 0);
}

// A file read ahead loads as it would without: the same result, route and meshes, taken
// once; a file the reader ahead left (another kind, missing, broken) is read by the load.
// Its own process (each case is), so that the driver is not loaded yet.
TEST(XFileTest, FilesReadAheadLoadAsTheyWouldWithout) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.filePath(name).toStdString();
    };
    struct AheadCase {
        std::string path;
        XFileRoute route;
        HRESULT result;
    };
    const QDir stage(TESSARY_STAGE_DIR);
    const AheadCase cases[] = {
        {stage.filePath("planet_names/vorel.x").toStdString(), XFileRoute::Direct, D3DRM_OK},
        {stage.filePath("planet_names/sphere2.x").toStdString(), XFileRoute::Direct, D3DRM_OK},
        {write("plain.x", Text({kHead, "Mesh tri {\n", kTriangle, kNormals, "}\n"})),
         XFileRoute::Direct, D3DRM_OK},
        {write("nonormals.x", Text({kHead, "Mesh tri {\n", kTriangle, "}\n"})),
         XFileRoute::Generic, D3DRM_OK},
        {write("short.x", Text({kHead, "Mesh tri {\n 3; 0.0;0.0;2.0;, 0.0;1.0;"})),
         XFileRoute::Generic, D3DRMERR_BADFILE},
        {dir.filePath("missing.x").toStdString(), XFileRoute::Generic, D3DRMERR_FILENOTFOUND},
    };
    std::vector<std::string> paths;
    for (const AheadCase& c : cases) paths.push_back(c.path);
    // Read while the driver loads, as the programs start.
    dx::PrepareDriver();
    MeshBuilder::ReadAhead(paths);
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    for (const AheadCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Twice: the second load reads the file itself.
        for (int load = 0; load < 2; ++load) {
            auto ahead = MeshBuilder::Create();
            auto without = MeshBuilder::Create();
            XFileRoute taken = XFileRoute::Direct, plain = XFileRoute::Direct;
            EXPECT_EQ(rm::LoadXFile(*ahead, c.path, &taken), c.result);
            EXPECT_EQ(rm::LoadXFile(*without, c.path, &plain), c.result);
            EXPECT_EQ(taken, c.route);
            EXPECT_EQ(plain, c.route);
            if (c.result == D3DRM_OK)
                ExpectSameMeshes(*ahead, *without, c.path);
        }
    }
}

}  // namespace
