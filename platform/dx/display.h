#pragma once
// The simulated display that DirectDraw and Direct3D report: its drivers, capabilities,
// depth, modes and video memory. Every device draws through the same GL renderer; the
// description decides only what the calls report and which of them fail, so tests can
// drive each fall-back path of a program's set-up.
#include <map>
#include <string>
#include <vector>

#include "platform/dx/ddraw_types.h"

namespace dx {

struct DisplayDriverInfo {
    std::string name = "Primary Device";
    std::string description = "Primary Device";
    bool hasGuid = false;  // the primary driver has none
    GUID guid{};
    DWORD caps = DDCAPS_3D | DDCAPS_BLT | DDCAPS_BLTCOLORFILL | DDCAPS_PALETTE;
};

struct D3DDeviceInfo {
    std::string name;
    std::string description;
    GUID guid{};
    bool hardware = false;
    DWORD colorModel = 2;           // D3DCOLOR_MONO 1, D3DCOLOR_RGB 2
    DWORD zbufferDepths = DDBD_16;  // 0: the device has no z-buffer
    DWORD renderDepths = DDBD_8 | DDBD_16 | DDBD_24 | DDBD_32;
    bool perspectiveTextures = true;
};

struct DisplayModeInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

struct CallFailure {
    HRESULT code = DDERR_GENERIC;
    int times = -1;  // how many calls fail; -1 every one
};

struct Display {
    std::vector<DisplayDriverInfo> drivers;
    std::vector<D3DDeviceInfo> devices;
    int width = 1280;
    int height = 1024;
    int bitsPerPixel = 32;
    std::vector<DisplayModeInfo> modes;
    DWORD videoMemory = 256u << 20;  // bytes
    // A call named here returns the code instead of doing its work. Names are the member
    // or function names as the programs write them: DirectDrawEnumerate, DirectDrawCreate,
    // DirectDrawCreateClipper, GetCaps, SetCooperativeLevel, SetDisplayMode,
    // EnumDisplayModes, CreateSurface, CreatePalette, FlipToGDISurface, QueryInterface
    // (DirectDraw to Direct3D); of surfaces GetSurfaceDesc, GetAttachedSurface,
    // AddAttachedSurface, Blt, Flip, GetDC, Restore, SetClipper, SetPalette; SetHWnd;
    // EnumDevices, FindDevice, CreateDevice, CreateViewport, CreateLight, CreateMaterial;
    // SetViewport2, AddLight, Clear, SetLight, SetMaterial, GetHandle; of devices
    // AddViewport, SetCurrentViewport, SetTransform, GetTransform, SetRenderState,
    // SetLightState, BeginScene, EndScene, DrawPrimitive, DrawIndexedPrimitive, Begin,
    // BeginIndexed.
    std::map<std::string, CallFailure, std::less<>> failures;

    // One primary driver; "Ramp Emulation", "RGB Emulation" and, only when the GL
    // renderer is a real GPU, "Direct3D HAL"; the screen's depth (24 or 32) and size.
    static Display Default();
};

// The description in force; the first call takes Display::Default().
const Display& CurrentDisplay();
void SetDisplay(const Display& display);
void ResetDisplay();

// DD_OK, or the code the description chose for this call (one use consumed).
HRESULT FailureOf(const char* call);

// Video memory held by live surfaces, in bytes.
DWORD VideoMemoryUsed();

// Every live surface, or one, reports DDERR_SURFACELOST until it is restored.
class Surface;
void LoseSurfaces();
void LoseSurface(Surface* surface);

// Known device identifiers of the default description.
extern const GUID IID_RampDevice;
extern const GUID IID_RGBDevice;
extern const GUID IID_HALDevice;

}  // namespace dx
