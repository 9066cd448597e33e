#include "tools/labels/bmp24.h"

#include <QFile>

#include <cstdint>
#include <vector>

namespace labels {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
}

}  // namespace

bool WriteBmp24(const QImage& source, const QString& path) {
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const uint32_t w = img.width(), h = img.height();
    const uint32_t stride = (w * 3 + 3) & ~3u;  // rows are padded to 4 bytes
    const uint32_t pixels = stride * h;
    std::vector<uint8_t> out;
    out.reserve(54 + pixels);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + pixels);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);  // info header
    Put32(out, w);
    Put32(out, h);  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, pixels);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = int(h) - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (uint32_t x = 0; x < w; ++x) {
            out.push_back(qBlue(row[x]));
            out.push_back(qGreen(row[x]));
            out.push_back(qRed(row[x]));
        }
        for (uint32_t p = w * 3; p < stride; ++p) out.push_back(0);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(out.data()), qint64(out.size())) ==
           qint64(out.size());
}

}  // namespace labels
