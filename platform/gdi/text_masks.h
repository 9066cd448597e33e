#pragma once
// Internal to platform/gdi: single lines of text laid out and rasterised once, kept as the
// pixels they set, and drawn again from there while the same text is written in the same
// font. The programs' text is not smoothed, so a glyph pixel is either the text colour or
// untouched, whatever the colour and wherever the line stands (at whole pixels): a line of
// names written over every frame costs a few spans instead of a layout and a painter.
#include <QImage>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/objects.h"

namespace gdi {

// How the text bytes of a call are to be read.
enum class TextEncoding : std::uint8_t { Big5, Utf8 };

struct TextMask {
    struct Span {
        int y, x0, x1;  // pixels x0 .. x1 - 1 of row y, from the cell's top-left corner
    };
    int width = 0;  // the text cell: the advance of the line by the font's height
    int height = 0;
    bool blank = false;  // the text decodes to no character: nothing is drawn
    // False when the line could not be kept as set pixels (smoothed glyphs); it is then
    // drawn through the painter every time.
    bool exact = false;
    std::vector<Span> spans;
};

// The mask of `text` in `font` (null: the system font), made on first use.
const TextMask& LineMask(const Font* font, TextEncoding encoding, std::string_view text);

class RunTarget;

// Sets the mask's pixels to colour with the cell's top-left corner at (x, y).
void DrawMask(RunTarget& target, const TextMask& mask, int x, int y, QRgb colour);

// The text as the toolkit's string.
QString DecodeText(TextEncoding encoding, std::string_view text);

}  // namespace gdi
