#include "platform/gdi/text_masks.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gdi/fonts_qt.h"
#include "platform/gdi/pixels_qt.h"
#include "platform/sys/big5.h"

namespace gdi {
namespace {

// More lines than any picture writes at once; past it the cache starts afresh, so that
// text that changes all the time (a running clock) cannot make it grow without end.
constexpr size_t kMaxLines = 4096;

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Lines = std::unordered_map<std::string, TextMask, TextHash, std::equal_to<>>;

// The attributes that decide how a font draws, and the lines drawn in it.
struct FontLines {
    std::string face;
    int height, weight;
    bool italic, underline;
    Lines lines[2];  // by TextEncoding

    bool Is(const Font& f) const {
        return f.Height() == height && f.Weight() == weight && f.Italic() == italic &&
               f.Underline() == underline && f.Face() == face;
    }
};

struct Cache {
    std::vector<std::unique_ptr<FontLines>> fonts;
    size_t lines = 0;
};

// Plain data only (no toolkit objects), so it may outlive the application object.
Cache& TheCache() {
    thread_local Cache cache;
    return cache;
}

const Font& SystemFont() {
    static const Font system(0, 400, false, false, "System");
    return system;
}

FontLines& LinesOf(Cache& cache, const Font& font) {
    for (auto& f : cache.fonts)
        if (f->Is(font))
            return *f;
    auto made = std::make_unique<FontLines>();
    made->face = font.Face();
    made->height = font.Height();
    made->weight = font.Weight();
    made->italic = font.Italic();
    made->underline = font.Underline();
    cache.fonts.push_back(std::move(made));
    return *cache.fonts.back();
}

// Draws the line white on black with room all round, as a DC draws it at (0, 0), and
// keeps the white pixels. Any other shade, or a pixel at the edge of the room, means the
// line does not reduce to set pixels; the mask then says so.
TextMask MakeMask(const Font& font, TextEncoding encoding, std::string_view bytes) {
    TextMask mask;
    const QString text = DecodeText(encoding, bytes);
    const QFont qfont = MakeQFont(font);
    const QFontMetrics metrics(qfont);
    mask.width = metrics.horizontalAdvance(text);
    mask.height = metrics.height();
    mask.blank = text.isEmpty();
    if (mask.blank)
        return mask;
    const int ascent = metrics.ascent();
    const int margin = std::max(4, mask.height);
    QRect room = metrics.boundingRect(text).translated(0, ascent);
    room = room.united(QRect(0, 0, std::max(mask.width, 1), std::max(mask.height, 1)));
    room.adjust(-margin, -margin, margin, margin);

    QImage canvas(room.size(), QImage::Format_RGB32);
    canvas.fill(0xFF000000u);
    QPainter painter(&canvas);
    painter.setFont(qfont);
    painter.setPen(QColor(Qt::white));
    painter.drawText(QPoint(-room.left(), -room.top() + ascent), text);
    painter.end();

    const int w = canvas.width(), h = canvas.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < w;) {
            const QRgb p = row[x];
            if (p == 0xFF000000u) {
                ++x;
                continue;
            }
            if (p != 0xFFFFFFFFu || y == 0 || y == h - 1 || x == 0) {
                mask.spans.clear();
                return mask;
            }
            const int start = x;
            while (x < w && row[x] == 0xFFFFFFFFu) ++x;
            if (x == w) {
                mask.spans.clear();
                return mask;
            }
            mask.spans.push_back({y + room.top(), start + room.left(), x + room.left()});
        }
    }
    mask.exact = true;
    return mask;
}

}  // namespace

QString DecodeText(TextEncoding encoding, std::string_view text) {
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromStdString(sys::Big5ToUtf8(text));
}

const TextMask& LineMask(const Font* font, TextEncoding encoding, std::string_view text) {
    Cache& cache = TheCache();
    const Font& f = font ? *font : SystemFont();
    Lines& lines = LinesOf(cache, f).lines[static_cast<int>(encoding)];
    if (auto it = lines.find(text); it != lines.end())
        return it->second;
    if (cache.lines >= kMaxLines) {
        cache.fonts.clear();
        cache.lines = 0;
        return LineMask(font, encoding, text);
    }
    ++cache.lines;
    return lines.emplace(std::string(text), MakeMask(f, encoding, text)).first->second;
}

void DrawMask(RunTarget& target, const TextMask& mask, int x, int y, QRgb colour) {
    for (const TextMask::Span& s : mask.spans) target.Fill(y + s.y, x + s.x0, x + s.x1, colour);
}

}  // namespace gdi
