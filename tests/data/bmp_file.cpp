#include "tests/data/bmp_file.h"

#include <fstream>
#include <iterator>

namespace assets_test {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

bool ReadBmp24(const std::string& path, BmpFile& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "missing";
        return false;
    }
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        error = "not a BMP file";
        return false;
    }
    out = BmpFile{};
    const uint32_t offset = U32(b, 10);
    out.width = int32_t(U32(b, 18));
    const int32_t h = int32_t(U32(b, 22));
    out.height = h < 0 ? -h : h;
    out.bitsPerPixel = b[28] | b[29] << 8;
    out.compression = int(U32(b, 30));
    if (out.bitsPerPixel != 24 || out.compression != 0 || out.width <= 0 || out.height == 0) {
        error = "not 24-bit uncompressed";
        return false;
    }
    const size_t stride = (size_t(out.width) * 3 + 3) & ~size_t(3);
    if (offset + stride * out.height > b.size()) {
        error = "truncated";
        return false;
    }
    out.rgb.resize(size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const size_t row = offset + stride * size_t(h < 0 ? y : out.height - 1 - y);
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p = &b[row + 3 * size_t(x)];
            out.rgb[size_t(y) * out.width + x] = {p[2], p[1], p[0]};
        }
    }
    return true;
}

}  // namespace assets_test
