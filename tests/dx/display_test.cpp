// The simulated display: enumeration, and every fall-back path a set-up can meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dx/d3d.h"
#include "platform/dx/surface_gl.h"

namespace {

struct Enumerated {
    std::string name;
    bool hardware;
    DWORD zbufferDepths;
    bool perspective;
};

HRESULT Collect(GUID*, char*, char* name, D3DDEVICEDESC* hw, D3DDEVICEDESC* sw, void* context) {
    const bool hardware = hw->dcmColorModel != 0;
    const D3DDEVICEDESC& d = hardware ? *hw : *sw;
    static_cast<std::vector<Enumerated>*>(context)->push_back(
        {name, hardware, d.dwDeviceZBufferBitDepth,
         (d.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_PERSPECTIVE) != 0});
    return D3DENUMRET_OK;
}

BOOL CountDrivers(GUID* guid, const char*, const char* name, void* context) {
    auto* names = static_cast<std::vector<std::string>*>(context);
    names->push_back(std::string(name) + (guid ? " (guid)" : ""));
    return TRUE;
}

class DisplayTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (dx::Surface* s : surfaces) s->Release();
        if (dd)
            dd->Release();
        dx::ResetDisplay();
    }
    void Open(const dx::Display& display, bool cooperate = true) {
        dx::SetDisplay(display);
        ASSERT_EQ(dx::DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        if (cooperate) {
            ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
        }
    }
    HRESULT Make(DWORD caps, int w, int h, dx::Surface** out, DWORD zbits = 0) {
        DDSURFACEDESC d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (zbits ? DDSD_ZBUFFERBITDEPTH : 0);
        d.dwWidth = w, d.dwHeight = h, d.dwZBufferBitDepth = zbits;
        d.ddsCaps.dwCaps = caps;
        HRESULT hr = dd->CreateSurface(&d, out, nullptr);
        if (SUCCEEDED(hr))
            surfaces.push_back(*out);
        return hr;
    }
    dx::DirectDraw* dd = nullptr;
    std::vector<dx::Surface*> surfaces;
};

TEST_F(DisplayTest, DefaultDriversOnASoftwareRenderer) {
    dx::ResetDisplay();
    std::vector<std::string> drivers;
    ASSERT_EQ(dx::DirectDrawEnumerate(CountDrivers, &drivers), DD_OK);
    EXPECT_EQ(drivers, std::vector<std::string>{"Primary Device"});
    Open(dx::Display::Default());
    d3d::Direct3D* d3d = nullptr;
    ASSERT_EQ(dd->QueryDirect3D(&d3d), D3D_OK);
    std::vector<Enumerated> devices;
    ASSERT_EQ(d3d->EnumDevices(Collect, &devices), D3D_OK);
    ASSERT_GE(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "Ramp Emulation");
    EXPECT_EQ(devices[1].name, "RGB Emulation");
    EXPECT_FALSE(devices[0].hardware);
    EXPECT_FALSE(devices[1].hardware);
    EXPECT_NE(devices[1].zbufferDepths, 0u);
    EXPECT_TRUE(devices[1].perspective);
    // The hardware device is there exactly when the renderer is a GPU.
    EXPECT_EQ(devices.size() == 3, !dx::gl::IsSoftwareRenderer());
    D3DFINDDEVICESEARCH search;
    search.dwFlags = D3DFDS_COLORMODEL;
    search.dcmColorModel = D3DCOLOR_MONO;
    D3DFINDDEVICERESULT found;
    ASSERT_EQ(d3d->FindDevice(&search, &found), D3D_OK);
    EXPECT_TRUE(found.guid == dx::IID_RampDevice);
    EXPECT_EQ(found.ddSwDesc.dcmColorModel, D3DCOLOR_MONO);
    d3d->Release();
}

TEST_F(DisplayTest, VideoMemoryRunsOutAndComesBack) {
    dx::Display display = dx::Display::Default();
    display.videoMemory = 100 * 100 * 4 + 10;
    Open(display);
    dx::Surface *a = nullptr, *b = nullptr;
    const DWORD video = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
    ASSERT_EQ(Make(video, 100, 100, &a), DD_OK);
    DDCAPS hw, sw;
    ASSERT_EQ(dd->GetCaps(&hw, &sw), DD_OK);
    EXPECT_EQ(hw.dwVidMemFree, 10u);
    EXPECT_EQ(Make(video, 10, 10, &b), DDERR_OUTOFVIDEOMEMORY);
    // System memory is not counted.
    EXPECT_EQ(Make(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY, 100, 100, &b),
              DD_OK);
    // Unplaced surfaces go to system memory when video memory is full.
    dx::Surface* c = nullptr;
    ASSERT_EQ(Make(DDSCAPS_OFFSCREENPLAIN, 50, 50, &c), DD_OK);
    DDSCAPS caps;
    c->GetCaps(&caps);
    EXPECT_TRUE(caps.dwCaps & DDSCAPS_SYSTEMMEMORY);
    surfaces.erase(surfaces.begin());
    a->Release();
    EXPECT_EQ(dx::VideoMemoryUsed(), 0u);
    EXPECT_EQ(Make(video, 10, 10, &b), DD_OK);
}

TEST_F(DisplayTest, DeviceWithoutZBufferDepths) {
    dx::Display display = dx::Display::Default();
    for (auto& d : display.devices) d.zbufferDepths = 0;
    Open(display);
    d3d::Direct3D* d3d = nullptr;
    ASSERT_EQ(dd->QueryDirect3D(&d3d), D3D_OK);
    std::vector<Enumerated> devices;
    d3d->EnumDevices(Collect, &devices);
    for (const auto& d : devices) EXPECT_EQ(d.zbufferDepths, 0u) << d.name;
    // A device on a target without z-buffer still draws; its z clear succeeds.
    dx::Surface* back = nullptr;
    ASSERT_EQ(Make(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY, 16, 16, &back),
              DD_OK);
    d3d::Device* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(dx::IID_RGBDevice, back, &device), D3D_OK);
    d3d::Viewport* viewport = nullptr;
    d3d->CreateViewport(&viewport, nullptr);
    device->AddViewport(viewport);
    D3DRECT r{0, 0, 16, 16};
    EXPECT_EQ(viewport->Clear(1, &r, D3DCLEAR_ZBUFFER), D3D_OK);
    viewport->Release();
    device->Release();
    d3d->Release();
}

TEST_F(DisplayTest, EightBitDisplayIsPalettised) {
    dx::Display display = dx::Display::Default();
    display.bitsPerPixel = 8;
    Open(display);
    dx::Surface* primary = nullptr;
    ASSERT_EQ(Make(DDSCAPS_PRIMARYSURFACE, 0, 0, &primary), DD_OK);
    DDSURFACEDESC desc;
    ASSERT_EQ(primary->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_TRUE(desc.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 8u);
    EXPECT_EQ(static_cast<int>(desc.dwWidth), display.width);
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = {BYTE(i), BYTE(255 - i), 0, BYTE(i < 10 ? D3DPAL_READONLY : PC_RESERVED)};
    dx::Palette* palette = nullptr;
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr),
              DD_OK);
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);
    PALETTEENTRY back[256];
    ASSERT_EQ(palette->GetEntries(0, 0, 256, back), DD_OK);
    EXPECT_EQ(back[5].peFlags, D3DPAL_READONLY);
    EXPECT_EQ(back[200].peFlags, PC_RESERVED);
    EXPECT_EQ(back[200].peRed, 200);
    // A fill colour is a palette index on such a surface.
    DDBLTFX fx;
    fx.dwFillColor = 40;
    ASSERT_EQ(primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    EXPECT_EQ(dx::SurfaceImage(primary)->pixel(3, 3), qRgb(40, 215, 0));
    palette->Release();
    // On a true-colour display there is nothing to attach a palette to.
    dx::Display deep = dx::Display::Default();
    deep.bitsPerPixel = 32;
    dx::SetDisplay(deep);
    dx::Surface* off = nullptr;
    ASSERT_EQ(Make(DDSCAPS_OFFSCREENPLAIN, 8, 8, &off), DD_OK);
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr), DD_OK);
    EXPECT_EQ(off->SetPalette(palette), DDERR_NOTPALETTIZED);
    palette->Release();
}

TEST_F(DisplayTest, LostSurfacesRefuseWorkUntilRestored) {
    Open(dx::Display::Default());
    dx::Surface* s = nullptr;
    ASSERT_EQ(Make(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY, 8, 8, &s),
              DD_OK);
    DDBLTFX fx;
    fx.dwFillColor = 0xFFFFFF;
    ASSERT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    EXPECT_EQ(s->IsLost(), DD_OK);
    dx::LoseSurfaces();
    EXPECT_EQ(s->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACELOST);
    HDC dc = nullptr;
    EXPECT_EQ(s->GetDC(&dc), DDERR_SURFACELOST);
    EXPECT_EQ(s->Restore(), DD_OK);
    EXPECT_EQ(s->IsLost(), DD_OK);
    // Restored memory, not the picture.
    EXPECT_EQ(dx::SurfaceImage(s)->pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    // One surface alone.
    dx::Surface* other = nullptr;
    ASSERT_EQ(Make(DDSCAPS_OFFSCREENPLAIN, 8, 8, &other), DD_OK);
    dx::LoseSurface(other);
    EXPECT_EQ(other->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(s->IsLost(), DD_OK);
}

TEST_F(DisplayTest, AnyNamedCallFailsWithTheChosenCode) {
    struct Row {
        const char* call;
        HRESULT code;
    } rows[] = {{"SetCooperativeLevel", DDERR_EXCLUSIVEMODEALREADYSET},
                {"CreateSurface", DDERR_OUTOFMEMORY},
                {"EnumDisplayModes", DDERR_GENERIC},
                {"QueryInterface", E_NOTIMPL},
                {"CreateDevice", D3DERR_INVALID_DEVICE},
                {"CreateViewport", DDERR_OUTOFMEMORY},
                {"Restore", DDERR_WRONGMODE},
                {"DirectDrawCreateClipper", DDERR_OUTOFMEMORY}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.call);
        if (dd)
            dd->Release();
        dd = nullptr;
        dx::Display display = dx::Display::Default();
        display.failures[r.call] = {r.code, 1};
        const std::string call = r.call;
        Open(display, call != "SetCooperativeLevel");
        dx::Surface* s = nullptr;
        d3d::Direct3D* d3d = nullptr;
        d3d::Device* device = nullptr;
        d3d::Viewport* viewport = nullptr;
        dx::Clipper* clipper = nullptr;
        HRESULT got = DD_OK;
        if (call == "SetCooperativeLevel")
            got = dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        if (call == "CreateSurface")
            got = Make(DDSCAPS_OFFSCREENPLAIN, 4, 4, &s);
        if (call == "EnumDisplayModes")
            got = dd->EnumDisplayModes(0, nullptr, nullptr,
                                       [](DDSURFACEDESC*, void*) { return DDENUMRET_OK; });
        if (call == "QueryInterface")
            got = dd->QueryDirect3D(&d3d);
        if (call == "CreateDevice" || call == "CreateViewport") {
            ASSERT_EQ(dd->QueryDirect3D(&d3d), D3D_OK);
            ASSERT_EQ(
                Make(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY, 4, 4, &s),
                DD_OK);
            got = call == "CreateDevice" ? d3d->CreateDevice(dx::IID_RGBDevice, s, &device)
                                         : d3d->CreateViewport(&viewport, nullptr);
        }
        if (call == "Restore") {
            ASSERT_EQ(Make(DDSCAPS_OFFSCREENPLAIN, 4, 4, &s), DD_OK);
            dx::LoseSurfaces();
            got = s->Restore();
            EXPECT_EQ(s->IsLost(), DDERR_SURFACELOST);
            EXPECT_EQ(s->Restore(), DD_OK) << "only one call was asked to fail";
        }
        if (call == "DirectDrawCreateClipper")
            got = dx::DirectDrawCreateClipper(0, &clipper, nullptr);
        EXPECT_EQ(got, r.code);
        EXPECT_EQ(device, nullptr);
        EXPECT_EQ(viewport, nullptr);
        EXPECT_EQ(clipper, nullptr);
        if (d3d)
            d3d->Release();
    }
}

TEST_F(DisplayTest, SurfaceRequestsThatCannotBeMet) {
    Open(dx::Display::Default());
    dx::Surface* s = nullptr;
    EXPECT_EQ(Make(DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY, 8, 8, &s, 12), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(Make(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY, 8, 8, &s),
              DDERR_INVALIDCAPS);
    EXPECT_EQ(Make(DDSCAPS_OFFSCREENPLAIN, 0, 8, &s), DDERR_INVALIDPARAMS);
    EXPECT_EQ(Make(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX, 0, 0, &s),
              DDERR_NOEXCLUSIVEMODE);
    dx::Surface *target = nullptr, *z = nullptr;
    ASSERT_EQ(Make(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY, 8, 8, &target),
              DD_OK);
    ASSERT_EQ(Make(DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY, 4, 4, &z, 16), DD_OK);
    EXPECT_EQ(target->AddAttachedSurface(z), DDERR_CANNOTATTACHSURFACE);
    RECT bad{5, 5, 2, 2};
    DDBLTFX fx;
    EXPECT_EQ(target->Blt(&bad, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDRECT);
    // A hardware device needs its target in video memory.
    d3d::Direct3D* d3d = nullptr;
    ASSERT_EQ(dd->QueryDirect3D(&d3d), D3D_OK);
    dx::Display display = dx::Display::Default();
    dx::D3DDeviceInfo hal;
    hal.name = "Direct3D HAL";
    hal.guid = dx::IID_HALDevice;
    hal.hardware = true;
    display.devices.push_back(hal);
    dx::SetDisplay(display);
    d3d::Device* device = nullptr;
    EXPECT_EQ(d3d->CreateDevice(dx::IID_HALDevice, target, &device), D3DERR_SURFACENOTINVIDMEM);
    EXPECT_EQ(device, nullptr);
    d3d->Release();
}

TEST_F(DisplayTest, FullScreenFlippingChain) {
    Open(dx::Display::Default());
    int modes = 0;
    ASSERT_EQ(dd->EnumDisplayModes(0, nullptr, &modes,
                                   [](DDSURFACEDESC*, void* c) {
                                       ++*static_cast<int*>(c);
                                       return DDENUMRET_OK;
                                   }),
              DD_OK);
    EXPECT_GT(modes, 0);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16), DDERR_NOEXCLUSIVEMODE);
    auto* window = reinterpret_cast<HWND>(0x1);  // never dereferenced by DirectDraw
    ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), DD_OK);
    EXPECT_EQ(dd->SetDisplayMode(641, 480, 16), DDERR_INVALIDMODE);
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    d.ddsCaps.dwCaps = 0x2218;
    d.dwBackBufferCount = 1;
    dx::Surface* primary = nullptr;
    ASSERT_EQ(dd->CreateSurface(&d, &primary, nullptr), DD_OK);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    dx::Surface* back = nullptr;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    EXPECT_EQ(back->Width(), 640);
    DDPIXELFORMAT format;
    back->GetPixelFormat(&format);
    EXPECT_EQ(format.dwRGBBitCount, 16u);
    DDBLTFX fx;
    fx.dwFillColor = 0xF800;  // red at 5-6-5
    ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(dx::SurfaceImage(primary)->pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(dx::SurfaceImage(back)->pixel(1, 1), qRgb(0, 0, 0));
    back->Release();
    primary->Release();
}

}  // namespace
