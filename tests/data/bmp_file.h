// Reads the uncompressed BMP files of the data folders, header fields included.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assets_test {

struct BmpFile {
    int width = 0, height = 0, bitsPerPixel = 0, compression = -1;
    std::vector<std::array<uint8_t, 3>> rgb;  // top row first
    const std::array<uint8_t, 3>& at(int x, int y) const { return rgb[size_t(y) * width + x]; }
    bool black(int x, int y) const {
        const auto& p = at(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

// False with a reason when the file is missing or not a 24-bit uncompressed BMP.
bool ReadBmp24(const std::string& path, BmpFile& out, std::string& error);

}  // namespace assets_test
