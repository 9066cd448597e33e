#include "platform/dx/rm/decal_extent.h"

#include <algorithm>
#include <cstddef>

namespace rm::detail {

TexelBox ShownTexels(const std::uint32_t* texels, int width, int height) {
    if (texels == nullptr)
        return {0, 0, std::max(width, 0), std::max(height, 0)};
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = texels + static_cast<std::size_t>(y) * width;
        int first = 0;
        while (first < width && (row[first] >> 24) == 0) ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0)
        return {};
    return {std::max(x0 - 1, 0), std::max(y0 - 1, 0), std::min(x1 + 2, width),
            std::min(y1 + 2, height)};
}

}  // namespace rm::detail
