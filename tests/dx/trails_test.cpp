// Without a clear the previous frame, its depth and the text drawn through a DC stay.
#include <QGuiApplication>
#include <cstdlib>

#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"
#include "tests/dx/im_fixture.h"

namespace {

using dxtest::Square;

class Trails : public dxtest::ImFixture {
  protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ASSERT_TRUE(gdi::EnsureApplication());
    }
    void Frame(bool clear, float x, float z, D3DCOLORVALUE colour) {
        if (clear)
            Clear();
        UseMaterial(colour);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        D3DVERTEX sq[4];
        Square(sq, x, 0, z, 0.25f);
        Strip(sq, 4);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }
    void Text(const char* text, int x, int y) {
        HDC dc = nullptr;
        ASSERT_EQ(back->GetDC(&dc), DD_OK);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
        ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
    }
    int WhiteIn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += qRed(Image().pixel(x, y)) > 200 && qBlue(Image().pixel(x, y)) > 200;
        return n;
    }
};

TEST_F(Trails, PreviousFrameDepthAndTextStay) {
    Frame(true, -0.3f, 0.3f, {1, 0, 0, 1});  // near, red, left
    Text("ABC", 2, 2);
    const int text = WhiteIn(0, 0, 30, 16);
    ASSERT_GT(text, 5);
    // The next frame without clearing: a farther green square overlapping the red one.
    Frame(false, 0.1f, 0.7f, {0, 1, 0, 1});
    EXPECT_EQ(At(-0.3f, 0), qRgb(255, 0, 0)) << "the old frame stays";
    EXPECT_EQ(At(-0.1f, 0), qRgb(255, 0, 0)) << "its depth hides the farther square";
    EXPECT_EQ(At(0.3f, 0), qRgb(0, 255, 0)) << "the new square shows where nothing was nearer";
    EXPECT_EQ(WhiteIn(0, 0, 30, 16), text) << "the DC's text is kept under GL drawing";
    // For a look by eye: TESSARY_SHOTS=<folder>.
    SaveImage("dx_trails.png", 4);
    // A clear takes everything away.
    Frame(true, 0.6f, 0.5f, {0, 0, 1, 1});
    EXPECT_EQ(At(-0.3f, 0), qRgb(0, 0, 0));
    EXPECT_EQ(WhiteIn(0, 0, 30, 16), 0);
}

// What a DC writes between two draws of one scene lies over the first and under the
// second, whether it reads the picture or only writes over it.
TEST_F(Trails, DCDrawingBetweenTwoDrawsOfASceneLiesBetweenThem) {
    struct Case {
        const char* name;
        bool readsFirst;
    } cases[] = {{"writing only", false}, {"reading first", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        D3DVERTEX sq[4];
        UseMaterial({1, 0, 0, 1});
        Square(sq, -0.2f, 0, 0.5f, 0.3f);  // red, left
        Strip(sq, 4);
        HDC dc = nullptr;
        ASSERT_EQ(back->GetDC(&dc), DD_OK);
        if (c.readsFirst)
            GetPixel(dc, 0, 0);
        HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
        RECT all{0, 0, 80, 60};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
        UseMaterial({0, 0, 1, 1});
        Square(sq, 0.3f, 0, 0.5f, 0.3f);  // blue, right
        Strip(sq, 4);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        int red = 0, green = 0, blue = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const QRgb p = Image().pixel(x, y);
                red += p == qRgb(255, 0, 0), green += p == qRgb(0, 255, 0);
                blue += p == qRgb(0, 0, 255);
            }
        EXPECT_EQ(red, 0) << "the fill lies over the first draw";
        EXPECT_GT(blue, 100) << "the second draw lies over the fill";
        EXPECT_EQ(green + blue, 80 * 60);
    }
}

TEST_F(Trails, OneDCAtATimeAndNoDrawingWhileItIsOut) {
    HDC dc = nullptr, second = nullptr;
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    EXPECT_EQ(back->GetDC(&second), DDERR_DCALREADYCREATED);
    D3DVERTEX sq[4];
    Square(sq, 0, 0, 0.5f, 0.2f);
    UseMaterial({1, 1, 1, 1});
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, sq, 4, 0),
              DDERR_SURFACEBUSY);
    device->EndScene();
    EXPECT_EQ(back->ReleaseDC(second), DDERR_NODC);
    SetTextColor(dc, RGB(250, 150, 100));
    EXPECT_EQ(back->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(back->ReleaseDC(dc), DDERR_NODC) << "released already";
    // The next caller gets a DC as new, whatever the last one set.
    ASSERT_EQ(back->GetDC(&second), DD_OK);
    EXPECT_EQ(GetTextColor(second), RGB(0, 0, 0));
    EXPECT_EQ(back->ReleaseDC(second), DD_OK);
}

}  // namespace
