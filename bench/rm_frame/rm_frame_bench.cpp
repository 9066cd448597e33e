// One reference frame of the celestial sphere at 1920 x 1080, request to picture: clear,
// Retained-Mode render (translucent sphere, textured sphere, 800 star decals in 5
// textures, 40 labels), the immediate-mode pass (88 boundary strips over one pool of 1140
// points and the coordinate grid), and the picture read back into a window-sized image.
// Beside it, in the same run, the bare minimum: clear colour and depth, read back into
// the window image. Medians per frame and per stage; peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "bench/median.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/instruction_window.h"
#include "platform/dx/d3d.h"
#include "platform/dx/rm/retained_mode.h"
#include "platform/dx/rm/surface_target.h"
#include "platform/dx/surface_gl.h"
#include "platform/gdi/application.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"

// Counts the program's own allocations, so the figures show what drawing allocates.
std::atomic<long> g_allocations{0};

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
using Clock = std::chrono::steady_clock;

std::string Data(const char* rel) {
    return std::string(TESSARY_SOURCE_DIR) + "/" + rel;
}

// Everything the frame needs, built once like the program builds its scene.
struct Rig {
    dx::Ptr<dx::Clipper> clipper;
    dx::Ptr<dx::Surface> back;
    dx::Ptr<d3d::Direct3D> d3d;
    dx::Ptr<d3d::Device> im;
    dx::Ptr<d3d::Viewport> imViewport;
    dx::Ptr<d3d::Material> material;
    D3DMATERIALHANDLE materialHandle = 0;
    rm::RetainedModePtr d3drm;
    rm::DevicePtr device;
    rm::FramePtr scene, rig, camera, sphere, earth, stars, labels, sun;
    rm::MeshPtr courseShell, lightShell;  // the course's 3-degree shell, a 6-degree one
    rm::ViewportPtr viewport;
    std::vector<rm::FramePtr> keep;
    std::vector<rm::TexturePtr> textures;
    std::vector<D3DVERTEX> pool;                // 1140 boundary points
    std::vector<std::vector<WORD>> boundaries;  // 88 strips, 2441 indices in all
    std::vector<std::vector<D3DVERTEX>> grid;   // 24 meridians of 19, 19 parallels of 25
    std::unique_ptr<gdi::DC> window;
    bool ok = false;

    Rig() {
        if (!gdi::EnsureApplication())
            return;
        // The device the solar-system program makes: from a clipper, with its own surface.
        dx::Clipper* c0 = nullptr;
        if (FAILED(dx::DirectDrawCreateClipper(0, &c0, nullptr)))
            return;
        clipper = dx::Ptr<dx::Clipper>::Adopt(c0);
        rm::RetainedMode::Create(&d3drm);
        if (FAILED(rm::Device::CreateFromClipper(clipper.get(), nullptr, kWidth, kHeight, &device)))
            return;
        d3d::Device* im0 = nullptr;
        if (FAILED(device->GetDirect3DDevice2(&im0)))
            return;
        im = dx::Ptr<d3d::Device>::Adopt(im0);
        dx::Surface* s = nullptr;
        im->GetRenderTarget(&s);
        back = dx::Ptr<dx::Surface>::Adopt(s);
        d3d::Direct3D* d3d0 = nullptr;
        im->GetDirect3D(&d3d0);
        d3d = dx::Ptr<d3d::Direct3D>::Adopt(d3d0);
        d3d::Viewport* vp0 = nullptr;
        d3d->CreateViewport(&vp0, nullptr);
        imViewport = dx::Ptr<d3d::Viewport>::Adopt(vp0);
        im->AddViewport(imViewport.get());
        D3DVIEWPORT2 data;
        const float a = float(kHeight) / kWidth;
        data.dwWidth = kWidth;
        data.dwHeight = kHeight;
        data.dvClipX = -1;
        data.dvClipY = a;
        data.dvClipWidth = 2;
        data.dvClipHeight = 2 * a;
        data.dvMinZ = 0;
        data.dvMaxZ = 1;
        imViewport->SetViewport2(&data);
        im->SetCurrentViewport(imViewport.get());
        d3d::Material* m0 = nullptr;
        d3d->CreateMaterial(&m0, nullptr);
        material = dx::Ptr<d3d::Material>::Adopt(m0);
        D3DMATERIAL mat;
        mat.emissive = {0.6f, 0.3f, 0, 1};
        mat.diffuse = {0.6f, 0.3f, 0.2f, 1};
        material->SetMaterial(&mat);
        material->GetHandle(im.get(), &materialHandle);

        rm::RetainedMode::Create(&d3drm);
        if (FAILED(rm::Device::CreateFromD3D(d3d.get(), im.get(), &device)))
            return;
        device->SetQuality(D3DRMRENDER_GOURAUD);
        d3drm->CreateFrame(nullptr, &scene);
        d3drm->CreateFrame(scene, &rig);
        d3drm->CreateFrame(rig, &camera);
        camera->SetPosition(rig.get(), 300, 0, 0);
        camera->SetOrientation(rig.get(), -1, 0, 0, 0, 1, 0);
        rig->AddRotation(D3DRMCOMBINE_REPLACE, 0, 0, 1, 0.3f);
        rig->AddRotation(D3DRMCOMBINE_AFTER, 0, 1, 0, 0.5f);
        if (FAILED(d3drm->CreateViewport(device, camera, 0, 0, kWidth, kHeight, &viewport)))
            return;
        viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
        viewport->SetPlane(-65, 65, -65, 65);
        viewport->SetBack(800);
        BuildRetained();
        BuildImmediate();
        window = gdi::DC::CreateMemory(kWidth, kHeight);
        ok = window != nullptr;
    }

    rm::TexturePtr Label(const std::string& file, LONG ox, LONG oy, float w, float h) {
        rm::TexturePtr t;
        if (FAILED(d3drm->LoadTexture(Data(file.c_str()), &t)))
            return nullptr;
        t->SetDecalOrigin(ox, oy);
        t->SetDecalTransparency(TRUE);
        t->SetDecalScale(TRUE);
        t->SetDecalSize(w, h);
        textures.push_back(t);
        return t;
    }

    void BuildRetained() {
        rm::LightPtr ambient, sunLight;
        d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 0.3f, 0.3f, 0.3f, &ambient);
        scene->AddLight(ambient);
        d3drm->CreateFrame(scene, &sun);
        d3drm->CreateLightRGB(D3DRMLIGHT_DIRECTIONAL, 0.6f, 0.6f, 0.6f, &sunLight);
        sun->AddLight(sunLight);
        sun->SetOrientation(scene.get(), -0.3f, -0.2f, 1, 0, 1, 0);

        // The translucent celestial sphere.
        d3drm->CreateFrame(scene, &sphere);
        auto shell = rm::MeshBuilder::Create();
        shell->Load(Data("data/planet_names/vorel.x"));
        shell->CreateMesh(&courseShell);
        courseShell->SetGroupColor(D3DRMGROUP_ALLGROUPS, D3DRGBA_PACK(76, 0, 25, 204));
        lightShell = Shell(50, 30, 60);  // 6-degree facets: 3540 triangles
        lightShell->SetGroupColor(D3DRMGROUP_ALLGROUPS, D3DRGBA_PACK(76, 0, 25, 204));

        // The textured earth.
        d3drm->CreateFrame(scene, &earth);
        auto ball = rm::MeshBuilder::Create();
        ball->Load(Data("data/planet_names/sphere2.x"));
        rm::MeshPtr earthMesh;
        ball->CreateMesh(&earthMesh);
        earthMesh->Scale(0.06f, 0.06f, 0.06f);
        rm::WrapPtr wrap;
        d3drm->CreateWrap(D3DRMWRAP_SPHERE, earth.get(), 0, 0, 0, 0, 1, 0, 0, 0, 1, 0.25f, 0, 1, 1,
                          &wrap);
        wrap->Apply(earthMesh);
        rm::TexturePtr map;
        d3drm->LoadTexture(Data("resources/images/xearth.jpg"), &map);
        earthMesh->SetGroupTexture(D3DRMGROUP_ALLGROUPS, map);
        earth->AddVisual(earthMesh);

        // 800 stars in five magnitude textures, on the sphere.
        d3drm->CreateFrame(sphere, &stars);
        const LONG origins[5] = {16, 8, 8, 4, 2};
        const float q = 130.0f / 6 / 4;
        const float sizes[5] = {q / 2, q / 4, q / 4, q / 8, q / 16};
        rm::TexturePtr dots[5];
        for (int k = 0; k < 5; ++k)
            dots[k] = Label("data/planet_names/" + std::to_string(k + 1) + ".bmp", origins[k],
                            origins[k], sizes[k], sizes[k]);
        unsigned seed = 12345;
        auto next = [&] {
            seed = seed * 1103515245u + 12345u;
            return float((seed >> 8) & 0xFFFF) / 65535.0f;
        };
        for (int i = 0; i < 800; ++i) {
            float y = next() * 2 - 1, a = next() * 6.2831853f, r = std::sqrt(1 - y * y);
            rm::FramePtr f;
            d3drm->CreateFrame(stars, &f);
            f->SetPosition(stars.get(), 50 * r * std::cos(a), 50 * y, 50 * r * std::sin(a));
            f->AddVisual(dots[i % 5]);
        }
        // 40 labels: body names, seasons, hours.
        d3drm->CreateFrame(sphere, &labels);
        const char* names[] = {"8Moon",   "8Mercury", "8Venus",   "8Sun",   "8Mars",  "8Jupiter",
                               "8Saturn", "8Uranus",  "8Neptune", "8Pluto", "spring", "summer",
                               "autumn",  "winter",   "8ecl",     "8equ"};
        for (int i = 0; i < 40; ++i) {
            std::string file = i < 16 ? std::string("data/planet_names/") + names[i] + ".bmp"
                                      : "data/planet_names/h" + std::to_string(i - 16) + ".bmp";
            rm::TexturePtr t = Label(file, 64, 64, 130.0f / 12, 130.0f / 24);
            if (!t)
                continue;
            rm::FramePtr f;
            d3drm->CreateFrame(labels, &f);
            float a = float(i) * 0.157f;
            f->SetPosition(labels.get(), 50 * std::cos(a), 10 * std::sin(3 * a), 50 * std::sin(a));
            f->AddVisual(t);
        }
    }

    // A sphere of radius r with rings x segments facets, faces clockwise from outside.
    static rm::MeshPtr Shell(float r, int rings, int segments) {
        std::vector<D3DVECTOR> v;
        const float pi = 3.1415926f;
        for (int i = 0; i <= rings; ++i)
            for (int j = 0; j <= segments; ++j) {
                float th = pi * i / rings, ph = 2 * pi * j / segments;
                v.push_back({r * std::sin(th) * std::cos(ph), r * std::cos(th),
                             r * std::sin(th) * std::sin(ph)});
            }
        std::vector<DWORD> faces;
        auto id = [&](int i, int j) { return DWORD(i * (segments + 1) + j); };
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                // Seen from outside, (i, j) (i + 1, j) (i + 1, j + 1) (i, j + 1) runs clockwise.
                if (i > 0)
                    faces.insert(faces.end(), {3, id(i, j), id(i + 1, j), id(i, j + 1)});
                if (i < rings - 1)
                    faces.insert(faces.end(), {3, id(i, j + 1), id(i + 1, j), id(i + 1, j + 1)});
            }
        faces.push_back(0);
        auto mb = rm::MeshBuilder::Create();
        mb->AddFaces(DWORD(v.size()), v.data(), 0, nullptr, faces.data());
        rm::MeshPtr mesh;
        mb->CreateMesh(&mesh);
        return mesh;
    }

    void BuildImmediate() {
        pool.resize(1140);
        for (int i = 0; i < 1140; ++i) {
            float y = std::cos(i * 0.0277f), r = std::sqrt(std::max(0.0f, 1 - y * y)),
                  a = i * 0.731f;
            pool[i].x = r * std::cos(a);
            pool[i].y = y;
            pool[i].z = r * std::sin(a);
        }
        int total = 0;
        for (int c = 0; c < 88; ++c) {
            std::vector<WORD> strip;
            int n = c < 65 ? 28 : 27;  // 2441 indices over the 88 figures
            if (total + n > 2441)
                n = 2441 - total;
            for (int k = 0; k < n; ++k) strip.push_back(WORD((c * 13 + k) % 1140));
            total += n;
            boundaries.push_back(strip);
        }
        // 24 meridians of 19 points, 19 parallels of 25 points, on the unit sphere.
        const float pi = 3.1415926f;
        auto line = [&](int count, auto angles) {
            std::vector<D3DVERTEX> pts(static_cast<std::size_t>(count));
            for (int k = 0; k < count; ++k) {
                auto [th, ph] = angles(k);
                D3DVERTEX& v = pts[static_cast<std::size_t>(k)];
                v.x = v.nx = std::sin(th) * std::cos(ph);
                v.y = v.ny = std::cos(th);
                v.z = v.nz = std::sin(th) * std::sin(ph);
            }
            grid.push_back(pts);
        };
        for (int m = 0; m < 24; ++m)
            line(19, [&](int k) { return std::pair{pi * k / 18, 2 * pi * m / 24}; });
        for (int p = 0; p < 19; ++p)
            line(25, [&](int k) { return std::pair{pi * p / 18, 2 * pi * k / 24}; });
    }

    void ImmediatePass() {
        im->BeginScene();
        im->SetCurrentViewport(imViewport.get());
        D3DMATRIX world;
        for (int i = 0; i < 3; ++i) world.m[i][i] = 50.2f;
        im->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
        im->SetLightState(D3DLIGHTSTATE_MATERIAL, materialHandle);
        for (const auto& strip : boundaries)
            im->DrawIndexedPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, pool.data(), DWORD(pool.size()),
                                     strip.data(), DWORD(strip.size()), 0);
        for (int i = 0; i < 3; ++i) world.m[i][i] = 50;
        im->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
        for (const auto& line : grid)
            im->DrawPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, line.data(), DWORD(line.size()), 0);
        im->EndScene();
    }
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

using bench::Median;

double PeakMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Copies the surface into the window image through the surface's DC.
void Present(Rig& r, std::vector<double>& readback, std::vector<double>& blit) {
    auto t0 = Clock::now();
    HDC dc = nullptr;
    r.back->GetDC(&dc);  // reads nothing yet: the copy reads the GL picture into the window
    auto t1 = Clock::now();
    BitBlt(r.window.get(), 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    r.back->ReleaseDC(dc);
    auto t2 = Clock::now();
    readback.push_back(Ms(t1 - t0));
    blit.push_back(Ms(t2 - t1));
}

void ReferenceFrame(benchmark::State& state) {
    Rig& r = TheRig();
    if (!r.ok) {
        state.SkipWithError("no GL context or scene");
        return;
    }
    // Argument 0: the course's celestial sphere (14160 triangles); 1: one of 3540.
    r.scene->DeleteVisual(r.courseShell.get());
    r.scene->DeleteVisual(r.lightShell.get());
    r.scene->AddVisual(state.range(0) == 0 ? r.courseShell : r.lightShell);
    std::vector<double> frame, clear, render, imPass, readback, blit;
    int drawCalls = 0, decals = 0;
    long renderAllocations = 0;
    InstructionWindow counted("ReferenceFrame");
    for (auto _ : state) {
        counted.FrameStarts();
        auto t0 = Clock::now();
        r.viewport->Clear();
        auto t1 = Clock::now();
        const long before = g_allocations.load(std::memory_order_relaxed);
        r.scene->Move(1.0f);
        r.viewport->Render(r.scene);
        r.device->Update();
        auto t2 = Clock::now();
        renderAllocations = g_allocations.load(std::memory_order_relaxed) - before;
        r.ImmediatePass();
        auto t3 = Clock::now();
        Present(r, readback, blit);
        auto t4 = Clock::now();
        frame.push_back(Ms(t4 - t0));
        clear.push_back(Ms(t1 - t0));
        render.push_back(Ms(t2 - t1));
        imPass.push_back(Ms(t3 - t2));
        drawCalls = r.device->Stats().drawCalls;
        decals = r.device->Stats().decals;
    }
    state.counters["frame_ms"] = Median(frame);
    state.counters["clear_ms"] = Median(clear);
    state.counters["render_ms"] = Median(render);
    state.counters["im_ms"] = Median(imPass);
    state.counters["readback_ms"] = Median(readback);
    state.counters["blit_ms"] = Median(blit);
    state.counters["rm_draws"] = drawCalls;
    state.counters["rm_allocs"] = double(renderAllocations);  // in Move, Render, Update
    state.counters["decals"] = decals;
    state.counters["peak_MB"] = PeakMB();
    if (const char* png = std::getenv("RM_FRAME_PNG")) {
        HDC dc = nullptr;
        r.back->GetDC(&dc);
        r.back->ReleaseDC(dc);
        dx::SurfaceImage(r.back.get())->save(png);
    }
}
BENCHMARK(ReferenceFrame)
    ->ArgName("lighter_shell")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(CountedOrTimed);

void BareMinimum(benchmark::State& state) {
    Rig& r = TheRig();
    if (!r.ok) {
        state.SkipWithError("no GL context or scene");
        return;
    }
    std::vector<double> frame, clear, readback, blit;
    InstructionWindow counted("BareMinimum");
    for (auto _ : state) {
        counted.FrameStarts();
        auto t0 = Clock::now();
        r.viewport->Clear();
        r.device->Update();
        auto t1 = Clock::now();
        Present(r, readback, blit);
        auto t2 = Clock::now();
        frame.push_back(Ms(t2 - t0));
        clear.push_back(Ms(t1 - t0));
    }
    state.counters["frame_ms"] = Median(frame);
    state.counters["clear_ms"] = Median(clear);
    state.counters["readback_ms"] = Median(readback);
    state.counters["blit_ms"] = Median(blit);
    state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BareMinimum)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(CountedOrTimed);

}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
