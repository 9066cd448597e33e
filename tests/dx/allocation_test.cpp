// A frame of the immediate-mode path allocates nothing once it has run once: clear,
// scene, strips, indexed strips, Begin/End batches and the readback.
#include <atomic>
#include <cstdlib>
#include <new>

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
    void Frame() {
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
        ASSERT_NE(dx::SurfaceImage(back), nullptr);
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

}  // namespace
