// label_gen DATA_DIR [CONTACT_SHEET.png]
// Draws every label bitmap of the two models into DATA_DIR (planet_names/, xbmp/) and,
// when asked, a contact sheet of them on grey, where black shows as the background.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "tools/labels/bmp24.h"
#include "tools/labels/label_specs.h"
#include "tools/labels/pictures.h"

namespace labels {
namespace {

const char* kFontFile = "/usr/share/fonts/truetype/arphic/uming.ttc";
const char* kFamily = "AR PL UMing TW";

// Saturn's ring square reaches 4.648 planet radii from the centre; the ring is laid from
// 1.35 to 2.7 scene units (of 3.93) so that it clears the planet both at its true size
// (0.85) and at its enlarged size (1.15) in the adjusted-orbit view.
constexpr double kRingInner = 1.35 / 3.933, kRingOuter = 2.7 / 3.933;

void PaintText(QImage& img, const LabelSpec& s) {
    QFont font(kFamily);
    font.setPixelSize(s.fontPx);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, s.text);
    const QRectF ink = path.boundingRect();
    // Shrink a text that would not fit its box; never grow one.
    const double scale =
        std::min({1.0, s.box.width() / ink.width(), s.box.height() / ink.height()});
    double x = s.box.center().x() - ink.center().x() * scale;
    if (s.align & Qt::AlignLeft)
        x = s.box.left() - ink.left() * scale;
    if (s.align & Qt::AlignRight)
        x = s.box.right() - ink.right() * scale;
    const double y = s.box.center().y() - ink.center().y() * scale;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1 / s.pixelAspect, 1);
    p.translate(x, y);
    p.scale(scale, scale);
    // A thin outline of the same colour keeps the fine strokes of the Ming face visible
    // when the label is shown smaller than its bitmap.
    p.setPen(QPen(QColor(s.colour), s.fontPx / 26.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(s.colour));
    p.drawPath(path);
}

QImage Render(const LabelSpec& s) {
    QImage img(s.size, QImage::Format_RGB32);
    img.fill(Qt::black);
    switch (s.kind) {
        case LabelSpec::Kind::Text:
            PaintText(img, s);
            break;
        case LabelSpec::Kind::Body:
            PaintBody(img, s.body, s.origin.x(), s.origin.y(), s.radius);
            break;
        case LabelSpec::Kind::Dot:
            PaintDot(img, s.origin.x(), s.origin.y(), s.radius);
            break;
        case LabelSpec::Kind::Sun:
            PaintSun(img, s.origin.x(), s.origin.y(), s.radius, s.glow);
            break;
        case LabelSpec::Kind::Ring:
            PaintRingTexture(img, kRingInner, kRingOuter);
            break;
    }
    return img;
}

// Each bitmap as it will look: stretched to its on-screen aspect, black replaced by grey,
// the decal origin marked with a red cross, the file name beneath.
QImage ContactSheet(const std::vector<LabelSpec>& specs, const std::vector<QImage>& images) {
    const int cellW = 300, cellH = 170, columns = 8;
    const int rows = int(specs.size() + columns - 1) / columns;
    QImage sheet(cellW * columns, cellH * rows, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    QFont caption("DejaVu Sans");
    caption.setPixelSize(13);
    p.setFont(caption);
    for (size_t i = 0; i < specs.size(); ++i) {
        const LabelSpec& s = specs[i];
        QImage shown = images[i].convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((shown.pixel(x, y) & 0xffffff) == 0)
                    shown.setPixel(x, y, 0);
        double zoom = s.size.height() <= 32 ? 3 : 2;
        zoom = std::min(zoom, (cellW - 16) / (s.size.width() * s.pixelAspect));
        zoom = std::min(zoom, (cellH - 30.0) / s.size.height());
        const double w = s.size.width() * s.pixelAspect * zoom, h = s.size.height() * zoom;
        const double cx = (i % columns) * cellW + (cellW - w) / 2;
        const double cy = (i / columns) * cellH + (cellH - 22 - h) / 2;
        p.drawImage(QRectF(cx, cy, w, h), shown);
        p.setPen(QColor(60, 60, 60));
        p.drawRect(QRectF(cx, cy, w, h));
        if (s.kind != LabelSpec::Kind::Ring) {
            const double ox = cx + s.origin.x() * s.pixelAspect * zoom,
                         oy = cy + s.origin.y() * zoom;
            p.setPen(QPen(Qt::red, 1.5));
            p.drawLine(QPointF(ox - 6, oy), QPointF(ox + 6, oy));
            p.drawLine(QPointF(ox, oy - 6), QPointF(ox, oy + 6));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF((i % columns) * cellW, (i / columns + 1) * cellH - 22, cellW, 20),
                   Qt::AlignCenter,
                   QString("%1  %2x%3").arg(s.file).arg(s.size.width()).arg(s.size.height()));
    }
    return sheet;
}

}  // namespace
}  // namespace labels

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: label_gen DATA_DIR [CONTACT_SHEET.png]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(labels::kFontFile);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(labels::kFamily)) {
        std::fprintf(stderr, "label_gen: %s with family %s is needed (fonts-arphic-uming)\n",
                     labels::kFontFile, labels::kFamily);
        return 1;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const auto specs = labels::AllLabels();
    std::vector<QImage> images;
    for (const auto& s : specs) {
        images.push_back(labels::Render(s));
        const QString path = data.filePath(s.file);
        QDir().mkpath(QFileInfo(path).path());
        if (!labels::WriteBmp24(images.back(), path)) {
            std::fprintf(stderr, "label_gen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("label_gen: %zu bitmaps written under %s\n", specs.size(), argv[1]);
    if (argc > 2 && !labels::ContactSheet(specs, images).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "label_gen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
