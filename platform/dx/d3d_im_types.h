#pragma once
// Constants and records of the Direct3D immediate-mode calls, with their documented values.
#include "platform/dx/d3d_types.h"
#include "platform/dx/ddraw_types.h"

using D3DMATERIALHANDLE = DWORD;
using D3DTEXTUREHANDLE = DWORD;
using D3DCOLORMODEL = DWORD;

inline constexpr D3DCOLORMODEL D3DCOLOR_MONO = 1;
inline constexpr D3DCOLORMODEL D3DCOLOR_RGB = 2;

struct D3DCOLORVALUE {
    D3DVALUE r = 0;
    D3DVALUE g = 0;
    D3DVALUE b = 0;
    D3DVALUE a = 0;
};

struct D3DVERTEX {
    D3DVALUE x = 0, y = 0, z = 0;
    D3DVALUE nx = 0, ny = 0, nz = 0;
    D3DVALUE tu = 0, tv = 0;
};

struct D3DRECT {
    LONG x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

using D3DPRIMITIVETYPE = int;
inline constexpr D3DPRIMITIVETYPE D3DPT_POINTLIST = 1;
inline constexpr D3DPRIMITIVETYPE D3DPT_LINELIST = 2;
inline constexpr D3DPRIMITIVETYPE D3DPT_LINESTRIP = 3;
inline constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLELIST = 4;
inline constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLESTRIP = 5;
inline constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLEFAN = 6;

using D3DVERTEXTYPE = int;
inline constexpr D3DVERTEXTYPE D3DVT_VERTEX = 1;
inline constexpr D3DVERTEXTYPE D3DVT_LVERTEX = 2;
inline constexpr D3DVERTEXTYPE D3DVT_TLVERTEX = 3;

inline constexpr DWORD D3DDP_WAIT = 0x00000001;

using D3DTRANSFORMSTATETYPE = int;
inline constexpr D3DTRANSFORMSTATETYPE D3DTRANSFORMSTATE_WORLD = 1;
inline constexpr D3DTRANSFORMSTATETYPE D3DTRANSFORMSTATE_VIEW = 2;
inline constexpr D3DTRANSFORMSTATETYPE D3DTRANSFORMSTATE_PROJECTION = 3;

using D3DLIGHTSTATETYPE = int;
inline constexpr D3DLIGHTSTATETYPE D3DLIGHTSTATE_MATERIAL = 1;
inline constexpr D3DLIGHTSTATETYPE D3DLIGHTSTATE_AMBIENT = 2;
inline constexpr D3DLIGHTSTATETYPE D3DLIGHTSTATE_COLORMODEL = 3;
inline constexpr D3DLIGHTSTATETYPE D3DLIGHTSTATE_FOGMODE = 4;
inline constexpr D3DLIGHTSTATETYPE D3DLIGHTSTATE_FOGSTART = 5;
inline constexpr D3DLIGHTSTATETYPE D3DLIGHTSTATE_FOGEND = 6;
inline constexpr D3DLIGHTSTATETYPE D3DLIGHTSTATE_FOGDENSITY = 7;

using D3DRENDERSTATETYPE = int;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_TEXTUREHANDLE = 1;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_ZENABLE = 7;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_FILLMODE = 8;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_SHADEMODE = 9;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_ZWRITEENABLE = 14;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_SRCBLEND = 19;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_DESTBLEND = 20;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_CULLMODE = 22;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_ZFUNC = 23;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_DITHERENABLE = 26;
inline constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_ALPHABLENDENABLE = 27;
inline constexpr int D3DRENDERSTATE_COUNT = 64;  // states kept per device

inline constexpr DWORD D3DFILL_POINT = 1;
inline constexpr DWORD D3DFILL_WIREFRAME = 2;
inline constexpr DWORD D3DFILL_SOLID = 3;
inline constexpr DWORD D3DSHADE_FLAT = 1;
inline constexpr DWORD D3DSHADE_GOURAUD = 2;
inline constexpr DWORD D3DSHADE_PHONG = 3;
inline constexpr DWORD D3DCULL_NONE = 1;
inline constexpr DWORD D3DCULL_CW = 2;
inline constexpr DWORD D3DCULL_CCW = 3;
inline constexpr DWORD D3DCMP_NEVER = 1;
inline constexpr DWORD D3DCMP_LESS = 2;
inline constexpr DWORD D3DCMP_EQUAL = 3;
inline constexpr DWORD D3DCMP_LESSEQUAL = 4;
inline constexpr DWORD D3DCMP_GREATER = 5;
inline constexpr DWORD D3DCMP_NOTEQUAL = 6;
inline constexpr DWORD D3DCMP_GREATEREQUAL = 7;
inline constexpr DWORD D3DCMP_ALWAYS = 8;
inline constexpr DWORD D3DBLEND_ZERO = 1;
inline constexpr DWORD D3DBLEND_ONE = 2;
inline constexpr DWORD D3DBLEND_SRCCOLOR = 3;
inline constexpr DWORD D3DBLEND_INVSRCCOLOR = 4;
inline constexpr DWORD D3DBLEND_SRCALPHA = 5;
inline constexpr DWORD D3DBLEND_INVSRCALPHA = 6;

using D3DLIGHTTYPE = int;
inline constexpr D3DLIGHTTYPE D3DLIGHT_POINT = 1;
inline constexpr D3DLIGHTTYPE D3DLIGHT_SPOT = 2;
inline constexpr D3DLIGHTTYPE D3DLIGHT_DIRECTIONAL = 3;
inline constexpr D3DLIGHTTYPE D3DLIGHT_PARALLELPOINT = 4;
inline constexpr DWORD D3DLIGHT_ACTIVE = 0x00000001;
inline constexpr DWORD D3DLIGHT_NO_SPECULAR = 0x00000002;

inline constexpr DWORD D3DCLEAR_TARGET = 0x00000001;
inline constexpr DWORD D3DCLEAR_ZBUFFER = 0x00000002;

// Device description flags and capabilities.
inline constexpr DWORD D3DDD_COLORMODEL = 0x00000001;
inline constexpr DWORD D3DDD_DEVCAPS = 0x00000002;
inline constexpr DWORD D3DDD_TRICAPS = 0x00000020;
inline constexpr DWORD D3DDD_DEVICERENDERBITDEPTH = 0x00000080;
inline constexpr DWORD D3DDD_DEVICEZBUFFERBITDEPTH = 0x00000100;
inline constexpr DWORD D3DDEVCAPS_SORTINCREASINGZ = 0x00000004;
inline constexpr DWORD D3DDEVCAPS_TEXTURESYSTEMMEMORY = 0x00000100;
inline constexpr DWORD D3DDEVCAPS_TEXTUREVIDEOMEMORY = 0x00000200;
inline constexpr DWORD D3DPTEXTURECAPS_PERSPECTIVE = 0x00000001;
inline constexpr DWORD D3DPSHADECAPS_COLORGOURAUDRGB = 0x00000008;

inline constexpr HRESULT D3DENUMRET_CANCEL = 0;
inline constexpr HRESULT D3DENUMRET_OK = 1;

inline constexpr DWORD D3DFDS_COLORMODEL = 0x00000001;
inline constexpr DWORD D3DFDS_GUID = 0x00000002;
inline constexpr DWORD D3DFDS_HARDWARE = 0x00000004;

struct D3DPRIMCAPS {
    DWORD dwSize = sizeof(D3DPRIMCAPS);
    DWORD dwMiscCaps = 0;
    DWORD dwRasterCaps = 0;
    DWORD dwZCmpCaps = 0;
    DWORD dwSrcBlendCaps = 0;
    DWORD dwDestBlendCaps = 0;
    DWORD dwAlphaCmpCaps = 0;
    DWORD dwShadeCaps = 0;
    DWORD dwTextureCaps = 0;
    DWORD dwTextureFilterCaps = 0;
    DWORD dwTextureBlendCaps = 0;
    DWORD dwTextureAddressCaps = 0;
    DWORD dwStippleWidth = 0;
    DWORD dwStippleHeight = 0;
};

struct D3DDEVICEDESC {
    DWORD dwSize = sizeof(D3DDEVICEDESC);
    DWORD dwFlags = 0;
    D3DCOLORMODEL dcmColorModel = 0;  // 0 on the side (hardware / software) that is not this device
    DWORD dwDevCaps = 0;
    BOOL bClipping = FALSE;
    D3DPRIMCAPS dpcLineCaps{};
    D3DPRIMCAPS dpcTriCaps{};
    DWORD dwDeviceRenderBitDepth = 0;
    DWORD dwDeviceZBufferBitDepth = 0;
    DWORD dwMaxBufferSize = 0;
    DWORD dwMaxVertexCount = 0;
    DWORD reserved[14] = {};  // keeps the documented size
};
static_assert(sizeof(D3DPRIMCAPS) == 56);
static_assert(sizeof(D3DDEVICEDESC) == 204);

struct D3DFINDDEVICESEARCH {
    DWORD dwSize = sizeof(D3DFINDDEVICESEARCH);
    DWORD dwFlags = 0;
    BOOL bHardware = FALSE;
    D3DCOLORMODEL dcmColorModel = 0;
    GUID guid{};
    DWORD reserved[15] = {};
};
static_assert(sizeof(D3DFINDDEVICESEARCH) == 92);

struct D3DFINDDEVICERESULT {
    DWORD dwSize = sizeof(D3DFINDDEVICERESULT);
    GUID guid{};
    D3DDEVICEDESC ddHwDesc{};
    D3DDEVICEDESC ddSwDesc{};
};
static_assert(sizeof(D3DFINDDEVICERESULT) == 428);

struct D3DLIGHT2 {
    DWORD dwSize = sizeof(D3DLIGHT2);
    D3DLIGHTTYPE dltType = D3DLIGHT_POINT;
    D3DCOLORVALUE dcvColor{};
    D3DVECTOR dvPosition{};
    D3DVECTOR dvDirection{};
    D3DVALUE dvRange = 0;
    D3DVALUE dvFalloff = 0;
    D3DVALUE dvAttenuation0 = 0;
    D3DVALUE dvAttenuation1 = 0;
    D3DVALUE dvAttenuation2 = 0;
    D3DVALUE dvTheta = 0;  // umbra: full strength inside this cone angle
    D3DVALUE dvPhi = 0;    // penumbra: no light outside this cone angle
    DWORD dwFlags = 0;
};
using D3DLIGHT = D3DLIGHT2;
static_assert(sizeof(D3DLIGHT2) == 80);

struct D3DMATERIAL {
    DWORD dwSize = sizeof(D3DMATERIAL);
    D3DCOLORVALUE diffuse{};
    D3DCOLORVALUE ambient{};
    D3DCOLORVALUE specular{};
    D3DCOLORVALUE emissive{};
    D3DVALUE power = 0;
    D3DTEXTUREHANDLE hTexture = 0;
    DWORD dwRampSize = 0;
};
static_assert(sizeof(D3DMATERIAL) == 80);

// The clip volume [dvClipX, dvClipX + dvClipWidth] x [dvClipY - dvClipHeight, dvClipY]
// (y up) maps onto the dwWidth x dwHeight pixels at (dwX, dwY) (y down).
struct D3DVIEWPORT2 {
    DWORD dwSize = sizeof(D3DVIEWPORT2);
    DWORD dwX = 0;
    DWORD dwY = 0;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    D3DVALUE dvClipX = 0;
    D3DVALUE dvClipY = 0;
    D3DVALUE dvClipWidth = 0;
    D3DVALUE dvClipHeight = 0;
    D3DVALUE dvMinZ = 0;
    D3DVALUE dvMaxZ = 0;
};
static_assert(sizeof(D3DVIEWPORT2) == 44);
