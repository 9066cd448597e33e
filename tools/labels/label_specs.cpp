#include "tools/labels/label_specs.h"

#include <Qt>

namespace labels {
namespace {

struct BodyRow {
    const char* name;
    const char* chinese;
    Body body;
    QRgb colour;
    double radius;  // of its small picture, pixels of 64
};

// Rows in the order of the models' body tables; row 3 is the sun in the sphere model and
// the earth in the solar-system model.
const BodyRow kBodies[] = {
    {"Moon", "月球", Body::Moon, qRgb(230, 230, 230), 12},
    {"Mercury", "水星", Body::Mercury, qRgb(215, 205, 195), 10},
    {"Venus", "金星", Body::Venus, qRgb(255, 230, 150), 13},
    {"Sun", "太陽", Body::Sun, qRgb(255, 215, 60), 19},
    {"Mars", "火星", Body::Mars, qRgb(255, 140, 95), 11},
    {"Jupiter", "木星", Body::Jupiter, qRgb(240, 205, 160), 20},
    {"Saturn", "土星", Body::Saturn, qRgb(240, 220, 140), 17},
    {"Uranus", "天王星", Body::Uranus, qRgb(165, 230, 240), 15},
    {"Neptune", "海王星", Body::Neptune, qRgb(145, 165, 255), 15},
    {"Pluto", "冥王星", Body::Pluto, qRgb(225, 195, 155), 8},
};
const BodyRow kEarth = {"Earth", "地球", Body::Earth, qRgb(125, 190, 255), 12};

LabelSpec Text(const QString& file, QSize size, QPoint origin, double pixelAspect,
               const QString& text, QRgb colour, int fontPx, QRectF box, int align) {
    LabelSpec s;
    s.file = file;
    s.size = size;
    s.origin = origin;
    s.pixelAspect = pixelAspect;
    s.text = text;
    s.colour = colour;
    s.fontPx = fontPx;
    s.box = box;
    s.align = align;
    return s;
}

// A body's name: 128 x 64, origin (64, 96), so the whole name stands above the body's
// picture (which reaches half a label height above the body). Three-character names are
// shown four times as wide as high, the others twice.
LabelSpec Name(const QString& folder, const BodyRow& row) {
    const bool wide = QString::fromUtf8(row.chinese).size() == 3;
    const double aspect = wide ? 2 : 1;
    return Text(folder + "/8" + row.name + ".bmp", {128, 64}, {64, 96}, aspect,
                QString::fromUtf8(row.chinese), row.colour, 48, {4, 4, 128 * aspect - 8, 56},
                Qt::AlignHCenter);
}

// A mark's label: 128 x 64, origin at the bottom centre; its lowest quarter is left free
// for the marker cube.
LabelSpec Mark(const QString& folder, const char* file, const char* text, QRgb colour) {
    return Text(folder + "/" + file + ".bmp", {128, 64}, {64, 64}, 1, QString::fromUtf8(text),
                colour, 40, {4, 2, 120, 44}, Qt::AlignHCenter);
}

void AddMarks(std::vector<LabelSpec>& out, const QString& folder) {
    const QRgb green = qRgb(130, 255, 130);
    out.push_back(Mark(folder, "spring", "春分", green));
    out.push_back(Mark(folder, "summer", "夏至", green));
    out.push_back(Mark(folder, "autumn", "秋分", green));
    out.push_back(Mark(folder, "winter", "冬至", green));
    out.push_back(Mark(folder, "8ecl", "黃道", qRgb(255, 229, 0)));
    out.push_back(Mark(folder, "8equ", "赤道", qRgb(255, 90, 90)));
}

LabelSpec Picture(const QString& file, QSize size, QPoint origin, Body body, double radius) {
    LabelSpec s;
    s.file = file;
    s.size = size;
    s.origin = origin;
    s.kind = LabelSpec::Kind::Body;
    s.body = body;
    s.radius = radius;
    return s;
}

}  // namespace

std::vector<LabelSpec> AllLabels() {
    std::vector<LabelSpec> out;
    const QString pn = "planet_names";
    for (const BodyRow& row : kBodies) out.push_back(Name(pn, row));
    for (const BodyRow& row : kBodies) {
        const bool saturn = row.body == Body::Saturn;  // its ring makes it twice as wide
        out.push_back(Picture(pn + "/2" + row.name + ".bmp", {saturn ? 128 : 64, 64},
                              {saturn ? 64 : 32, 32}, row.body, row.radius));
    }
    AddMarks(out, pn);
    // The pole star's name stands above and to the left of the pole, clear of the 0° label
    // that starts just right of it.
    out.push_back(Text(pn + "/8polaris.bmp", {128, 64}, {96, 64}, 2, QString::fromUtf8("北極星"),
                       qRgb(235, 240, 255), 44, {8, 6, 176, 50}, Qt::AlignRight));
    // Tips of the horizon rods: the text stands on the tip.
    out.push_back(Text(pn + "/north.bmp", {128, 64}, {64, 58}, 2, QString::fromUtf8("北"),
                       qRgb(255, 205, 130), 44, {8, 4, 240, 50}, Qt::AlignHCenter));
    out.push_back(Text(pn + "/zennith.bmp", {128, 64}, {64, 58}, 2, QString::fromUtf8("天頂"),
                       qRgb(255, 255, 170), 44, {8, 4, 240, 50}, Qt::AlignHCenter));
    out.push_back(Text(pn + "/lov.bmp", {128, 64}, {64, 58}, 2, QString::fromUtf8("視線"),
                       qRgb(150, 190, 255), 44, {8, 4, 240, 50}, Qt::AlignHCenter));
    // Scale labels are drawn at their own pixel size: hours hang below their point,
    // polar distances start just right of it.
    for (int h = 0; h < 24; ++h) {
        const bool two = h >= 10;
        out.push_back(Text(QString("%1/h%2.bmp").arg(pn).arg(h), {two ? 64 : 32, 32},
                           {two ? 32 : 16, 4}, 1, QString("%1h").arg(h), qRgb(185, 225, 255), 17,
                           {0, 7, two ? 64.0 : 32.0, 22}, Qt::AlignHCenter));
    }
    for (int k = 0; k <= 18; ++k) {
        out.push_back(Text(QString("%1/d%2.bmp").arg(pn).arg(k), {64, 32}, {4, 16}, 1,
                           QString::fromUtf8("%1°").arg(k * 10), qRgb(255, 205, 165), 17,
                           {8, 6, 54, 20}, Qt::AlignLeft));
    }
    // Magnitude dots 1 (brightest) to 5, centred on the star.
    const int dotSize[] = {32, 16, 16, 8, 4};
    const double dotRadius[] = {13, 7, 4.5, 3.5, 2};
    for (int m = 0; m < 5; ++m) {
        LabelSpec s;
        s.file = QString("%1/%2.bmp").arg(pn).arg(m + 1);
        s.size = {dotSize[m], dotSize[m]};
        s.origin = {dotSize[m] / 2, dotSize[m] / 2};
        s.kind = LabelSpec::Kind::Dot;
        s.radius = dotRadius[m];
        out.push_back(s);
    }

    const QString xb = "xbmp";
    for (const BodyRow& row : kBodies)
        out.push_back(Name(xb, row.body == Body::Sun ? kEarth : row));
    AddMarks(out, xb);
    LabelSpec sun;
    sun.file = xb + "/2sun.bmp";
    sun.size = {64, 64};
    sun.origin = {32, 32};
    sun.kind = LabelSpec::Kind::Sun;
    sun.radius = 21;
    sun.glow = 31.5;
    out.push_back(sun);
    LabelSpec ring;
    ring.file = xb + "/ring.bmp";
    ring.size = {256, 256};
    ring.kind = LabelSpec::Kind::Ring;
    out.push_back(ring);
    return out;
}

}  // namespace labels
