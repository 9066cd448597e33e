// The two creation steps over simulated displays: the driver records and the choice of
// driver, every failure with its trace, the memory fall-back, z-buffer depths, palettes
// and the full-screen path.
#include <cstring>
#include <vector>

#include "framework_fixture.h"

namespace fwtest {
namespace {

using fwtest::PrintTo;

const GUID kHalA{0x7E55B001, 1, 1, {'h', 'a', 'l', 'a', 0, 0, 0, 0}};
const GUID kHalB{0x7E55B001, 2, 1, {'h', 'a', 'l', 'b', 0, 0, 0, 0}};
const GUID kSecondDD{0x7E55C001, 1, 1, {'s', 'e', 'c', 'o', 'n', 'd', 0, 0}};

using CreationTest = FrameworkTest;

TEST_F(CreationTest, DriverRecordsAndOptions) {
    dx::Display d = SoftwareDisplay();
    d.devices[0].perspectiveTextures = false;
    d.devices[0].zbufferDepths = 0;
    d.devices.push_back(Device("A name far longer than thirty bytes of text", kHalA, true));
    dx::SetDisplay(d);
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    EXPECT_TRUE(TraceText().empty()) << TraceText();

    ASSERT_EQ(framework->d3dDriverCount(), 3);
    const D3DDriverInfo& ramp = framework->d3dDriver(0);
    EXPECT_STREQ(ramp.name, "Ramp Emulation");
    EXPECT_STREQ(ramp.about, "Ramp Emulation device");
    EXPECT_EQ(ramp.guid, dx::IID_RampDevice);
    EXPECT_EQ(ramp.isHardware, 0);
    EXPECT_EQ(ramp.doesTextures, 0);
    EXPECT_EQ(ramp.doesZBuffer, 0);
    EXPECT_EQ(ramp.desc.dcmColorModel, 1u);  // the software description
    const D3DDriverInfo& rgb = framework->d3dDriver(1);
    EXPECT_EQ(rgb.doesTextures, 1);
    EXPECT_EQ(rgb.doesZBuffer, 1);
    const D3DDriverInfo& hal = framework->d3dDriver(2);
    EXPECT_EQ(hal.isHardware, 1);
    EXPECT_EQ(std::strlen(hal.name), 29u);  // cut to its field
    EXPECT_EQ(std::string(hal.name),
              std::string("A name far longer than thirty bytes").substr(0, 29));

    const FrameworkOptions& o = *framework->options();
    EXPECT_EQ(o.driverCount, 3);
    EXPECT_STREQ(o.drivers[2].name, hal.name);
    EXPECT_EQ(o.driverIndex, -1);
    EXPECT_EQ(o.fullscreen, 0);
    EXPECT_EQ(o.width, -1);
    EXPECT_EQ(o.height, -1);
    EXPECT_EQ(o.bitsPerPixel, -1);
}

TEST_F(CreationTest, DirectDrawRecords) {
    dx::Display d = SoftwareDisplay();
    // A secondary driver that is 3D capable, one that is not, and more than five in all.
    dx::DisplayDriverInfo second;
    second.name = "Second Display";
    second.hasGuid = true;
    second.guid = kSecondDD;
    dx::DisplayDriverInfo flat = second;
    flat.name = "Flat Display";
    flat.guid.Data2 = 2;
    flat.caps = DDCAPS_BLT;
    d.drivers = {d.drivers[0], second, flat};
    for (WORD i = 3; i < 8; ++i) {
        dx::DisplayDriverInfo more = second;
        more.guid.Data2 = i;
        d.drivers.push_back(more);
    }
    dx::SetDisplay(d);
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    ASSERT_EQ(framework->ddDriverCount(), 5);
    EXPECT_STREQ(framework->ddDriver(0).name, "Primary Device");
    EXPECT_EQ(framework->ddDriver(0).isPrimary, 1);
    EXPECT_STREQ(framework->ddDriver(1).name, "Second Display");
    EXPECT_EQ(framework->ddDriver(1).isPrimary, 0);
    EXPECT_EQ(framework->ddDriver(1).guid, kSecondDD);
    EXPECT_TRUE(framework->ddDriver(1).caps.dwCaps & DDCAPS_3D);
    // Not 3D capable: kept as the primary record.
    EXPECT_STREQ(framework->ddDriver(2).name, "Primary Device");
    EXPECT_EQ(framework->ddDriver(2).isPrimary, 1);
    EXPECT_EQ(framework->ddDriver(2).guid, GUID{});
    // The first record is used even though a secondary one can do 3D.
    EXPECT_EQ(framework->ddDriverIndex(), 0);
    ASSERT_NE(framework->dd(), nullptr);
    EXPECT_EQ(framework->dd()->GetCaps(nullptr, nullptr), DDERR_INVALIDPARAMS);
}

struct ChoiceCase {
    const char* name;
    std::vector<bool> hardware;  // the Direct3D drivers in order
    int ownChoice;
    BOOL ownVideoMemory;
    int asked;  // options.driverIndex
    int used;
    BOOL usedVideoMemory;
};

class DriverChoice : public FrameworkTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DriverChoice, FirstHardwareElseSecondRecord) {
    const ChoiceCase& c = GetParam();
    dx::Display d = SoftwareDisplay();
    d.devices.clear();
    const GUID guids[] = {dx::IID_RampDevice, dx::IID_RGBDevice, kHalA, kHalB};
    for (size_t i = 0; i < c.hardware.size(); ++i)
        d.devices.push_back(Device(("D" + std::to_string(i)).c_str(), guids[i], c.hardware[i]));
    dx::SetDisplay(d);
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    EXPECT_EQ(framework->d3dDriverIndex(), c.ownChoice);
    EXPECT_EQ(framework->videoMemory(), c.ownVideoMemory);
    framework->options()->driverIndex = c.asked;
    ASSERT_TRUE(framework->CreateDevice()) << TraceText();
    EXPECT_EQ(framework->d3dDriverIndex(), c.used);
    EXPECT_EQ(framework->videoMemory(), c.usedVideoMemory);
    DDSCAPS caps;
    framework->back()->GetCaps(&caps);
    EXPECT_EQ((caps.dwCaps & DDSCAPS_VIDEOMEMORY) != 0, c.usedVideoMemory != 0);
    EXPECT_EQ((caps.dwCaps & DDSCAPS_SYSTEMMEMORY) != 0, c.usedVideoMemory == 0);
    EXPECT_EQ(framework->d3dDevice()->Info().name, "D" + std::to_string(c.used));
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, DriverChoice,
    ::testing::Values(
        ChoiceCase{"SoftwareOnly", {false, false}, 1, FALSE, 1, 1, FALSE},
        ChoiceCase{"OwnChoiceKept", {false, false}, 1, FALSE, -1, 1, FALSE},
        ChoiceCase{"HardwareThirdNotUsed", {false, false, true}, 2, TRUE, 1, 1, FALSE},
        ChoiceCase{"HardwareThirdOwnChoice", {false, false, true}, 2, TRUE, -1, 2, TRUE},
        ChoiceCase{"HardwareFirst", {true, false}, 0, TRUE, 1, 1, FALSE},
        ChoiceCase{"AskedIndexOutOfRange", {false, false}, 1, FALSE, 7, 1, FALSE},
        ChoiceCase{"SingleDriver", {false}, 0, FALSE, -1, 0, FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

struct InitFailure {
    const char* name;
    const char* call;  // null: the display itself is the cause
    int drivers;       // DirectDraw drivers of the display
    int devices;       // Direct3D devices
    BOOL result;
    std::string trace;
};

class InitializeFailures : public FrameworkTest,
                           public ::testing::WithParamInterface<InitFailure> {};

TEST_P(InitializeFailures, ReportAndRelease) {
    const InitFailure& c = GetParam();
    dx::Display d = SoftwareDisplay();
    d.drivers.resize(static_cast<size_t>(c.drivers));
    d.devices.resize(static_cast<size_t>(c.devices));
    dx::SetDisplay(d);
    if (c.call != nullptr)
        Fail(c.call, DDERR_GENERIC);
    EXPECT_EQ(framework->Initialize(TestWindow()), c.result);
    EXPECT_EQ(TraceText(), c.trace);
    if (!c.result) {
        ExpectNothingHeld();
        // The second step has nothing to work on and fails without touching anything.
        EXPECT_FALSE(framework->CreateDevice());
        ExpectNothingHeld();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InitializeFailures,
    ::testing::Values(
        InitFailure{"Enumerate", "DirectDrawEnumerate", 1, 2, FALSE,
                    Trace("無法瀏覽 DirectDraw driver.\n%s", DDERR_GENERIC)},
        InitFailure{"NoDirectDrawDriver", nullptr, 0, 2, FALSE,
                    Trace("建立 DirectDraw 物件失敗.\n%s", DDERR_INVALIDDIRECTDRAWGUID)},
        InitFailure{"Modes", "EnumDisplayModes", 1, 2, TRUE,
                    Trace("瀏覽顯示模式失敗.\n%s", DDERR_GENERIC)},
        InitFailure{"NoDirectX5", "QueryInterface", 1, 2, FALSE,
                    Trace("要求 DirectX 5 及其以後的版本.\n%s", DDERR_GENERIC)},
        InitFailure{"EnumDevices", "EnumDevices", 1, 2, FALSE,
                    Trace("無法瀏覽 Direct3D drivers.\n%s", DDERR_GENERIC)},
        InitFailure{"NoDevice", nullptr, 1, 0, FALSE, Trace("找不到任何適合的 Direct3D driver.")}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeviceFailure {
    const char* name;
    const char* call;
    int times;
    int bits;  // display depth
    BOOL result;
    std::string trace;
    int driver;  // the driver in use afterwards
};

const std::string kToRamp = Trace("Not enough memory, so change device to Ramp Emulation");
const std::string kUnsupported = Trace("Your computer does not support this application!");

class CreateDeviceFailures : public FrameworkTest,
                             public ::testing::WithParamInterface<DeviceFailure> {};

TEST_P(CreateDeviceFailures, ReportFallBackOrRelease) {
    const DeviceFailure& c = GetParam();
    dx::Display d = SoftwareDisplay();
    d.bitsPerPixel = c.bits;
    dx::SetDisplay(d);
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    Fail(c.call, DDERR_GENERIC, c.times);
    framework->options()->driverIndex = 1;
    EXPECT_EQ(framework->CreateDevice(), c.result);
    EXPECT_EQ(TraceText(), c.trace);
    if (c.result) {
        EXPECT_TRUE(framework->ready());
        EXPECT_EQ(framework->d3dDriverIndex(), c.driver);
        EXPECT_NE(framework->world(), nullptr);
        EXPECT_NE(framework->rmViewport(), nullptr);
    } else {
        ExpectNothingHeld();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CreateDeviceFailures,
    ::testing::Values(
        DeviceFailure{"CooperativeLevel", "SetCooperativeLevel", -1, 32, FALSE,
                      Trace("呼叫 lpDD->SetCooperativeLevel 失敗.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"PrimaryOnce", "CreateSurface", 1, 32, TRUE, kToRamp, 0},
        DeviceFailure{"SurfacesNever", "CreateSurface", -1, 32, FALSE, kToRamp + kUnsupported, 0},
        DeviceFailure{"ClipperOnce", "DirectDrawCreateClipper", 1, 32, TRUE,
                      Trace("建立 DirectDraw clipper 物件失敗.\n%s", DDERR_GENERIC) + kToRamp, 0},
        DeviceFailure{"ClipperNever", "DirectDrawCreateClipper", -1, 32, FALSE,
                      Trace("建立 DirectDraw clipper 物件失敗.\n%s", DDERR_GENERIC) + kToRamp +
                          Trace("建立 DirectDraw clipper 物件失敗.\n%s", DDERR_GENERIC) +
                          kUnsupported,
                      0},
        DeviceFailure{"ClipperWindow", "SetHWnd", 1, 32, TRUE,
                      Trace("使 clipper 依循視窗範圍的設定失敗.\n%s", DDERR_GENERIC) + kToRamp, 0},
        DeviceFailure{
            "ClipperOnPrimary", "SetClipper", 1, 32, TRUE,
            Trace("設定 clipper 物件至 primary surface 失敗.\n%s", DDERR_GENERIC) + kToRamp, 0},
        DeviceFailure{"PrimaryDescription", "GetSurfaceDesc", 1, 32, FALSE,
                      Trace("無法取得 primary surface 的描述.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"PaletteMade", "CreatePalette", 1, 8, FALSE,
                      Trace("建立調色盤失敗.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"PaletteOnPrimary", "SetPalette", 1, 8, FALSE,
                      Trace("將調色盤設定至 primary surface 失敗.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"ZBufferAttachOnce", "AddAttachedSurface", 1, 32, TRUE,
                      Trace("聯繫此 z-buffer 至 back surface 失敗.\n%s", DDERR_GENERIC) + kToRamp,
                      0},
        DeviceFailure{"Devices", "CreateDevice", 1, 32, FALSE,
                      Trace("建立 Direct3DDevice 物件失敗.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"Viewport", "CreateViewport", 1, 32, FALSE,
                      Trace("建立 IDirect3DViewport2 物件失敗.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"ViewportOnDevice", "AddViewport", 1, 32, FALSE,
                      Trace("將 viewport 加到 Direct3D device 失敗.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"ViewportData", "SetViewport2", 1, 32, FALSE,
                      Trace("設定 viewport 屬性失敗.\n%s", DDERR_GENERIC), 1},
        DeviceFailure{"CurrentViewport", "SetCurrentViewport", 1, 32, FALSE,
                      Trace("設定目前作用中的 viewport 動作失敗.\n%s", DDERR_GENERIC), 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Video memory that runs out at the back buffer or at the z-buffer.
struct MemoryCase {
    const char* name;
    bool hardware0, hardware1;
    DWORD videoMemory;
    BOOL result;
    std::string trace;
    DWORD zbufferMemory;  // where the z-buffer ends up
};

constexpr DWORD kBackBytes = 96 * 64 * 4;
constexpr DWORD kZBytes = 96 * 64 * 2;

class MemoryFallBack : public FrameworkTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MemoryFallBack, NextLowerDriver) {
    const MemoryCase& c = GetParam();
    dx::Display d = SoftwareDisplay();
    d.devices = {Device("Driver Zero", kHalA, c.hardware0),
                 Device("Driver One", kHalB, c.hardware1)};
    d.videoMemory = c.videoMemory;
    dx::SetDisplay(d);
    EXPECT_EQ(Create(1), c.result);
    EXPECT_EQ(TraceText(), c.trace);
    if (!c.result) {
        ExpectNothingHeld();
        return;
    }
    EXPECT_EQ(framework->d3dDriverIndex(), 0);
    EXPECT_EQ(framework->videoMemory(), c.hardware0 ? TRUE : FALSE);
    ASSERT_NE(framework->zbuffer(), nullptr);
    DDSCAPS caps;
    framework->zbuffer()->GetCaps(&caps);
    EXPECT_EQ(caps.dwCaps & (DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY), c.zbufferMemory);
    EXPECT_EQ(framework->d3dDevice()->Info().name, "Driver Zero");
}

const std::string kToZero = Trace("Not enough memory, so change device to Driver Zero");

INSTANTIATE_TEST_SUITE_P(
    Memory, MemoryFallBack,
    ::testing::Values(MemoryCase{"BackBuffer", false, true, 0, TRUE, kToZero, DDSCAPS_SYSTEMMEMORY},
                      MemoryCase{"ZBuffer", false, true, kBackBytes + kZBytes - 1, TRUE, kToZero,
                                 DDSCAPS_SYSTEMMEMORY},
                      MemoryCase{"BothHardwareNoMemory", true, true, 0, FALSE,
                                 kToZero + kUnsupported, 0},
                      MemoryCase{"ZBufferNeverFits", true, true, kBackBytes + kZBytes - 1, FALSE,
                                 kToZero + kUnsupported, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DepthCase {
    const char* name;
    DWORD mask;
    DWORD bits;  // 0: no z-buffer
};

class ZBufferDepth : public FrameworkTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(ZBufferDepth, FirstSupportedDepthOrNone) {
    const DepthCase& c = GetParam();
    dx::Display d = SoftwareDisplay();
    d.devices[1].zbufferDepths = c.mask;
    dx::SetDisplay(d);
    ASSERT_TRUE(Create());
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    if (c.bits == 0) {
        EXPECT_EQ(framework->zbuffer(), nullptr);
        // Frames are still drawn: clearing skips the depth it does not have.
        framework->RenderFrame();
        EXPECT_TRUE(TraceText().empty()) << TraceText();
        return;
    }
    ASSERT_NE(framework->zbuffer(), nullptr);
    DDPIXELFORMAT format;
    framework->zbuffer()->GetPixelFormat(&format);
    EXPECT_EQ(format.dwRGBBitCount, c.bits);
    EXPECT_EQ(framework->zbuffer()->Width(), W);
    EXPECT_EQ(framework->zbuffer()->Height(), H);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, ZBufferDepth,
    ::testing::Values(DepthCase{"None", 0, 0},
                      DepthCase{"All", DDBD_8 | DDBD_16 | DDBD_24 | DDBD_32, 16},
                      DepthCase{"TwentyFour", DDBD_24 | DDBD_32 | DDBD_8, 24},
                      DepthCase{"Eight", DDBD_8 | DDBD_32, 8}, DepthCase{"ThirtyTwo", DDBD_32, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreationTest, WindowedSurfacesAndViewport) {
    ASSERT_TRUE(Create());
    const CRenderFramework& f = *framework;
    EXPECT_EQ(f.dd()->CooperativeLevel(), DDSCL_NORMAL);
    EXPECT_EQ(f.clientRect().left, 100);
    EXPECT_EQ(f.clientRect().bottom, 50 + H);
    EXPECT_EQ(f.renderRect().left, 0);
    EXPECT_EQ(f.renderRect().right, W);
    EXPECT_EQ(f.renderRect().bottom, H);
    EXPECT_EQ(f.bitsPerPixel(), 32);
    EXPECT_EQ(f.back()->Width(), W);
    EXPECT_EQ(f.back()->Height(), H);
    DDSCAPS caps;
    f.back()->GetCaps(&caps);
    EXPECT_TRUE(caps.dwCaps & DDSCAPS_OFFSCREENPLAIN);
    EXPECT_TRUE(caps.dwCaps & DDSCAPS_3DDEVICE);
    // The clipper follows the window; the primary holds the only reference.
    dx::Clipper* clipper = nullptr;
    ASSERT_EQ(f.primary()->GetClipper(&clipper), DD_OK);
    HWND followed = nullptr;
    clipper->GetHWnd(&followed);
    EXPECT_EQ(followed, TestWindow());
    EXPECT_EQ(clipper->Release(), 1u);
    EXPECT_EQ(f.palette(), nullptr);

    D3DVIEWPORT2 v;
    ASSERT_EQ(f.d3dViewport()->GetViewport2(&v), D3D_OK);
    const float a = static_cast<float>(H) / W;
    EXPECT_EQ(v.dwWidth, static_cast<DWORD>(W));
    EXPECT_EQ(v.dwHeight, static_cast<DWORD>(H));
    EXPECT_FLOAT_EQ(v.dvClipX, -1.0f);
    EXPECT_FLOAT_EQ(v.dvClipY, a);
    EXPECT_FLOAT_EQ(v.dvClipWidth, 2.0f);
    EXPECT_FLOAT_EQ(v.dvClipHeight, 2 * a);
    EXPECT_FLOAT_EQ(v.dvMaxZ, 1.0f);
    d3d::Viewport* current = nullptr;
    ASSERT_EQ(f.d3dDevice()->GetCurrentViewport(&current), D3D_OK);
    EXPECT_EQ(current, f.d3dViewport());
    current->Release();

    struct State {
        D3DRENDERSTATETYPE state;
        DWORD value;
    };
    for (State s : {State{D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1},
                    {D3DRENDERSTATE_ZENABLE, 1},
                    {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
                    {D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID},
                    {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
                    {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
                    {D3DRENDERSTATE_ZWRITEENABLE, 1}}) {
        DWORD value = 0;
        f.d3dDevice()->GetRenderState(s.state, &value);
        EXPECT_EQ(value, s.value) << "render state " << s.state;
    }
    DWORD ambient = 0;
    f.d3dDevice()->GetLightState(D3DLIGHTSTATE_AMBIENT, &ambient);
    EXPECT_EQ(ambient, 0x1E1E1E1Eu);

    // Two devices on the back surface; Retained Mode draws through the second.
    EXPECT_NE(f.d3dDevice(), f.rmD3DDevice());
    EXPECT_EQ(f.d3dDevice()->Target(), f.back());
    EXPECT_EQ(f.rmD3DDevice()->Target(), f.back());
    d3d::Device* wrapped = nullptr;
    ASSERT_EQ(f.rmDevice()->GetDirect3DDevice2(&wrapped), D3DRM_OK);
    EXPECT_EQ(wrapped, f.rmD3DDevice());
    wrapped->Release();
    EXPECT_EQ(f.camera()->GetParent(), f.scene());
    EXPECT_EQ(f.scene()->GetParent(), nullptr);
    EXPECT_EQ(f.rmViewport()->GetCamera().get(), f.camera());
    EXPECT_EQ(f.rmViewport()->GetWidth(), static_cast<DWORD>(W));
    EXPECT_EQ(f.rmViewport()->GetHeight(), static_cast<DWORD>(H));
    EXPECT_EQ(f.world()->Device(), f.d3dDevice());
    EXPECT_EQ(f.world()->Viewport(), f.d3dViewport());
    EXPECT_EQ(f.clearEachFrame, 1);
}

// The flag bytes of the palette on an 8-bit display, in a window and in full screen.
struct PaletteCase {
    const char* name;
    bool fullscreen;
    std::vector<std::pair<int, BYTE>> flags;  // entry, flag byte
};

class PaletteFlags : public FrameworkTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(PaletteFlags, EightBitDisplay) {
    const PaletteCase& c = GetParam();
    dx::Display d = SoftwareDisplay();
    d.bitsPerPixel = 8;
    dx::SetDisplay(d);
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    framework->options()->driverIndex = 1;
    if (c.fullscreen) {
        framework->options()->fullscreen = 1;
        framework->options()->bitsPerPixel = 8;
    }
    ASSERT_TRUE(framework->CreateDevice()) << TraceText();
    dx::Palette* palette = framework->palette();
    ASSERT_NE(palette, nullptr);
    for (auto [entry, flag] : c.flags)
        EXPECT_EQ(palette->Entry(entry).peFlags, flag) << "entry " << entry;
    // The system palette as read keeps its colours and its own flags.
    EXPECT_EQ(framework->systemPalette()[255].peRed, 255);
    EXPECT_EQ(framework->systemPalette()[255].peFlags, 0);
    EXPECT_EQ(palette->Entry(255).peRed, 255);
    EXPECT_EQ(palette->Entry(1).peRed, 128);

    for (dx::Surface* s : {framework->primary(), framework->back()}) {
        dx::Palette* attached = nullptr;
        ASSERT_EQ(s->GetPalette(&attached), DD_OK);
        EXPECT_EQ(attached, palette);
        attached->Release();
    }

    // Activation attaches it again; deactivation does not.
    framework->primary()->SetPalette(nullptr);
    framework->back()->SetPalette(nullptr);
    dx::Palette* attached = nullptr;
    framework->Activate(0);
    EXPECT_EQ(framework->primary()->GetPalette(&attached), DDERR_NOPALETTEATTACHED);
    framework->Activate(1);
    for (dx::Surface* s : {framework->primary(), framework->back()}) {
        ASSERT_EQ(s->GetPalette(&attached), DD_OK);
        EXPECT_EQ(attached, palette);
        attached->Release();
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, PaletteFlags,
                         ::testing::Values(PaletteCase{"Window",
                                                       false,
                                                       {{0, 0x40},
                                                        {9, 0x40},
                                                        {10, 0x44},
                                                        {15, 0x44},
                                                        {16, 0x01},
                                                        {238, 0x01},
                                                        {239, 0x85},
                                                        {245, 0x85},
                                                        {246, 0x40},
                                                        {255, 0x40}}},
                                           PaletteCase{"FullScreen",
                                                       true,
                                                       {{0, 0x40},
                                                        {1, 0x44},
                                                        {15, 0x44},
                                                        {16, 0x01},
                                                        {238, 0x01},
                                                        {239, 0x85},
                                                        {254, 0x85},
                                                        {255, 0x00}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreationTest, DeepDisplayHasNoPalette) {
    ASSERT_TRUE(Create());
    EXPECT_EQ(framework->palette(), nullptr);
    framework->Activate(1);
    dx::Palette* attached = nullptr;
    EXPECT_EQ(framework->primary()->GetPalette(&attached), DDERR_NOPALETTEATTACHED);
}

TEST_F(CreationTest, FullScreenFlippingChain) {
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    FrameworkOptions& o = *framework->options();
    o.driverIndex = 1;
    o.fullscreen = 1;
    o.width = 800;
    o.height = 600;
    o.bitsPerPixel = 16;
    ASSERT_TRUE(framework->CreateDevice()) << TraceText();
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    EXPECT_TRUE(framework->fullscreen());
    EXPECT_EQ(framework->dd()->CooperativeLevel(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    EXPECT_EQ(framework->dd()->BitsPerPixel(), 16);
    EXPECT_EQ(framework->bitsPerPixel(), 16);
    EXPECT_EQ(framework->renderRect().right, 800);
    EXPECT_EQ(framework->renderRect().bottom, 600);
    DDSCAPS caps;
    framework->primary()->GetCaps(&caps);
    EXPECT_TRUE(caps.dwCaps & DDSCAPS_FLIP);
    framework->back()->GetCaps(&caps);
    EXPECT_TRUE(caps.dwCaps & DDSCAPS_BACKBUFFER);
    EXPECT_EQ(framework->back()->Width(), 800);
    EXPECT_EQ(framework->zbuffer()->Height(), 600);
    EXPECT_EQ(framework->rmViewport()->GetWidth(), 800u);

    // Lost surfaces in full screen come back with the primary.
    dx::LoseSurfaces();
    framework->RenderFrame();
    EXPECT_EQ(framework->primary()->IsLost(), DD_OK);
    EXPECT_EQ(framework->back()->IsLost(), DD_OK);
    EXPECT_TRUE(TraceText().empty()) << TraceText();
}

TEST_F(CreationTest, FullScreenDefaultsAndModeFailure) {
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    framework->options()->driverIndex = 1;
    framework->options()->fullscreen = 1;
    // No size given: 640 x 480 at the framework's own 16 bits.
    ASSERT_TRUE(framework->CreateDevice()) << TraceText();
    EXPECT_EQ(framework->renderRect().right, 640);
    EXPECT_EQ(framework->renderRect().bottom, 480);
    EXPECT_EQ(framework->dd()->BitsPerPixel(), 16);
    framework->ReleaseAll();

    ASSERT_TRUE(framework->Initialize(TestWindow()));
    framework->options()->width = 700;  // not a mode of the display
    EXPECT_FALSE(framework->CreateDevice());
    EXPECT_EQ(TraceText(), Trace("設定螢幕解析度以及色彩數失敗.\n%s", DDERR_INVALIDMODE));
    ExpectNothingHeld();
}

TEST_F(CreationTest, FullScreenMemoryFallBack) {
    dx::Display d = SoftwareDisplay();
    d.devices = {Device("Driver Zero", kHalA, false), Device("Driver One", kHalB, true)};
    d.videoMemory = 0;
    dx::SetDisplay(d);
    // A failing flip is ignored; counting what it consumed tells how often it ran.
    Fail("FlipToGDISurface", DDERR_GENERIC, 10);
    auto flips = [] { return 10 - dx::CurrentDisplay().failures.at("FlipToGDISurface").times; };
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    framework->options()->driverIndex = 1;
    framework->options()->fullscreen = 1;
    ASSERT_TRUE(framework->CreateDevice());
    EXPECT_EQ(TraceText(), Trace("Not enough memory, so change device to Driver Zero"));
    EXPECT_EQ(framework->d3dDriverIndex(), 0);
    EXPECT_FALSE(framework->videoMemory());
    EXPECT_EQ(flips(), 1) << "back to the GDI surface before the message";

    // Below the first driver: flipped again before giving up.
    framework->ReleaseAll();
    dx::Display d2 = dx::CurrentDisplay();
    d2.devices[0].hardware = true;
    dx::SetDisplay(d2);
    ClearTrace();
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    framework->options()->driverIndex = 1;
    EXPECT_FALSE(framework->CreateDevice());
    EXPECT_EQ(TraceText(), Trace("Not enough memory, so change device to Driver Zero") +
                               Trace("Your computer does not support this application!"));
    EXPECT_EQ(flips(), 3);
}

TEST_F(CreationTest, WindowFallBackDoesNotFlip) {
    dx::Display d = SoftwareDisplay();
    d.devices = {Device("Driver Zero", kHalA, false), Device("Driver One", kHalB, true)};
    d.videoMemory = 0;
    d.failures["FlipToGDISurface"] = dx::CallFailure{DDERR_GENERIC, 10};
    dx::SetDisplay(d);
    ASSERT_TRUE(Create());
    EXPECT_EQ(dx::CurrentDisplay().failures.at("FlipToGDISurface").times, 10);
}

TEST_F(CreationTest, InitializeAgainReleasesFirst) {
    ASSERT_TRUE(Create());
    dx::DirectDraw* first = framework->dd();
    ASSERT_TRUE(framework->Initialize(TestWindow()));
    EXPECT_FALSE(framework->ready());
    EXPECT_EQ(framework->primary(), nullptr);
    EXPECT_EQ(framework->d3dDevice(), nullptr);
    EXPECT_NE(framework->dd(), nullptr);
    (void)first;
    EXPECT_EQ(dx::VideoMemoryUsed(), 0u);
}

}  // namespace
}  // namespace fwtest
