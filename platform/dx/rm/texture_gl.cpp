#include "platform/dx/rm/texture_gl.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rm::detail {
namespace {

// 256 x 256 texels: every planet map and the earth's are larger, every label smaller.
constexpr std::size_t kLargeMapTexels = 256 * 256;

// Texels converted at a time on the way to GL (256 KiB of 16-bit texels).
constexpr std::size_t kBandTexels = 128 * 1024;

// A 32-bit texel (A, R, G, B from the top byte) as 5 bits of red, 6 of green and 5 of blue,
// each rounded to the nearest level.
std::uint16_t To565(std::uint32_t px) {
    const std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return static_cast<std::uint16_t>(((r * 31 + 127) / 255) << 11 | ((g * 63 + 127) / 255) << 5 |
                                      ((b * 31 + 127) / 255));
}

}  // namespace

bool KeptAt16Bits(int width, int height, const std::uint32_t* texels) {
    if (texels == nullptr || width <= 0 || height <= 0)
        return false;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return n >= kLargeMapTexels &&
           std::all_of(texels, texels + n, [](std::uint32_t px) { return px >> 24 == 0xFF; });
}

dx::gl::Texture MakeTextureFromTexels(int width, int height, const std::uint32_t* texels) {
    if (!KeptAt16Bits(width, height, texels)) {
        dx::gl::Texture texture = dx::gl::MakeBgraTexture(width, height);
        if (texels != nullptr)
            glTextureSubImage2D(texture.get(), 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                                texels);
        return texture;
    }
    // The texels go up a band of rows at a time, converted to the driver's own 16-bit
    // layout so it copies them as they are: given 32-bit texels, it converts the whole map
    // through a 32-bit copy of its own first.
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::size_t w = static_cast<std::size_t>(width);
    const int bandRows = std::max(1, static_cast<int>(kBandTexels / w));
    std::vector<std::uint16_t> band(w * static_cast<std::size_t>(std::min(bandRows, height)));
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    for (int y = 0; y < height; y += bandRows) {
        const int rows = std::min(bandRows, height - y);
        const std::uint32_t* from = texels + static_cast<std::size_t>(y) * w;
        const std::size_t n = w * static_cast<std::size_t>(rows);
        for (std::size_t i = 0; i < n; ++i) band[i] = To565(from[i]);
        glTextureSubImage2D(id, 0, 0, y, width, rows, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, band.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return dx::gl::Texture(id);
}

}  // namespace rm::detail
