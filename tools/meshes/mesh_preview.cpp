// mesh_preview DATA_DIR OUT.png [EARTH_MAP [PLANET_MAP]]
// Draws each mesh of the data folder with flat shading and its facets outlined, culling
// the faces that Direct3D culls (counter-clockwise as seen), so a mesh wound the wrong way
// shows its inside. Maps, when given, colour the textured meshes by their coordinates.
#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using V3 = std::array<double, 3>;

struct Tri {
    V3 p[3];
    double u = 0, v = 0;  // texture coordinates at the centroid
    bool textured = false;
};

bool Load(const QString& path, std::vector<Tri>& out) {
    // Back to the file's left-handed axes, clockwise fronts and v downward.
    const aiScene* scene = aiImportFile(path.toLocal8Bit().constData(),
                                        aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder |
                                            aiProcess_FlipUVs | aiProcess_Triangulate);
    if (scene == nullptr) {
        std::fprintf(stderr, "mesh_preview: %s: %s\n", qPrintable(path), aiGetErrorString());
        return false;
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            Tri t;
            for (int k = 0; k < 3; ++k) {
                const aiVector3D& v = mesh->mVertices[face.mIndices[k]];
                t.p[k] = {v.x, v.y, v.z};
                if (mesh->HasTextureCoords(0)) {
                    t.u += mesh->mTextureCoords[0][face.mIndices[k]].x / 3;
                    t.v += mesh->mTextureCoords[0][face.mIndices[k]].y / 3;
                }
            }
            t.textured = mesh->HasTextureCoords(0);
            out.push_back(t);
        }
    }
    aiReleaseImport(scene);
    return true;
}

// Turns the model by yaw about y, then pitch about x; the viewer looks along +z.
V3 View(const V3& p, double yaw, double pitch) {
    const double x = p[0] * std::cos(yaw) + p[2] * std::sin(yaw);
    const double z = -p[0] * std::sin(yaw) + p[2] * std::cos(yaw);
    const double y = p[1] * std::cos(pitch) - z * std::sin(pitch);
    return {x, y, p[1] * std::sin(pitch) + z * std::cos(pitch)};
}

void DrawPanel(QPainter& painter, QRectF cell, const QString& title, std::vector<Tri> tris,
               double yaw, double pitch, const QImage& map, QColor base) {
    painter.fillRect(cell, QColor(40, 40, 48));
    double radius = 0;
    for (Tri& t : tris) {
        for (V3& p : t.p) {
            p = View(p, yaw, pitch);
            radius = std::max(radius, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
        }
    }
    const double scale = (cell.height() - 50) / 2 / radius;
    const QPointF centre = cell.center() + QPointF(0, 10);
    std::sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) {
        return a.p[0][2] + a.p[1][2] + a.p[2][2] > b.p[0][2] + b.p[1][2] + b.p[2][2];
    });
    const V3 light{-0.45, 0.55, -0.7};  // toward the viewer, from the upper left
    int shown = 0;
    for (const Tri& t : tris) {
        const V3 e1{t.p[1][0] - t.p[0][0], t.p[1][1] - t.p[0][1], t.p[1][2] - t.p[0][2]};
        const V3 e2{t.p[2][0] - t.p[0][0], t.p[2][1] - t.p[0][1], t.p[2][2] - t.p[0][2]};
        V3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
             e1[0] * e2[1] - e1[1] * e2[0]};
        // Left-handed: a face clockwise on screen has its cross product toward the viewer.
        if (n[2] >= 0)
            continue;
        ++shown;
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double lambert =
            std::max(0.0, (n[0] * light[0] + n[1] * light[1] + n[2] * light[2]) / len);
        QColor c = base;
        if (t.textured && !map.isNull()) {
            c = QColor(map.pixel(std::clamp(int(t.u * map.width()), 0, map.width() - 1),
                                 std::clamp(int(t.v * map.height()), 0, map.height() - 1)));
        }
        const double k = 0.35 + 0.65 * lambert;
        c = QColor(int(c.red() * k), int(c.green() * k), int(c.blue() * k));
        QPolygonF poly;
        for (const V3& p : t.p) poly << centre + QPointF(p[0] * scale, -p[1] * scale);
        painter.setBrush(c);
        painter.setPen(t.textured && !map.isNull() ? QPen(Qt::NoPen) : QPen(c.darker(160), 0.6));
        painter.drawPolygon(poly);
    }
    painter.setPen(Qt::white);
    painter.drawText(cell.adjusted(8, 6, -8, 0), Qt::AlignTop | Qt::AlignLeft,
                     QString("%1: %2 of %3 faces front").arg(title).arg(shown).arg(tris.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mesh_preview DATA_DIR OUT.png [EARTH_MAP [PLANET_MAP]]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString data = QString::fromLocal8Bit(argv[1]) + "/";
    const QImage earth = argc > 3 ? QImage(QString::fromLocal8Bit(argv[3])) : QImage();
    const QImage planet = argc > 4 ? QImage(QString::fromLocal8Bit(argv[4])) : QImage();
    struct Panel {
        QStringList files;
        double yaw, pitch;
        const QImage* map;
        QColor base;
    };
    const double deg = M_PI / 180;
    const Panel panels[] = {
        {{"planet_names/vorel.x"}, 20 * deg, 25 * deg, nullptr, QColor(60, 90, 220)},
        {{"planet_names/sphere2.x"}, 0, 20 * deg, &earth, QColor(80, 160, 90)},
        {{"planet_names/sky.x", "planet_names/skz.x"},
         20 * deg,
         25 * deg,
         nullptr,
         QColor(130, 130, 200)},
        {{"planet_names/sky.x", "planet_names/skz.x"},
         20 * deg,
         -35 * deg,
         nullptr,
         QColor(130, 130, 200)},
        {{"rira.x"}, 30 * deg, 25 * deg, nullptr, QColor(51, 229, 51)},
        {{"xbmp/planet.x"}, 0, 15 * deg, &planet, QColor(200, 160, 120)},
    };
    const int cols = 3, cellSize = 420;
    QImage sheet(cols * cellSize, 2 * cellSize, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    int i = 0;
    for (const Panel& p : panels) {
        std::vector<Tri> tris;
        for (const QString& f : p.files) {
            if (!Load(data + f, tris))
                return 1;
        }
        const QRectF cell((i % cols) * cellSize + 2, (i / cols) * cellSize + 2, cellSize - 4,
                          cellSize - 4);
        DrawPanel(painter, cell, p.files.join(" + "), tris, p.yaw, p.pitch,
                  p.map ? *p.map : QImage(), p.base);
        ++i;
    }
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
