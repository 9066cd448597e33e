#include "platform/dx/rm/texture_gl.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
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

// Rows of 16-bit texels are packed without padding; the context's default is 4.
class UnpackTwoByteRows {
  public:
    UnpackTwoByteRows() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    }
    ~UnpackTwoByteRows() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved_); }
    UnpackTwoByteRows(const UnpackTwoByteRows&) = delete;
    UnpackTwoByteRows& operator=(const UnpackTwoByteRows&) = delete;

  private:
    GLint saved_ = 4;
};

// A texture of one level stored at 5, 6, 5 bits, from packed texels of that layout (the
// driver copies them as they are) or left undefined.
dx::gl::Texture Make565Texture(int width, int height, const std::uint16_t* packed) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const UnpackTwoByteRows rows;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 packed);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return dx::gl::Texture(id);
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
    dx::gl::Texture texture = Make565Texture(width, height, nullptr);
    const std::size_t w = static_cast<std::size_t>(width);
    const int bandRows = std::max(1, static_cast<int>(kBandTexels / w));
    std::vector<std::uint16_t> band(w * static_cast<std::size_t>(std::min(bandRows, height)));
    const UnpackTwoByteRows rows;
    for (int y = 0; y < height; y += bandRows) {
        const int count = std::min(bandRows, height - y);
        const std::uint32_t* from = texels + static_cast<std::size_t>(y) * w;
        const std::size_t n = w * static_cast<std::size_t>(count);
        for (std::size_t i = 0; i < n; ++i) band[i] = To565(from[i]);
        glTextureSubImage2D(texture.get(), 0, 0, y, width, count, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                            band.data());
    }
    return texture;
}

dx::gl::Texture MakeTextureOf(const Texture& texture) {
    const int width = texture.Width(), height = texture.Height();
    if (!KeptAt16Bits(width, height, texture.Pixels()))
        return MakeTextureFromTexels(width, height, texture.Pixels());
    Texture::Texels texels = texture.TakePixels();
    if (!texels)
        return MakeTextureFromTexels(width, height, texture.Pixels());
    // Each 16-bit texel goes where the first half of the 32-bit ones was already read.
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto* packed = reinterpret_cast<std::uint16_t*>(texels.get());
    for (std::size_t i = 0; i < n; ++i) packed[i] = To565(texels[i]);
    if (void* shrunk = std::realloc(texels.get(), n * sizeof(std::uint16_t))) {
        texels.release();
        texels.reset(static_cast<std::uint32_t*>(shrunk));
        packed = static_cast<std::uint16_t*>(shrunk);
    }
    return Make565Texture(width, height, packed);
}

}  // namespace rm::detail
