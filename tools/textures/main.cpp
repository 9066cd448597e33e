// texture_gen SOURCE_ROOT OUT_DIR
// SOURCE_ROOT is the folder where the Debian packages xplanet-images and stellarium-data were
// unpacked (dpkg -x); writes the earth, moon and planet maps and the two icons to OUT_DIR.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

#include "tools/textures/icons.h"
#include "tools/textures/venus.h"

namespace {

// The earth's map is shared with the sphere model, where the earth is large on screen.
constexpr int kEarthWidth = 2048, kEarthHeight = 1024;
// The other maps serve only the solar-system model, whose bodies are a few to a few hundred
// pixels across even when zoomed in: more texels than this are never seen, only decoded.
constexpr int kMaxWidth = 512, kMaxHeight = 256;

struct Map {
    const char* source;  // below SOURCE_ROOT
    const char* output;  // in OUT_DIR
};

// The earth map is already 2048 x 1024 and is kept byte for byte; the others are brought
// to 8-bit RGB and at most 512 x 256.
const Map kMaps[] = {
    {"usr/share/stellarium/textures/moon_4k.jpg", "xmoon.jpg"},
    {"usr/share/stellarium/textures/mercury.png", "xmercury.png"},
    {"usr/share/stellarium/textures/mars.png", "xmars.png"},
    {"usr/share/stellarium/textures/jupiter.png", "xjupiter.png"},
    {"usr/share/stellarium/textures/saturn.png", "xsaturn.png"},
    {"usr/share/stellarium/textures/uranus.png", "xuranus.png"},
    {"usr/share/stellarium/textures/neptune.png", "xneptune.png"},
    {"usr/share/stellarium/textures/pluto.png", "xpluto.png"},
};

bool Fail(const QString& what) {
    std::fprintf(stderr, "texture_gen: %s\n", qPrintable(what));
    return false;
}

bool Save(const QImage& img, const QString& path) {
    QImageWriter writer(path);
    if (path.endsWith(".jpg"))
        writer.setQuality(90);
    return writer.write(img) || Fail("cannot write " + path + ": " + writer.errorString());
}

bool ConvertMap(const QDir& src, const QDir& out, const Map& m) {
    QImage img(src.filePath(m.source));
    if (img.isNull())
        return Fail(QString("missing or unreadable %1").arg(m.source));
    // An equirectangular map is twice as wide as high.
    if (img.width() != 2 * img.height())
        return Fail(QString("%1 is not 2:1").arg(m.source));
    img = img.convertToFormat(QImage::Format_RGB888);
    if (img.width() > kMaxWidth || img.height() > kMaxHeight) {
        img = img.scaled(kMaxWidth, kMaxHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return Save(img, out.filePath(m.output));
}

bool CopyEarth(const QDir& src, const QDir& out) {
    const QString from = src.filePath("usr/share/xplanet/images/earth.jpg");
    const QImage img(from);
    if (img.isNull())
        return Fail("missing or unreadable " + from);
    if (img.width() != kEarthWidth || img.height() != kEarthHeight) {
        return Fail(
            QString("earth.jpg is %1x%2, expected 2048x1024").arg(img.width()).arg(img.height()));
    }
    const QString to = out.filePath("xearth.jpg");
    QFile::remove(to);
    return QFile::copy(from, to) || Fail("cannot write " + to);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: texture_gen SOURCE_ROOT OUT_DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir src(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path()))
        return Fail("cannot create " + out.path()), 1;
    bool ok = CopyEarth(src, out);
    for (const Map& m : kMaps) ok = ConvertMap(src, out, m) && ok;
    ok = Save(textures::DrawVenusMap(256), out.filePath("xvenus.png")) && ok;
    ok = Save(textures::DrawSphereIcon(256), out.filePath("sferion.png")) && ok;
    ok = Save(textures::DrawSolarIcon(256), out.filePath("solvane.png")) && ok;
    if (ok)
        std::printf("texture_gen: textures and icons written to %s\n", argv[2]);
    return ok ? 0 : 1;
}
