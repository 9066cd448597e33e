// A frame of the immediate-mode path allocates nothing once it has run once: clear,
// scene, strips, indexed strips, Begin/End batches and the readback.
#include <atomic>
#include <cstdlib>
#include <new>

#include <QtGlobal>

#include "platform/gdi/application.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/gdi.h"
#include "tests/dx/im_fixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Not inlined, so a debugger can stop at an allocation that should not happen.
[[gnu::noinline]] void Counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        Counted();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using dxtest::Square;

class Allocation : public dxtest::ImFixture {
  protected:
    // readBack: the picture is read back into the surface's own image at the end.
    void Frame(bool readBack = true) {
        Clear();
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        Strip(sq, 4);
        ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, sq, 4, order, 4, 0),
                  D3D_OK);
        ASSERT_EQ(device->BeginIndexed(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, sq, 4, 0), D3D_OK);
        for (WORD i : order) device->Index(i);
        ASSERT_EQ(device->End(0), D3D_OK);
        ASSERT_EQ(device->Begin(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, 0), D3D_OK);
        for (const D3DVERTEX& v : sq) device->Vertex(&v);
        ASSERT_EQ(device->End(0), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        if (readBack) {
            ASSERT_NE(dx::SurfaceImage(back), nullptr);
        }
    }
    D3DVERTEX sq[4];
    const WORD order[4] = {0, 1, 2, 3};
};

TEST_F(Allocation, SteadyFramesAllocateNothing) {
    Square(sq, 0, 0, 0.5f, 0.3f);
    UseMaterial({1, 1, 1, 1});
    D3DLIGHT2 light = dxtest::Directional({0, 0, 1});
    AddLight(light);
    Frame();  // warms up buffers and caches
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 5; ++i) Frame();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(At(0, 0), qRgb(255, 255, 255));
}

// The frame with names, markers and lines written over it by a DC, presented to a
// window's image, allocates nothing either once the names have been written once.
TEST_F(Allocation, SteadyFramesWithAWrittenOverlayAllocateNothing) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ASSERT_TRUE(gdi::EnsureApplication());
    Square(sq, 0, 0, 0.5f, 0.3f);
    UseMaterial({1, 1, 1, 1});
    auto window = gdi::DC::CreateMemory(80, 60);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH marker = gdi::StockBrush(RGB(200, 100, 0));
    auto frame = [&] {
        Frame(false);
        HDC dc = nullptr;
        ASSERT_EQ(back->GetDC(&dc), DD_OK);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(250, 150, 0));
        for (int i = 0; i < 3; ++i) {
            RECT r{4 + 20 * i, 4, 8 + 20 * i, 8};
            FillRect(dc, &r, marker);
            TextOut(dc, 8 + 20 * i, 8, "And", 3);
        }
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 2, 50, nullptr);
        LineTo(dc, 70, 30);
        SelectObject(dc, old);
        ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
        ASSERT_EQ(back->GetDC(&dc), DD_OK);
        ASSERT_TRUE(BitBlt(window.get(), 0, 0, 80, 60, dc, 0, 0, SRCCOPY));
        ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
    };
    frame();  // lays the names out and warms the buffers
    frame();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 5; ++i) frame();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(GetPixel(window.get(), 2, 50), RGB(255, 0, 0)) << "the line is in the window";
    EXPECT_TRUE(back->Impl().image.isNull()) << "read back into the window alone";
    DeleteObject(pen);
}

}  // namespace
