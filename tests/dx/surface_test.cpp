// Surfaces: image and GL sides in step, colour fill, DCs, attach, loss and restore.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/dx/ddraw.h"
#include "platform/dx/surface_gl.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/gdi.h"

namespace {

struct Surfaces : ::testing::Test {
    void SetUp() override {
        dx::ResetDisplay();
        ASSERT_EQ(dx::DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    }
    void TearDown() override {
        if (dd)
            dd->Release();
        dx::ResetDisplay();
    }
    dx::Surface* Target(int w, int h, DWORD memory = DDSCAPS_SYSTEMMEMORY) {
        DDSURFACEDESC d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = w;
        d.dwHeight = h;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | memory;
        dx::Surface* s = nullptr;
        EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DD_OK);
        return s;
    }
    static HRESULT Fill(dx::Surface* s, DWORD colour, RECT* r = nullptr) {
        DDBLTFX fx;
        fx.dwFillColor = colour;
        return s->Blt(r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    }
    dx::DirectDraw* dd = nullptr;
};

TEST_F(Surfaces, ColourFillReachesTheImage) {
    dx::Surface* s = Target(64, 32);
    ASSERT_TRUE(s);
    ASSERT_EQ(Fill(s, 0x00FF8000), DD_OK);
    RECT r{10, 5, 20, 15};
    ASSERT_EQ(Fill(s, 0x000000FF, &r), DD_OK);
    QImage* image = dx::SurfaceImage(s);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0), qRgb(255, 128, 0));
    EXPECT_EQ(image->pixel(10, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image->pixel(19, 14), qRgb(0, 0, 255));
    EXPECT_EQ(image->pixel(20, 14), qRgb(255, 128, 0));
    s->Release();
}

TEST_F(Surfaces, RowZeroIsTheTop) {
    dx::Surface* s = Target(16, 16);
    RECT top{0, 0, 16, 1};
    Fill(s, 0x00FFFFFF, &top);
    QImage* image = dx::SurfaceImage(s);
    EXPECT_EQ(image->pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image->pixel(3, 15), qRgb(0, 0, 0));
    s->Release();
}

COLORREF ColourOfFill(DWORD fill) {
    return RGB(fill >> 16 & 0xFF, fill >> 8 & 0xFF, fill & 0xFF);
}

// A 64 x 32 picture that GL drew last: red, with a blue block over (10, 5)-(20, 15) and a
// white top-left pixel.
dx::Surface* DrawnByGL(Surfaces& t) {
    dx::Surface* s = t.Target(64, 32);
    EXPECT_EQ(Surfaces::Fill(s, 0x00FF0000), DD_OK);
    RECT block{10, 5, 20, 15}, corner{0, 0, 1, 1};
    EXPECT_EQ(Surfaces::Fill(s, 0x000000FF, &block), DD_OK);
    EXPECT_EQ(Surfaces::Fill(s, 0x00FFFFFF, &corner), DD_OK);
    return s;
}

// The source pixel that (x, y) of the destination should show after a copy of the
// destination area (dx, dy, w, h) from (sx, sy), or -1 for a pixel left alone.
long Expected(int x, int y, int dx, int dy, int w, int h, int sx, int sy) {
    if (x < dx || y < dy || x >= dx + w || y >= dy + h)
        return -1;
    const int u = x - dx + sx, v = y - dy + sy;
    if (u < 0 || v < 0 || u >= 64 || v >= 32)
        return -1;
    if (u == 0 && v == 0)
        return qRgb(255, 255, 255);
    return u >= 10 && u < 20 && v >= 5 && v < 15 ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
}

// Presenting copies a surface that GL drew last through its DC into a window's image: the
// GL picture goes straight there, rows at the destination's own stride, clipped to both,
// and the surface's own image is never made.
TEST_F(Surfaces, ACopyFromTheDCOfAGLPictureReadsItStraightIntoTheDestination) {
    struct Case {
        const char* name;
        int dx, dy, w, h, sx, sy;
    } cases[] = {
        {"whole surface into a wider window", 0, 0, 100, 50, 0, 0},
        {"part of it at an offset", 30, 10, 40, 30, 5, 3},
        {"from beyond the surface's corner", 7, 4, 90, 40, -3, -2},
        {"into beyond the window's corner", -6, -3, 64, 32, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dx::Surface* s = DrawnByGL(*this);
        ASSERT_TRUE(s);
        auto window = gdi::DC::CreateMemory(100, 50);
        QImage& shown = *gdi::TargetImage(window.get());
        shown.fill(qRgb(0, 255, 0));
        HDC dc = nullptr;
        ASSERT_EQ(s->GetDC(&dc), DD_OK);
        ASSERT_TRUE(BitBlt(window.get(), c.dx, c.dy, c.w, c.h, dc, c.sx, c.sy, SRCCOPY));
        EXPECT_TRUE(s->Impl().image.isNull());
        EXPECT_TRUE(window->Changed());
        int wrong = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) {
                const long want = Expected(x, y, c.dx, c.dy, c.w, c.h, c.sx, c.sy);
                const QRgb is = shown.pixel(x, y);
                if (is != (want < 0 ? qRgb(0, 255, 0) : static_cast<QRgb>(want)) && wrong++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << is;
            }
        EXPECT_EQ(wrong, 0);
        // The DC still reads the picture when it is asked for a pixel.
        EXPECT_EQ(GetPixel(dc, 12, 6), RGB(0, 0, 255));
        EXPECT_FALSE(s->Impl().image.isNull());
        s->ReleaseDC(dc);
        s->Release();
    }
}

// What the program draws on the surface's DC after GL is in the copy, and stays on the
// surface when GL draws over part of it afterwards.
TEST_F(Surfaces, DrawingOnTheDCIsInTheCopyAndInTheNextGLPicture) {
    dx::Surface* s = DrawnByGL(*this);
    ASSERT_TRUE(s);
    auto window = gdi::DC::CreateMemory(64, 32);
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    SetPixel(dc, 40, 20, RGB(1, 2, 3));
    ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCCOPY));
    s->ReleaseDC(dc);
    EXPECT_EQ(GetPixel(window.get(), 40, 20), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(window.get(), 12, 6), RGB(0, 0, 255));

    RECT over{30, 0, 35, 32};
    ASSERT_EQ(Fill(s, 0x0000FF00, &over), DD_OK);
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCCOPY));
    s->ReleaseDC(dc);
    EXPECT_EQ(GetPixel(window.get(), 40, 20), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(window.get(), 32, 20), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(window.get(), 0, 0), RGB(255, 255, 255));
    s->Release();
}

// What a DC writes over a GL picture without reading it (fills, pixels, solid lines) is
// kept aside and written over the picture wherever it goes: presenting reads GL back into
// the window and writes it there, the surface's own image never made. Whatever comes next,
// the picture is the one that drawing on the read-back image would have made.
TEST_F(Surfaces, RunsWrittenWithoutReadingAreThePictureWhereverItGoes) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    auto write = [&](HDC dc) {
        RECT square{30, 10, 34, 14};
        FillRect(dc, &square, brush);
        SetPixel(dc, 50, 25, RGB(1, 2, 3));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 2, 30, nullptr);
        LineTo(dc, 60, 3);
        MoveToEx(dc, -5, 20, nullptr);  // in part beyond the picture
        LineTo(dc, 70, 22);
        SelectObject(dc, old);
    };
    RECT over{32, 0, 40, 32};
    // Through the surface's DC, read or copied from.
    auto throughDC = [](dx::Surface* s, const std::function<void(HDC)>& use) {
        HDC dc = nullptr;
        ASSERT_EQ(s->GetDC(&dc), DD_OK);
        use(dc);
        s->ReleaseDC(dc);
    };
    struct Case {
        const char* name;
        // What happens after the writing, to both pictures; then each goes whole into a
        // window.
        std::function<void(dx::Surface*)> next;
        bool oneReadback = false;  // into the window, none into the surface's image
    } cases[] = {
        {"presented at once", [](dx::Surface*) {}, true},
        {"presented in part first, at an offset",
         [&](dx::Surface* s) {
             throughDC(s, [](HDC dc) {
                 auto window = gdi::DC::CreateMemory(100, 50);
                 ASSERT_TRUE(BitBlt(window.get(), 30, 10, 40, 30, dc, 5, 3, SRCCOPY));
                 for (int y = 0; y < 29; ++y)
                     for (int x = 0; x < 40; ++x)
                         ASSERT_EQ(GetPixel(window.get(), 30 + x, 10 + y),
                                   GetPixel(dc, 5 + x, 3 + y));
             });
         }},
        {"read through the DC",
         [&](dx::Surface* s) { throughDC(s, [](HDC dc) { GetPixel(dc, 0, 0); }); }},
        {"GL drawing next, without a clear", [](dx::Surface* s) { dx::BindForDrawing(s); }},
        {"a fill over part of it", [&](dx::Surface* s) { Fill(s, 0x00123456, &over); }},
        {"a fill over all of it", [](dx::Surface* s) { Fill(s, 0x00654321); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same writing on a picture that the DC read first, so it drew on the image.
        dx::Surface* reference = DrawnByGL(*this);
        throughDC(reference, [&](HDC dc) {
            GetPixel(dc, 0, 0);
            write(dc);
        });
        dx::Surface* s = DrawnByGL(*this);
        throughDC(s, write);
        EXPECT_TRUE(s->Impl().image.isNull()) << "nothing read back yet";
        c.next(s);
        c.next(reference);
        HDC dc = nullptr;
        auto window = gdi::DC::CreateMemory(64, 32);
        ASSERT_EQ(s->GetDC(&dc), DD_OK);
        ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCCOPY));
        s->ReleaseDC(dc);
        EXPECT_EQ(s->Impl().image.isNull(), c.oneReadback);
        const QImage want = *dx::SurfaceImage(reference);
        const QImage& is = *gdi::TargetImage(window.get());
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (is.pixel(x, y) != want.pixel(x, y) && wrong++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << is.pixel(x, y)
                                  << " for " << want.pixel(x, y);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(*dx::SurfaceImage(s), want) << "and in the surface's image";
        s->Release();
        reference->Release();
    }
    DeleteObject(pen);
    DeleteObject(brush);
}

// An overlay written again and again over a GL picture that stays (no GL drawing, no
// whole fill between) does not pile up runs without end: each present is what the DC
// drew, and what is kept aside stays within the size of the picture.
TEST_F(Surfaces, RunsWrittenOverAPictureThatStaysDoNotPileUp) {
    dx::Surface* s = DrawnByGL(*this);
    dx::Surface* reference = DrawnByGL(*this);
    auto window = gdi::DC::CreateMemory(64, 32);
    std::size_t most = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // A clock's figure and a marker that moves: every frame writes a few runs.
        const COLORREF ink = RGB(frame % 256, 40, 200 - frame % 100);
        for (dx::Surface* target : {s, reference}) {
            HDC dc = nullptr;
            ASSERT_EQ(target->GetDC(&dc), DD_OK);
            if (target == reference)
                GetPixel(dc, 0, 0);  // drawn on the image, as before
            HBRUSH brush = CreateSolidBrush(ink);
            RECT figure{40, 20, 60, 28};
            FillRect(dc, &figure, brush);
            DeleteObject(brush);
            SetPixel(dc, frame % 64, (frame / 64) % 32, ink);
            target->ReleaseDC(dc);
        }
        most = std::max(most, s->Impl().spans.Count());
        HDC dc = nullptr;
        ASSERT_EQ(s->GetDC(&dc), DD_OK);
        ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCCOPY));
        s->ReleaseDC(dc);
    }
    EXPECT_LE(most * sizeof(gdi::OpaqueSpans::Span), 64u * 32u * 4u) << "runs kept aside";
    EXPECT_EQ(*gdi::TargetImage(window.get()), *dx::SurfaceImage(reference));
    s->Release();
    reference->Release();
}

// Presenting a picture that a DC drew on copies no pixels: the window is handed a share of
// the surface's image, and frame after frame the surface reads GL back into the buffer the
// window let go of, so two buffers take turns. Still each side keeps its own picture: what
// is drawn on the window is not on the surface, a frame being made is not in the window
// until it is presented, and a frame that GL alone drew goes straight into the window.
TEST_F(Surfaces, PresentingAPictureADCDrewOnLendsItAndEachSideKeepsItsOwn) {
    dx::Surface* s = Target(64, 32);
    ASSERT_TRUE(s);
    auto window = gdi::DC::CreateMemory(64, 32);
    const QImage& shown = *gdi::TargetImage(window.get());
    const DWORD gl[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00, 0x0000FFFF};
    std::set<const uchar*> buffers;
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(Fill(s, gl[frame]), DD_OK);
        HDC dc = nullptr;
        ASSERT_EQ(s->GetDC(&dc), DD_OK);
        // The DC reads the picture, so it draws on the surface's image from then on.
        EXPECT_EQ(GetPixel(dc, 12, 6), ColourOfFill(gl[frame]));
        SetPixel(dc, 40, 20, RGB(frame, 2, 3));
        if (frame > 0) {
            EXPECT_EQ(shown.pixel(40, 20), qRgb(frame - 1, 2, 3)) << "the last frame stays shown";
        }
        ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCCOPY));
        EXPECT_TRUE(window->Changed());
        window->ClearChanged();
        EXPECT_EQ(shown.pixel(40, 20), qRgb(frame, 2, 3));
        EXPECT_EQ(shown.pixel(12, 6), 0xFF000000u | gl[frame]);
        EXPECT_EQ(shown.constBits(), s->Impl().image.constBits()) << "shared, not copied";
        buffers.insert(shown.constBits());
        s->ReleaseDC(dc);
    }
    EXPECT_EQ(buffers.size(), 2u) << "two buffers take turns";

    // Drawn on the window after the present: the surface's picture has none of it.
    SetPixel(window.get(), 1, 1, RGB(7, 7, 7));
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 255));
    EXPECT_EQ(GetPixel(dc, 40, 20), RGB(4, 2, 3));
    s->ReleaseDC(dc);
    EXPECT_EQ(GetPixel(window.get(), 1, 1), RGB(7, 7, 7));

    // A frame of GL alone, presented: the GL picture is in the window, and the surface's
    // old image neither shows through nor is overwritten by the window's next drawing.
    ASSERT_EQ(Fill(s, 0x00808080), DD_OK);
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(shown.pixel(40, 20), qRgb(128, 128, 128));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(128, 128, 128));
    SetPixel(window.get(), 2, 2, RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dc, 40, 20), RGB(128, 128, 128));
    s->ReleaseDC(dc);
    s->Release();
}

// The other operations still see the surface's picture through its DC.
// A target nothing has drawn on since it was made or restored is opaque black wherever
// it is read, through its image or copied from its DC, and a fill over part of it leaves
// the rest so; a restored one shows nothing of what GL drew before it was lost.
TEST_F(Surfaces, ANewOrRestoredTargetIsOpaqueBlackWhereNothingDrewSince) {
    struct Case {
        const char* name;
        bool restored, partFilled, throughDC;
    } cases[] = {
        {"new, read through its image", false, false, false},
        {"new, copied from its DC", false, false, true},
        {"new, part filled, copied from its DC", false, true, true},
        {"restored, read through its image", true, false, false},
        {"restored, copied from its DC", true, false, true},
        {"restored, part filled, read through its image", true, true, false},
    };
    const RECT block{10, 5, 20, 15};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dx::Surface* s = c.restored ? DrawnByGL(*this) : Target(64, 32);
        ASSERT_TRUE(s);
        if (c.restored) {
            dx::LoseSurface(s);
            ASSERT_EQ(s->Restore(), DD_OK);
        }
        if (c.partFilled) {
            RECT r = block;
            ASSERT_EQ(Fill(s, 0x000000FF, &r), DD_OK);
        }
        auto window = gdi::DC::CreateMemory(64, 32);
        const QImage* read = nullptr;
        if (c.throughDC) {
            gdi::TargetImage(window.get())->fill(qRgb(0, 255, 0));
            HDC dc = nullptr;
            ASSERT_EQ(s->GetDC(&dc), DD_OK);
            ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCCOPY));
            s->ReleaseDC(dc);
            read = gdi::TargetImage(window.get());
        } else {
            read = dx::SurfaceImage(s);
        }
        ASSERT_TRUE(read);
        int wrong = 0;
        for (int y = 0; y < 32; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(read->constScanLine(y));
            for (int x = 0; x < 64; ++x) {
                const bool inBlock =
                    c.partFilled && x >= block.left && x < block.right && y >= block.top &&
                    y < block.bottom;
                wrong += row[x] != (inBlock ? 0xFF0000FFu : 0xFF000000u);
            }
        }
        EXPECT_EQ(wrong, 0);
        s->Release();
    }
}

TEST_F(Surfaces, OtherOperationsOnTheDCSeeTheGLPicture) {
    dx::Surface* s = DrawnByGL(*this);
    ASSERT_TRUE(s);
    auto window = gdi::DC::CreateMemory(64, 32);
    SetPixel(window.get(), 12, 6, RGB(0, 0, 255));
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 32);
    // An exclusive or with the picture: blue over blue gives black.
    ASSERT_TRUE(BitBlt(window.get(), 0, 0, 64, 32, dc, 0, 0, SRCINVERT));
    EXPECT_EQ(GetPixel(window.get(), 12, 6), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(window.get(), 2, 2), RGB(255, 0, 0));
    // And the DC as destination draws over the GL picture, not over a blank image.
    RECT r{2, 2, 4, 4};
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(dc, 12, 6), RGB(0, 0, 255));
    s->ReleaseDC(dc);
    s->Release();
}

}  // namespace
