#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <thread>

#include "platform/gdi/fonts.h"
#include "platform/gdi/fonts_qt.h"
#include "platform/sys/big5.h"

namespace gdi {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct FaceMapping {
    const char* face;  // UTF-8
    const char* family;
};

constexpr FaceMapping kFaces[] = {
    {"新細明體", kChineseFamily},
    {"細明體", kChineseFamily},
    {"Times New Roman", "Liberation Serif"},
    {"System", kDefaultSans},
    {"", kDefaultSans},
};

}  // namespace

std::string MapFaceName(std::string_view face) {
    // Names from the programs' resources may still be Big5 bytes.
    std::string utf8 = sys::IsValidUtf8(face) ? std::string(face) : sys::Big5ToUtf8(face);
    for (const auto& m : kFaces)
        if (SameName(utf8, m.face))
            return m.family;
    return utf8;
}

QFont MakeQFont(std::string_view face, int height, int weight, bool italic, bool underline) {
    std::string family = MapFaceName(face);
    QFont font;
    font.setFamilies({QString::fromStdString(family), QString::fromLatin1(kChineseFamily)});
    if (family == kDefaultSans)
        font.setStyleHint(QFont::SansSerif);
    if (family == "Liberation Serif")
        font.setStyleHint(QFont::Serif);
    font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    // GDI text of these programs is not smoothed: glyph pixels are exactly the text colour
    // (UMing's own bitmaps at small sizes), which also keeps text over the 3D picture crisp.
    font.setStyleStrategy(QFont::NoAntialias);
    int pixels = height == 0 ? 16 : (height < 0 ? -height : height);
    font.setPixelSize(pixels);
    if (height > 0) {
        // A positive height is the cell (ascent + descent): shrink the character to fit.
        int cell = QFontMetrics(font).height();
        if (cell > height)
            font.setPixelSize(std::max(1, pixels * height / cell));
    }
    return font;
}

QFont MakeQFont(const Font& font) {
    return MakeQFont(font.Face(), font.Height(), font.Weight(), font.Italic(), font.Underline());
}

int PointsToPixels(int points) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return static_cast<int>(points * dpi / 72.0 + 0.5);
}

namespace {
// The thread that readies the fonts; it ends before the process does.
struct FontPreparation {
    std::thread thread;
    ~FontPreparation() {
        if (thread.joinable())
            thread.join();
    }
};
}  // namespace

void PrepareFonts(std::string_view face, int points) {
    static FontPreparation preparation;
    if (preparation.thread.joinable() || QGuiApplication::instance() == nullptr)
        return;
    // The font system's lists and fall-backs are shared by every thread (the glyphs each
    // thread loads are its own): measuring Latin and Chinese text once in the dialogs'
    // font fills them.
    const QFont font = MakeQFont(face, -PointsToPixels(points));
    try {
        preparation.thread = std::thread(
            [font] { QFontMetrics(font).horizontalAdvance(QString::fromUtf8("Ab1 時鐘操作盤")); });
    } catch (const std::system_error&) {
        // No thread to spare: the first dialog readies them.
    }
}

}  // namespace gdi
