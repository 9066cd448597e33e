// The bare minimum of a frame at 1920x1080, which whole frames are measured against:
// clear colour and depth, read the target back into a window-sized image through the
// surface's DC. Also an immediate-mode pass shaped like the sky's grid
// and figures (43 line strips of the grid, 88 figures over one pool of 1140 points), once
// reaching past the view and once inside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/instruction_window.h"
#include "platform/dx/d3d.h"
#include "platform/dx/gl_context_gl.h"
#include "platform/dx/surface_gl.h"
#include "platform/gdi/gdi.h"
#include "tests/support/im_device.h"

namespace {

constexpr int W = 1920, H = 1080;

struct Target {
    dx::DirectDraw* dd = nullptr;
    d3d::Direct3D* d3d = nullptr;
    testsupport::ImDevice im;
    d3d::Material* material = nullptr;
    std::unique_ptr<gdi::DC> window = gdi::DC::CreateMemory(W, H);

    Target() {
        dx::DirectDrawCreate(nullptr, &dd, nullptr);
        dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        dd->QueryDirect3D(&d3d);
        if (const char* failed = testsupport::MakeImDevice(dd, d3d, W, H, &im)) {
            std::fprintf(stderr, "dx_minimum_bench: %s failed\n", failed);
            std::exit(1);
        }
        d3d->CreateMaterial(&material, nullptr);
        D3DMATERIAL m;
        m.emissive = {0.3f, 0.6f, 1.0f, 1};
        material->SetMaterial(&m);
        D3DMATERIALHANDLE h = 0;
        material->GetHandle(im.device, &h);
        im.device->SetLightState(D3DLIGHTSTATE_MATERIAL, h);
    }
    ~Target() {
        material->Release();
        im.Release();
        d3d->Release();
        dd->Release();
    }
    void Clear() {
        DDBLTFX fx;
        fx.dwFillColor = 0;
        im.target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        D3DRECT r{0, 0, W, H};
        im.viewport->Clear(1, &r, D3DCLEAR_ZBUFFER);
    }
    void Present() {
        HDC dc = nullptr;
        im.target->GetDC(&dc);  // the copy below reads the frame back
        BitBlt(window.get(), 0, 0, W, H, dc, 0, 0, SRCCOPY);
        im.target->ReleaseDC(dc);
    }
};

void BM_BareMinimumFrame(benchmark::State& state) {
    Target t;
    InstructionWindow counted("BareMinimumFrame");
    for (auto _ : state) {
        counted.FrameStarts();
        t.Clear();
        t.Present();
    }
    benchmark::DoNotOptimize(dx::SurfaceImage(t.im.target)->constBits());
}

// The sphere grid (24 meridians of 19 points, 19 parallels of 25) and 88 figures of
// about 13 points each over one pool, drawn as the primitives draw them. With a height of
// 1, the poles and the figures reach past the top and bottom of the 16:9 view, which sends
// every strip with a point outside down the driver's clipping stages; at 0.7 every point
// is inside, as in the model's start view.
void ImmediatePass(benchmark::State& state, float height, const char* name) {
    Target t;
    std::vector<D3DVERTEX> meridians(24 * 19), parallels(19 * 25), pool(1140);
    auto at = [height](float lat, float lon) {
        D3DVERTEX v;
        v.x = 0.8f * std::cos(lat) * std::cos(lon), v.y = 0.8f * height * std::sin(lat), v.z = 0.5f;
        return v;
    };
    for (int m = 0; m < 24; ++m)
        for (int k = 0; k < 19; ++k)
            meridians[m * 19 + k] = at(1.5707963f - k * 0.17453292f, m * 0.26179938f);
    for (int p = 0; p < 19; ++p)
        for (int k = 0; k < 25; ++k)
            parallels[p * 25 + k] = at(1.5707963f - p * 0.17453292f, k * 0.26179938f);
    for (int i = 0; i < 1140; ++i) pool[i] = at(std::sin(i * 0.37f), i * 0.11f);
    std::vector<std::vector<WORD>> figures(88);
    for (int f = 0; f < 88; ++f)
        for (int k = 0; k < 13; ++k) figures[f].push_back(static_cast<WORD>((f * 13 + k) % 1140));
    InstructionWindow counted(name);
    for (auto _ : state) {
        counted.FrameStarts();
        t.Clear();
        t.im.device->BeginScene();
        for (int m = 0; m < 24; ++m)
            t.im.device->DrawPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, &meridians[m * 19], 19, 0);
        for (int p = 0; p < 19; ++p)
            t.im.device->DrawPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, &parallels[p * 25], 25, 0);
        for (const auto& f : figures)
            t.im.device->DrawIndexedPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, pool.data(), 1140,
                                              f.data(), static_cast<DWORD>(f.size()), 0);
        t.im.device->EndScene();
        t.Present();
    }
}

void BM_ImmediatePassFrame(benchmark::State& state) {
    ImmediatePass(state, 1, "ImmediatePassFrame");
}

void BM_ImmediatePassInsideView(benchmark::State& state) {
    ImmediatePass(state, 0.7f, "ImmediatePassInsideView");
}

void BM_ReadbackOnly(benchmark::State& state) {
    Target t;
    InstructionWindow counted("ReadbackOnly");
    for (auto _ : state) {
        counted.FrameStarts();
        t.Clear();
        benchmark::DoNotOptimize(dx::SurfaceImage(t.im.target)->constBits());
    }
}

BENCHMARK(BM_BareMinimumFrame)->Unit(benchmark::kMillisecond)->Apply(RepeatedOrCounted);
BENCHMARK(BM_ReadbackOnly)->Unit(benchmark::kMillisecond)->Apply(RepeatedOrCounted);
BENCHMARK(BM_ImmediatePassFrame)->Unit(benchmark::kMillisecond)->Apply(RepeatedOrCounted);
BENCHMARK(BM_ImmediatePassInsideView)->Unit(benchmark::kMillisecond)->Apply(RepeatedOrCounted);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!dx::gl::MakeCurrent())
        return 1;
    std::printf("renderer: %s\n", dx::gl::Renderer().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
