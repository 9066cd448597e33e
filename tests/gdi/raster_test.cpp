// Fills, lines, rectangles, inverting outlines and block transfers, pixel by pixel.
#include <QImage>
#include <random>

#include "gdi_fixture.h"
#include "platform/gdi/dc_qt.h"

using namespace gditest;

namespace {

// Every pixel a different, irregular colour: an inversion or a shift cannot hide.
void Noise(HDC dc, unsigned seed) {
    std::mt19937 random(seed);
    QImage& image = *gdi::TargetImage(dc);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFF));
}

COLORREF Inverted(COLORREF c) {
    return ~c & 0xFFFFFF;
}

}  // namespace

TEST_F(GdiTest, FillRectCoversExactlyItsRectangle) {
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 0));
    RECT r{36, 46, 40, 50};  // a 4 x 4 label marker
    EXPECT_TRUE(FillRect(dc(), &r, brush));
    Box filled = Where([](COLORREF c) { return c == RGB(200, 100, 0); });
    EXPECT_EQ(filled.left, 36);
    EXPECT_EQ(filled.top, 46);
    EXPECT_EQ(filled.right, 40);
    EXPECT_EQ(filled.bottom, 50);
    EXPECT_EQ(Count(RGB(200, 100, 0), r), 16);

    // Partly outside the image: clipped, no harm.
    RECT edge{-5, -5, 3, 2};
    FillRect(dc(), &edge, brush);
    EXPECT_EQ(Count(RGB(200, 100, 0), RECT{0, 0, 3, 2}), 6);
    RECT hollow{100, 100, 150, 150};
    FillRect(dc(), &hollow, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(Count(kBackground, hollow), 2500);
    DeleteObject(brush);
}

TEST_F(GdiTest, LineToDrawsUpToButNotIncludingTheEnd) {
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc(), red);
    MoveToEx(dc(), 5, 5, nullptr);
    LineTo(dc(), 15, 5);
    EXPECT_EQ(Count(RGB(255, 0, 0), RECT{5, 5, 15, 6}), 10);
    EXPECT_EQ(GetPixel(dc(), 15, 5), kBackground);
    EXPECT_EQ(GetPixel(dc(), 4, 5), kBackground);

    // The position moved along: the next segment continues from (15, 5).
    POINT previous{};
    LineTo(dc(), 15, 25);
    MoveToEx(dc(), 100, 100, &previous);
    EXPECT_EQ(previous.x, 15);
    EXPECT_EQ(previous.y, 25);
    EXPECT_EQ(Count(RGB(255, 0, 0), RECT{15, 5, 16, 25}), 20);

    // A diagonal touches one pixel per step, in a straight band.
    Clear(kBackground);
    MoveToEx(dc(), 50, 50, nullptr);
    LineTo(dc(), 80, 60);
    EXPECT_EQ(Count(RGB(255, 0, 0), RECT{0, 0, 400, 200}), 30);
    for (int x = 50; x < 80; ++x) {
        int expectedY = 50 + (x - 50) * 10 / 30;
        int hits = 0;
        for (int y = expectedY - 1; y <= expectedY + 1; ++y)
            hits += GetPixel(dc(), x, y) == RGB(255, 0, 0);
        EXPECT_EQ(hits, 1) << "column " << x;
    }

    // Far outside the image: clipped.
    MoveToEx(dc(), -1000, -1000, nullptr);
    EXPECT_TRUE(LineTo(dc(), 5000, 5000));
    EXPECT_EQ(GetPixel(dc(), 10, 10), RGB(255, 0, 0));
    SelectObject(dc(), old);
    DeleteObject(red);
}

TEST_F(GdiTest, DottedPensLeaveGapsThatOpaqueModeFills) {
    HPEN dots = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    SelectObject(dc(), dots);
    SetBkMode(dc(), TRANSPARENT);
    MoveToEx(dc(), 0, 10, nullptr);
    LineTo(dc(), 120, 10);
    int on = Count(RGB(255, 255, 255), RECT{0, 10, 120, 11});
    EXPECT_GT(on, 30);
    EXPECT_LT(on, 90);
    EXPECT_EQ(Count(kBackground, RECT{0, 10, 120, 11}), 120 - on);

    SetBkMode(dc(), OPAQUE);
    SetBkColor(dc(), RGB(0, 0, 255));
    MoveToEx(dc(), 0, 20, nullptr);
    LineTo(dc(), 120, 20);
    EXPECT_EQ(Count(RGB(255, 255, 255), RECT{0, 20, 120, 21}), on);
    EXPECT_EQ(Count(RGB(0, 0, 255), RECT{0, 20, 120, 21}), 120 - on);
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    DeleteObject(dots);
}

TEST_F(GdiTest, RectangleOutlinesAndFillsWithTheSelectedObjects) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc(), pen);
    SelectObject(dc(), brush);
    Rectangle(dc(), 10, 10, 20, 16);
    EXPECT_EQ(Count(RGB(255, 0, 0), RECT{0, 0, 400, 200}), 2 * 10 + 2 * 4);
    EXPECT_EQ(Count(RGB(0, 255, 0), RECT{0, 0, 400, 200}), 8 * 4);
    EXPECT_EQ(GetPixel(dc(), 19, 15), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 20, 16), kBackground);

    // A null brush leaves the inside alone.
    Clear(kBackground);
    SelectObject(dc(), GetStockObject(NULL_BRUSH));
    Rectangle(dc(), 10, 10, 20, 16);
    EXPECT_EQ(Count(kBackground, RECT{11, 11, 19, 15}), 8 * 4);
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    SelectObject(dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(GdiTest, InvertingOutlineDrawnTwiceRestoresEveryPixel) {
    Noise(dc(), 7);
    QImage original = gdi::TargetImage(dc())->copy();
    SetROP2(dc(), R2_NOT);
    SelectObject(dc(), GetStockObject(NULL_BRUSH));

    Rectangle(dc(), 30, 20, 90, 70);
    const QImage& now = *gdi::TargetImage(dc());
    auto orig = [&](int x, int y) { return original.pixel(x, y) & 0xFFFFFF; };
    auto cur = [&](int x, int y) { return now.pixel(x, y) & 0xFFFFFF; };
    for (int x = 30; x < 90; ++x) {
        EXPECT_EQ(cur(x, 20), ~orig(x, 20) & 0xFFFFFF) << x;
        EXPECT_EQ(cur(x, 69), ~orig(x, 69) & 0xFFFFFF) << x;
    }
    for (int y = 20; y < 70; ++y) {
        EXPECT_EQ(cur(30, y), ~orig(30, y) & 0xFFFFFF) << y;
        EXPECT_EQ(cur(89, y), ~orig(89, y) & 0xFFFFFF) << y;
    }
    EXPECT_EQ(cur(50, 40), orig(50, 40)) << "the inside is not touched";
    EXPECT_EQ(cur(90, 70), orig(90, 70));

    // Drawn again, given the other way round (a drag to the upper left): all restored.
    Rectangle(dc(), 90, 70, 30, 20);
    EXPECT_EQ(*gdi::TargetImage(dc()), original);
}

TEST_F(GdiTest, RubberBandFollowsTheMouseWithoutLeavingTraces) {
    Noise(dc(), 11);
    QImage original = gdi::TargetImage(dc())->copy();
    SelectObject(dc(), GetStockObject(NULL_BRUSH));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(dc(), white);
    // XOR with a white pen inverts just like R2_NOT.
    SetROP2(dc(), R2_XORPEN);
    int x0 = 100, y0 = 50, x1 = x0, y1 = y0;
    const POINT moves[] = {{101, 51}, {140, 90}, {60, 30}, {60, 30}, {100, 52}, {250, 180}};
    for (POINT p : moves) {
        Rectangle(dc(), x0, y0, x1, y1);  // erase the old band
        x1 = p.x;
        y1 = p.y;
        Rectangle(dc(), x0, y0, x1, y1);  // draw the new one
    }
    // Only the last band is on the picture.
    auto reference = gdi::MakeDC(&original);
    SetROP2(reference.get(), R2_NOT);
    SelectObject(reference.get(), GetStockObject(NULL_BRUSH));
    Rectangle(reference.get(), x0, y0, x1, y1);
    EXPECT_EQ(*gdi::TargetImage(dc()), original);
    Rectangle(dc(), x0, y0, x1, y1);
    Rectangle(reference.get(), x0, y0, x1, y1);
    EXPECT_EQ(*gdi::TargetImage(dc()), original);
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    DeleteObject(white);
}

TEST_F(GdiTest, FocusRectAndDstInvertUndoThemselves) {
    Noise(dc(), 3);
    QImage original = gdi::TargetImage(dc())->copy();
    RECT r{5, 5, 77, 33};
    DrawFocusRect(dc(), &r);
    EXPECT_NE(*gdi::TargetImage(dc()), original);
    DrawFocusRect(dc(), &r);
    EXPECT_EQ(*gdi::TargetImage(dc()), original);

    PatBlt(dc(), 10, 10, 50, 20, DSTINVERT);
    QRgb before = original.pixel(10, 10);
    EXPECT_EQ(GetPixel(dc(), 10, 10), Inverted(RGB(qRed(before), qGreen(before), qBlue(before))));
    EXPECT_EQ(GetPixel(dc(), 60, 30),
              RGB(qRed(original.pixel(60, 30)), qGreen(original.pixel(60, 30)),
                  qBlue(original.pixel(60, 30))));
    PatBlt(dc(), 10, 10, 50, 20, DSTINVERT);
    EXPECT_EQ(*gdi::TargetImage(dc()), original);
}

TEST_F(GdiTest, BitBltCopiesTheBlockAndClipsAtTheEdges) {
    auto source = gdi::DC::CreateMemory(64, 48);
    Noise(source.get(), 5);
    ASSERT_TRUE(BitBlt(dc(), 100, 60, 64, 48, source.get(), 0, 0, SRCCOPY));
    for (int y = 0; y < 48; y += 7)
        for (int x = 0; x < 64; x += 5)
            ASSERT_EQ(GetPixel(dc(), 100 + x, 60 + y), GetPixel(source.get(), x, y));
    EXPECT_EQ(GetPixel(dc(), 99, 60), kBackground);
    EXPECT_EQ(GetPixel(dc(), 164, 108), kBackground);

    // Part of the source, to a place that sticks out of the target on the left and top.
    Clear(kBackground);
    ASSERT_TRUE(BitBlt(dc(), -10, -5, 40, 30, source.get(), 8, 4, SRCCOPY));
    EXPECT_EQ(GetPixel(dc(), 0, 0), GetPixel(source.get(), 18, 9));
    EXPECT_EQ(GetPixel(dc(), 29, 24), GetPixel(source.get(), 47, 33));
    EXPECT_EQ(GetPixel(dc(), 30, 0), kBackground);
    EXPECT_EQ(GetPixel(dc(), 0, 25), kBackground);

    // A block larger than the source copies only what the source has.
    Clear(kBackground);
    BitBlt(dc(), 0, 0, 400, 200, source.get(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dc(), 63, 47), GetPixel(source.get(), 63, 47));
    EXPECT_EQ(GetPixel(dc(), 64, 47), kBackground);
    EXPECT_EQ(dc_->ChangedRect().right, 64);
}

TEST_F(GdiTest, BitBltWithinOneImageHandlesOverlap) {
    Noise(dc(), 9);
    QImage original = gdi::TargetImage(dc())->copy();
    ASSERT_TRUE(BitBlt(dc(), 10, 10, 100, 50, dc(), 0, 0, SRCCOPY));
    for (int y = 0; y < 50; y += 3)
        for (int x = 0; x < 100; x += 3)
            ASSERT_EQ(gdi::TargetImage(dc())->pixel(10 + x, 10 + y), original.pixel(x, y));
}

TEST_F(GdiTest, BitBltIntoAnImageOwnedElsewhereMarksItChanged) {
    // The presentation step: a surface's image copied into a window's backing image.
    QImage window(320, 240, QImage::Format_RGB32);
    window.fill(Qt::gray);
    auto windowDC = gdi::MakeDC(&window);
    RECT changed{};
    int calls = 0;
    windowDC->SetChangedCallback([&](const RECT& r) {
        changed = r;
        ++calls;
    });
    QImage surface(320, 240, QImage::Format_ARGB32_Premultiplied);
    surface.fill(qRgba(0, 0, 255, 255));
    auto surfaceDC = gdi::MakeDC(&surface);
    ASSERT_TRUE(BitBlt(windowDC.get(), 0, 0, 320, 240, surfaceDC.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(window.pixel(160, 120), qRgb(0, 0, 255));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(changed.right, 320);
    EXPECT_EQ(changed.bottom, 240);
    EXPECT_TRUE(windowDC->Changed());
    windowDC->ClearChanged();
    EXPECT_FALSE(windowDC->Changed());

    // The owner may replace its image (a resize); the DC draws on the new one.
    window = QImage(100, 50, QImage::Format_RGB32);
    window.fill(Qt::black);
    EXPECT_EQ(windowDC->Width(), 100);
    BitBlt(windowDC.get(), 0, 0, 320, 240, surfaceDC.get(), 0, 0, SRCCOPY);
    EXPECT_EQ(window.pixel(99, 49), qRgb(0, 0, 255));
    EXPECT_EQ(changed.right, 100);
}

TEST_F(GdiTest, ObjectsAreSwappedAndDeletedSafely) {
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ old = SelectObject(dc(), green);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    // Deleting a selected brush waits until it is deselected: drawing still works.
    EXPECT_TRUE(DeleteObject(green));
    Rectangle(dc(), 0, 0, 10, 10);
    EXPECT_EQ(GetPixel(dc(), 5, 5), RGB(0, 255, 0));
    EXPECT_EQ(SelectObject(dc(), old), green);
    EXPECT_FALSE(DeleteObject(green)) << "already gone";
    EXPECT_EQ(SelectObject(dc(), green), nullptr) << "a dead handle is refused";

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))->Color(), RGB(0, 0, 0));
    EXPECT_EQ(GetStockObject(999), nullptr);
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);

    // A brush selected into a DC that goes away is freed by its later DeleteObject.
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    {
        auto other = gdi::DC::CreateMemory(4, 4);
        SelectObject(other.get(), blue);
    }
    EXPECT_TRUE(DeleteObject(blue));
}

TEST_F(GdiTest, AttributesReturnTheirPreviousValues) {
    EXPECT_EQ(SetTextColor(dc(), RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc(), RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc(), RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetROP2(dc(), R2_NOT), R2_COPYPEN);
    EXPECT_EQ(GetROP2(dc()), R2_NOT);
    EXPECT_EQ(GetDeviceCaps(dc(), BITSPIXEL), 32);
    dc_->SetBitsPerPixel(24);
    EXPECT_EQ(GetDeviceCaps(dc(), BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(dc(), HORZRES), 400);
    // Calls on no DC fail instead of crashing.
    EXPECT_FALSE(TextOut(nullptr, 0, 0, "x", 1));
    EXPECT_FALSE(LineTo(nullptr, 1, 1));
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc(), 400, 0), CLR_INVALID);
}

TEST_F(GdiTest, StockBrushesOfAColourAreSharedAndSurviveDeletion) {
    HBRUSH face = gdi::StockBrush(RGB(240, 240, 240));
    EXPECT_EQ(gdi::StockBrush(RGB(240, 240, 240)), face);
    EXPECT_NE(gdi::StockBrush(RGB(255, 255, 255)), face);
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_NE(SelectObject(dc(), face), nullptr);
    Rectangle(dc(), 0, 0, 4, 4);
    EXPECT_EQ(GetPixel(dc(), 1, 1), RGB(240, 240, 240));
}
