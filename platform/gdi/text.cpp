// Text output and the DC's colour and mode attributes.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/gdi/fonts_qt.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pixels_qt.h"
#include "platform/gdi/text_masks.h"

namespace gdi {
namespace {

QString FromBig5(const char* text, int length) {
    if (!text)
        return {};
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    return DecodeText(TextEncoding::Big5, std::string_view(text, n));
}

QString FromUtf8(std::string_view text) {
    return DecodeText(TextEncoding::Utf8, text);
}

QFont FontOf(const DCState& state) {
    return state.font ? MakeQFont(*state.font) : MakeQFont("System", 0);
}

void PreparePainter(QPainter& painter, const DCState& state, const QFont& font) {
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ToQRgb(state.textColor)));
}

RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// A line of text with the top left of its cell at (x, y), as for GDI's default alignment.
// The line's pixels come from its mask once it has one, as opaque runs; a line that has
// none (smoothed glyphs) goes through the painter.
BOOL DrawLine(HDC dc, int x, int y, TextEncoding encoding, std::string_view bytes) {
    if (!dc)
        return FALSE;
    auto& state = dc->State();
    const TextMask* mask = bytes.empty() ? nullptr : &LineMask(state.font, encoding, bytes);
    if (mask == nullptr || mask->blank || mask->exact) {
        RunTarget target(state);
        if (!target.Valid())
            return FALSE;
        if (mask == nullptr || mask->blank)
            return TRUE;
        const QRgb ink = ToQRgb(state.textColor);
        if (state.bkMode == OPAQUE) {
            const QRgb paper = ToQRgb(state.bkColor);
            for (int row = y; row < y + mask->height; ++row)
                target.Fill(row, x, x + mask->width, paper);
        }
        DrawMask(target, *mask, x, y, ink);
    } else {
        QImage* image = DirectImage(state);
        if (!image)
            return FALSE;
        const QFont font = FontOf(state);
        QPainter painter(image);
        if (state.bkMode == OPAQUE)
            painter.fillRect(QRect(x, y, mask->width, mask->height),
                             QColor::fromRgb(ToQRgb(state.bkColor)));
        PreparePainter(painter, state, font);
        painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), DecodeText(encoding, bytes));
    }
    MarkChanged(state, ToRect(QRect(x, y, mask->width, mask->height).adjusted(-2, 0, 2, 0)));
    return TRUE;
}

int FormatFlags(UINT format) {
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (format & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

int DrawBox(HDC dc, const QString& text, RECT* rect, UINT format) {
    if (!dc || !rect)
        return 0;
    auto& state = dc->State();
    QFont font = FontOf(state);
    QFontMetrics metrics(font);
    QRect box(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    int flags = FormatFlags(format);
    QRect bounds = metrics.boundingRect(box, flags, text);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bounds.width();
        rect->bottom = rect->top + bounds.height();
        return bounds.height();
    }
    QImage* image = DirectImage(state);
    if (!image)
        return 0;
    if (text.isEmpty())
        return 0;
    QPainter painter(image);
    if (!(format & DT_NOCLIP))
        painter.setClipRect(box);
    if (state.bkMode == OPAQUE)
        painter.fillRect(bounds, QColor::fromRgb(ToQRgb(state.bkColor)));
    PreparePainter(painter, state, font);
    painter.drawText(box, flags, text);
    painter.end();
    QRect changed = (format & DT_NOCLIP) ? bounds : bounds.intersected(box);
    MarkChanged(state, ToRect(changed.adjusted(-2, 0, 2, 0)));
    return bounds.height();
}

SIZE Extent(HDC dc, const QString& text) {
    if (!dc)
        return {};
    QFontMetrics metrics(FontOf(dc->State()));
    return SIZE{metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace

BOOL TextOutUtf8(HDC dc, int x, int y, std::string_view utf8) {
    return DrawLine(dc, x, y, TextEncoding::Utf8, utf8);
}

int DrawTextUtf8(HDC dc, std::string_view utf8, RECT* rect, UINT format) {
    return DrawBox(dc, FromUtf8(utf8), rect, format);
}

SIZE TextExtentUtf8(HDC dc, std::string_view utf8) {
    return Extent(dc, FromUtf8(utf8));
}

}  // namespace gdi

BOOL TextOut(HDC dc, int x, int y, const char* big5, int length) {
    if (!big5)
        return FALSE;
    return gdi::DrawLine(dc, x, y, gdi::TextEncoding::Big5,
                         std::string_view(big5, length < 0 ? 0 : static_cast<size_t>(length)));
}

int DrawText(HDC dc, const char* big5, int length, RECT* rect, UINT format) {
    if (!big5)
        return 0;
    return gdi::DrawBox(dc, gdi::FromBig5(big5, length), rect, format);
}

BOOL GetTextExtentPoint32(HDC dc, const char* big5, int length, SIZE* size) {
    if (!dc || !big5 || !size)
        return FALSE;
    *size = gdi::Extent(dc, gdi::FromBig5(big5, length < 0 ? 0 : length));
    return TRUE;
}

#define GDI_ATTRIBUTE(Set, Get, Type, member)    \
    Type Set(HDC dc, Type value) {               \
        if (!dc)                                 \
            return Type{};                       \
        Type previous = dc->State().member;      \
        dc->State().member = value;              \
        return previous;                         \
    }                                            \
    Type Get(HDC dc) {                           \
        return dc ? dc->State().member : Type{}; \
    }

GDI_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, textColor)
GDI_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, bkColor)
GDI_ATTRIBUTE(SetBkMode, GetBkMode, int, bkMode)
GDI_ATTRIBUTE(SetROP2, GetROP2, int, rop2)
