#pragma once
// For platform modules only: the Qt font of a logical font (dialog fonts use the same
// mapping as DC text).
#include <QFont>

#include "platform/gdi/objects.h"

namespace gdi {

// The QFont for a face name and a height in pixels (negative: character height; positive:
// cell height; 0: the default size). Chinese glyphs fall back to AR PL UMing TW.
QFont MakeQFont(std::string_view face, int height, int weight = 400, bool italic = false,
                bool underline = false);
QFont MakeQFont(const Font& font);

// The character height in pixels of a font of that many points on the primary screen.
int PointsToPixels(int points);

}  // namespace gdi
