#pragma once
// Shared by the gdi tests: a memory DC on a known background and pixel queries on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"

namespace gditest {

inline constexpr COLORREF kBackground = RGB(10, 20, 30);

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right/bottom exclusive
    bool Empty() const { return right < 0; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class GdiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        dc_ = gdi::DC::CreateMemory(400, 200);
        Clear(kBackground);
    }
    HDC dc() { return dc_.get(); }

    void Clear(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, dc_->Width(), dc_->Height()};
        FillRect(dc(), &all, brush);
        DeleteObject(brush);
        dc_->ClearChanged();
    }

    // The smallest box holding every pixel for which test is true.
    Box Where(const std::function<bool(COLORREF)>& test, HDC on = nullptr) {
        HDC d = on ? on : dc();
        Box box;
        for (int y = 0; y < d->Height(); ++y)
            for (int x = 0; x < d->Width(); ++x)
                if (test(GetPixel(d, x, y))) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    int Count(COLORREF color, RECT r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += GetPixel(dc(), x, y) == color;
        return n;
    }

    std::unique_ptr<gdi::DC> dc_;
};

}  // namespace gditest
