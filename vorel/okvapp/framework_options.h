#pragma once
// The driver records of the rendering framework and the start-up option record that the
// scene application fills between the two creation steps.
#include "platform/dx/d3d.h"

// One DirectDraw driver of the machine.
struct DDDriverInfo {
    char name[32] = {};
    DDCAPS caps{};  // the driver's hardware capabilities
    GUID guid{};    // all zero for the primary record
    int isPrimary = 0;
};

// One Direct3D device kind of the DirectDraw object.
struct D3DDriverInfo {
    char name[30] = {};
    char about[50] = {};
    D3DDEVICEDESC desc{};  // the hardware side for a hardware driver, else the software one
    GUID guid{};
    int isHardware = 0;
    int doesTextures = 0;  // perspective-correct texturing
    int doesZBuffer = 0;
};

inline constexpr int kMaxDDDrivers = 5;
inline constexpr int kMaxD3DDrivers = 10;

struct FrameworkOptions {
    int fullscreen = 0;
    int bitsPerPixel = -1;  // full-screen depth; used when > 0
    int width = -1;         // full-screen size; used when > 0
    int height = -1;
    D3DDriverInfo drivers[kMaxD3DDrivers] = {};
    int driverIndex = -1;  // -1: the framework's own choice
    int driverCount = 0;
};
