#pragma once
// DirectDraw over the simulated display (display.h): driver enumeration, the DirectDraw
// object, cooperative level, display modes and the making of surfaces and palettes.
#include "platform/dx/clipper.h"
#include "platform/dx/ddraw_types.h"
#include "platform/dx/display.h"
#include "platform/dx/palette.h"
#include "platform/dx/surface.h"
#include "platform/dx/unknown.h"

namespace d3d {
class Direct3D;
}

namespace dx {

using LPDDENUMCALLBACK = BOOL (*)(GUID* guid, const char* description, const char* name,
                                  void* context);
using LPDDENUMMODESCALLBACK = HRESULT (*)(DDSURFACEDESC* mode, void* context);

class DirectDraw : public Unknown {
  public:
    explicit DirectDraw(int driverIndex) : driver_(driverIndex) {}

    HRESULT GetCaps(DDCAPS* hardware, DDCAPS* software);
    HRESULT SetCooperativeLevel(HWND window, DWORD flags);
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
    HRESULT RestoreDisplayMode();
    HRESULT GetDisplayMode(DDSURFACEDESC* mode);
    HRESULT EnumDisplayModes(DWORD flags, DDSURFACEDESC* filter, void* context,
                             LPDDENUMMODESCALLBACK callback);
    HRESULT CreateSurface(DDSURFACEDESC* desc, Surface** out, void* outer);
    HRESULT CreatePalette(DWORD caps, PALETTEENTRY* entries, Palette** out, void* outer);
    HRESULT CreateClipper(DWORD flags, Clipper** out, void* outer);
    HRESULT FlipToGDISurface();
    // QueryInterface for the Direct3D interface of this DirectDraw object.
    HRESULT QueryDirect3D(d3d::Direct3D** out);

    DWORD CooperativeLevel() const { return level_; }
    int BitsPerPixel() const;

  private:
    HRESULT MakeSurface(const DDSURFACEDESC& desc, DWORD caps, int width, int height,
                        Surface** out);

    int driver_;
    DWORD level_ = 0;
    HWND window_ = nullptr;
    DisplayModeInfo mode_{};  // set by SetDisplayMode; 0 = the display's own
};

HRESULT DirectDrawEnumerate(LPDDENUMCALLBACK callback, void* context);
// guid null: the primary display driver.
HRESULT DirectDrawCreate(const GUID* guid, DirectDraw** out, void* outer);

}  // namespace dx
