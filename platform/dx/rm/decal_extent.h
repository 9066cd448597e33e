#pragma once
// The part of a decal's bitmap that can show. A decal's quad is shaded whole, its clear
// texels only to be discarded or blended away, and a label is mostly clear: drawing the
// quad over this part alone gives the same pixels for much less shading.
#include <cstdint>

namespace rm::detail {

// Texel columns [x0, x1) and rows [y0, y1) of a bitmap; empty when nothing can show.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The box of the texels with some alpha, one texel wider on every side (a linear filter
// reaches half a texel beyond them; the rest is room for rounding), within the bitmap.
// Without texels the whole bitmap.
TexelBox ShownTexels(const std::uint32_t* texels, int width, int height);

}  // namespace rm::detail
