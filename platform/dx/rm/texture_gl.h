#pragma once
// How a texture's texels are kept by GL.
#include <cstdint>

#include "platform/dx/gl_context_gl.h"
#include "platform/dx/rm/texture.h"

namespace rm::detail {

// A GL texture of one level holding width x height 32-bit texels (B, G, R, A in memory, row
// by row from the top); texels null leaves it undefined. A large opaque map is kept at 16
// bits a texel (5, 6, 5), half the memory of the 32-bit form for a picture that is mostly
// seen shrunk onto a sphere; small bitmaps (labels, markers, star dots) and any with
// transparency keep all 8 bits of each channel, as they are shown texel for texel.
dx::gl::Texture MakeTextureFromTexels(int width, int height, const std::uint32_t* texels);

// The same for a texture's own texels. A large opaque map that its file can give again is
// converted where its texels lie and the 32-bit half let go before GL takes its copy, so
// the map is never held at 32 and 16 bits at once.
dx::gl::Texture MakeTextureOf(const rm::Texture& texture);

// Whether a map of these texels goes to the 16-bit form.
bool KeptAt16Bits(int width, int height, const std::uint32_t* texels);

}  // namespace rm::detail
