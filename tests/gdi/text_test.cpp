// Text on a DC: Big5 input, colour, place, background mode, DrawText alignment, fonts.
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>

#include "gdi_fixture.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/fonts_qt.h"
#include "platform/sys/big5.h"

using namespace gditest;

namespace {

const std::string kSun = sys::Utf8ToBig5("太陽");
const std::string kWait = sys::Utf8ToBig5("正在建立【Sferion】，請稍待..........");

bool SameImage(HDC a, HDC b) {
    return *gdi::TargetImage(a) == *gdi::TargetImage(b);
}

// The drawn glyphs alone, cut out of their image (fonts differ in where the baseline sits).
QImage Ink(HDC d) {
    const QImage& image = *gdi::TargetImage(d);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                box |= QRect(x, y, 1, 1);
    return image.copy(box);
}

}  // namespace

TEST_F(GdiTest, TextOutDrawsBig5TextWhereAskedInTheTextColour) {
    const COLORREF ink = RGB(250, 150, 0);
    SetTextColor(dc(), ink);
    SetBkMode(dc(), TRANSPARENT);
    ASSERT_TRUE(TextOut(dc(), 40, 30, kSun.data(), static_cast<int>(kSun.size())));
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32(dc(), kSun.data(), static_cast<int>(kSun.size()), &extent));
    EXPECT_GE(extent.cx, 24);  // two Chinese characters of the 16-pixel default font
    EXPECT_GE(extent.cy, 14);

    Box exact = Where([&](COLORREF c) { return c == ink; });
    ASSERT_FALSE(exact.Empty()) << "no pixel in the text colour";
    Box drawn = Where([](COLORREF c) { return c != kBackground; });
    // Everything drawn lies in the text cell at (40, 30); two glyphs fill much of it.
    EXPECT_GE(drawn.left, 39);
    EXPECT_GE(drawn.top, 30);
    EXPECT_LE(drawn.right, 40 + extent.cx + 1);
    EXPECT_LE(drawn.bottom, 30 + extent.cy);
    EXPECT_GT(drawn.Width(), extent.cx * 3 / 4);
    EXPECT_GT(drawn.Height(), extent.cy / 2);
    EXPECT_GT(Count(ink, RECT{40, 30, 40 + extent.cx, 30 + extent.cy}), 30);
}

TEST_F(GdiTest, Big5AndUtf8TextDrawTheSame) {
    auto other = gdi::DC::CreateMemory(400, 200);
    for (HDC d : {dc(), other.get()}) {
        SetTextColor(d, RGB(255, 255, 255));
        SetBkMode(d, TRANSPARENT);
    }
    HBRUSH bg = CreateSolidBrush(kBackground);
    RECT all{0, 0, 400, 200};
    FillRect(other.get(), &all, bg);
    DeleteObject(bg);
    TextOut(dc(), 5, 5, kWait.data(), static_cast<int>(kWait.size()));
    gdi::TextOutUtf8(other.get(), 5, 5, "正在建立【Sferion】，請稍待..........");
    EXPECT_TRUE(SameImage(dc(), other.get()));
    EXPECT_FALSE(Where([](COLORREF c) { return c == RGB(255, 255, 255); }).Empty());
}

TEST_F(GdiTest, ChineseTextIsDrawnInUming) {
    // The default font's Chinese glyphs and those of the mapped Ming faces are UMing's.
    std::string ming = sys::Utf8ToBig5("細明體");
    QFontInfo info(gdi::MakeQFont(ming, -16));
    EXPECT_EQ(info.family(), "AR PL UMing TW");

    auto withMing = gdi::DC::CreateMemory(400, 200);
    auto withUming = gdi::DC::CreateMemory(400, 200);
    HFONT mingFont =
        CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, ming.c_str());
    HFONT umingFont = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "AR PL UMing TW");
    HFONT sansFont = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    SelectObject(withMing.get(), mingFont);
    SelectObject(withUming.get(), umingFont);
    for (HDC d : {withMing.get(), withUming.get()}) {
        SetTextColor(d, RGB(255, 255, 255));
        SetBkMode(d, TRANSPARENT);
        TextOut(d, 5, 5, kSun.data(), static_cast<int>(kSun.size()));
    }
    EXPECT_TRUE(SameImage(withMing.get(), withUming.get()));

    // A Latin face still finds the Chinese glyphs (in UMing), rather than empty boxes.
    auto withSans = gdi::DC::CreateMemory(400, 200);
    SelectObject(withSans.get(), sansFont);
    SetTextColor(withSans.get(), RGB(255, 255, 255));
    SetBkMode(withSans.get(), TRANSPARENT);
    TextOut(withSans.get(), 5, 5, kSun.data(), static_cast<int>(kSun.size()));
    QImage sansInk = Ink(withSans.get());
    EXPECT_FALSE(sansInk.isNull());
    EXPECT_EQ(sansInk, Ink(withUming.get()));

    withMing.reset();
    withUming.reset();
    withSans.reset();
    EXPECT_TRUE(DeleteObject(mingFont));
    EXPECT_TRUE(DeleteObject(umingFont));
    EXPECT_TRUE(DeleteObject(sansFont));
}

TEST_F(GdiTest, OpaqueModeFillsTheCellTransparentModeKeepsTheBackground) {
    const COLORREF paper = RGB(0, 0, 200);
    SetTextColor(dc(), RGB(255, 255, 0));
    SetBkColor(dc(), paper);
    SIZE extent{};
    GetTextExtentPoint32(dc(), kSun.data(), static_cast<int>(kSun.size()), &extent);
    RECT cell{20, 20, 20 + extent.cx, 20 + extent.cy};

    EXPECT_EQ(GetBkMode(dc()), OPAQUE) << "a new DC draws text opaque";
    TextOut(dc(), 20, 20, kSun.data(), static_cast<int>(kSun.size()));
    int area = extent.cx * extent.cy;
    EXPECT_GT(Count(paper, cell), area / 3);
    EXPECT_EQ(Count(kBackground, cell), 0);
    EXPECT_EQ(Where([&](COLORREF c) { return c == paper; }).top, 20);

    Clear(kBackground);
    EXPECT_EQ(SetBkMode(dc(), TRANSPARENT), OPAQUE);
    TextOut(dc(), 20, 20, kSun.data(), static_cast<int>(kSun.size()));
    EXPECT_EQ(Count(paper, cell), 0);
    EXPECT_GT(Count(kBackground, cell), area / 3);
}

// A line is drawn from the pixels it set the first time it was written: each time, at any
// place (part of it off the image too), in any colour and mode, it must be exactly what
// the painter draws there.
TEST_F(GdiTest, TextWrittenAgainIsExactlyWhatThePainterDraws) {
    struct FontCase {
        const char* name;
        const char* face;
        int height, weight;
        bool italic, underline;
    } fonts[] = {
        {"the system font", nullptr, 0, FW_NORMAL, false, false},
        {"Ming at 12 pixels", "新細明體", -12, FW_NORMAL, false, false},
        {"a bold serif cell of 24", "Times New Roman", 24, FW_BOLD, false, false},
        {"italic and underlined sans", "DejaVu Sans", -18, FW_NORMAL, true, true},
    };
    struct Place {
        int x, y;
        bool opaque;
        COLORREF ink;
    } places[] = {
        {40, 30, false, RGB(250, 150, 0)},      // the first writing makes the line's pixels
        {41, 77, false, RGB(250, 0, 128)},      // written again elsewhere, in another colour
        {-9, -5, true, RGB(0, 200, 0)},         // cut by the top left corner, on its background
        {380, 190, false, RGB(255, 255, 255)},  // cut by the bottom right corner
    };
    const char* texts[] = {"天狼星 Sirius", "仙女座 And", "Ag_j", "( )"};
    for (const FontCase& f : fonts) {
        HFONT font = f.face ? CreateFont(f.height, 0, 0, 0, f.weight, f.italic, f.underline, 0, 0,
                                         0, 0, 0, 0, f.face)
                            : nullptr;
        HGDIOBJ previous = font ? SelectObject(dc(), font) : nullptr;
        const QFont qfont =
            gdi::MakeQFont(f.face ? f.face : "System", f.height, f.weight, f.italic, f.underline);
        const QFontMetrics metrics(qfont);
        for (const char* utf8 : texts) {
            QImage want = gdi::TargetImage(dc())->copy();
            const QString text = QString::fromUtf8(utf8);
            for (const Place& p : places) {
                SCOPED_TRACE(std::string(f.name) + ": " + utf8 + " at " + std::to_string(p.x) +
                             "," + std::to_string(p.y));
                SetBkMode(dc(), p.opaque ? OPAQUE : TRANSPARENT);
                SetBkColor(dc(), RGB(0, 0, 90));
                SetTextColor(dc(), p.ink);
                const std::string big5 = sys::Utf8ToBig5(utf8);
                ASSERT_TRUE(TextOut(dc(), p.x, p.y, big5.data(), static_cast<int>(big5.size())));
                QPainter painter(&want);
                if (p.opaque)
                    painter.fillRect(
                        QRect(p.x, p.y, metrics.horizontalAdvance(text), metrics.height()),
                        QColor::fromRgb(qRgb(0, 0, 90)));
                painter.setFont(qfont);
                painter.setPen(QColor(GetRValue(p.ink), GetGValue(p.ink), GetBValue(p.ink)));
                painter.drawText(QPoint(p.x, p.y + metrics.ascent()), text);
                painter.end();
                const QImage& is = *gdi::TargetImage(dc());
                int wrong = 0;
                for (int y = 0; y < is.height(); ++y)
                    for (int x = 0; x < is.width(); ++x)
                        if (is.pixel(x, y) != want.pixel(x, y) && wrong++ < 3)
                            ADD_FAILURE() << "pixel " << x << "," << y;
                EXPECT_EQ(wrong, 0);
            }
            Clear(kBackground);
        }
        if (font) {
            SelectObject(dc(), previous);
            DeleteObject(font);
        }
    }
}

TEST_F(GdiTest, DrawTextCentresASingleLineInTheRectangle) {
    const COLORREF ink = RGB(250, 150, 100);
    SetTextColor(dc(), ink);
    SetBkMode(dc(), TRANSPARENT);
    RECT client{0, 0, 400, 200};
    int height = DrawText(dc(), kWait.data(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_GT(height, 10);
    Box ink_box = Where([](COLORREF c) { return c != kBackground; });
    ASSERT_FALSE(ink_box.Empty());
    EXPECT_NEAR((ink_box.left + ink_box.right) / 2.0, 200.0, 3.0);
    EXPECT_NEAR((ink_box.top + ink_box.bottom) / 2.0, 100.0, 4.0);
    EXPECT_GT(ink_box.Width(), 200);  // the whole line, not a cut piece

    Clear(kBackground);
    RECT corner{30, 40, 400, 200};
    DrawText(dc(), kWait.data(), static_cast<int>(kWait.size()), &corner,
             DT_LEFT | DT_TOP | DT_SINGLELINE);
    Box topLeft = Where([](COLORREF c) { return c != kBackground; });
    EXPECT_NEAR(topLeft.left, 30, 2);
    EXPECT_NEAR(topLeft.top, 40, 4);
}

TEST_F(GdiTest, DrawTextClipsToItsRectangleAndMeasures) {
    SetTextColor(dc(), RGB(255, 255, 255));
    SetBkMode(dc(), TRANSPARENT);
    RECT narrow{10, 10, 60, 40};
    DrawText(dc(), kWait.data(), -1, &narrow, DT_LEFT | DT_TOP | DT_SINGLELINE);
    Box drawn = Where([](COLORREF c) { return c != kBackground; });
    EXPECT_LE(drawn.right, 60);

    RECT measure{10, 10, 10, 10};
    int h = DrawText(dc(), kSun.data(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
    SIZE extent{};
    GetTextExtentPoint32(dc(), kSun.data(), static_cast<int>(kSun.size()), &extent);
    EXPECT_EQ(measure.right - measure.left, extent.cx);
    EXPECT_EQ(measure.bottom - measure.top, h);
}

TEST_F(GdiTest, CreateFontHeightChoosesTheSize) {
    auto MeasureWith = [&](int height) {
        HFONT f = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
        HGDIOBJ old = SelectObject(dc(), f);
        SIZE s{};
        GetTextExtentPoint32(dc(), "Sirius", 6, &s);
        SelectObject(dc(), old);
        DeleteObject(f);
        return s;
    };
    SIZE small = MeasureWith(-12), large = MeasureWith(-24);
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    EXPECT_GT(large.cy, small.cy * 3 / 2);
    EXPECT_LE(MeasureWith(20).cy, 20) << "a positive height is the whole cell";
}

TEST(GdiFonts, FaceNamesMapInOnePlace) {
    struct Case {
        std::string face;
        const char* family;
    } cases[] = {
        {"新細明體", "AR PL UMing TW"},
        {"細明體", "AR PL UMing TW"},
        {sys::Utf8ToBig5("新細明體"), "AR PL UMing TW"},
        {sys::Utf8ToBig5("細明體"), "AR PL UMing TW"},
        {"Times New Roman", "Liberation Serif"},
        {"times new roman", "Liberation Serif"},
        {"System", "DejaVu Sans"},
        {"", "DejaVu Sans"},
        {"DejaVu Sans Mono", "DejaVu Sans Mono"},
    };
    for (const auto& c : cases) EXPECT_EQ(gdi::MapFaceName(c.face), c.family) << c.face;
}

TEST(GdiFonts, MappedFamiliesAreInstalled) {
    ASSERT_TRUE(gdi::EnsureApplication());
    EXPECT_EQ(QFontInfo(gdi::MakeQFont("Times New Roman", -14)).family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(gdi::MakeQFont("新細明體", -14)).family(), "AR PL UMing TW");
    EXPECT_FALSE(QFontInfo(gdi::MakeQFont("System", -14)).family().isEmpty());
}
