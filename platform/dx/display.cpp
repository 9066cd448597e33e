#include "platform/dx/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <string_view>

#include "platform/dx/display_state.h"
#include "platform/dx/gl_context_gl.h"

namespace dx {

// Our own identifiers: the programs only pass back what the enumeration gave them.
const GUID IID_RampDevice{0x7E55A001, 0x0001, 0x0001, {'t', 'e', 's', 's', 'r', 'a', 'm', 'p'}};
const GUID IID_RGBDevice{0x7E55A001, 0x0002, 0x0001, {'t', 'e', 's', 's', 'r', 'g', 'b', ' '}};
const GUID IID_HALDevice{0x7E55A001, 0x0003, 0x0001, {'t', 'e', 's', 's', 'h', 'a', 'l', ' '}};

Display Display::Default() {
    Display d;
    d.drivers.push_back({});
    D3DDeviceInfo ramp;
    ramp.name = "Ramp Emulation";
    ramp.description = "Direct3D mono (ramp) software emulation";
    ramp.guid = IID_RampDevice;
    ramp.colorModel = 1;
    D3DDeviceInfo rgb;
    rgb.name = "RGB Emulation";
    rgb.description = "Direct3D RGB software emulation";
    rgb.guid = IID_RGBDevice;
    d.devices = {ramp, rgb};
    if (!gl::IsSoftwareRenderer()) {
        D3DDeviceInfo hal;
        hal.name = "Direct3D HAL";
        hal.description = "Direct3D hardware acceleration through the HAL";
        hal.guid = IID_HALDevice;
        hal.hardware = true;
        hal.zbufferDepths = DDBD_16 | DDBD_24 | DDBD_32;
        d.devices.push_back(hal);
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            d.width = screen->geometry().width();
            d.height = screen->geometry().height();
            d.bitsPerPixel = screen->depth() >= 32 ? 32 : 24;
        }
    }
    for (int bits : {8, 16, 24, 32}) {
        for (auto [w, h] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}}) {
            d.modes.push_back({w, h, bits});
        }
    }
    return d;
}

DisplayState& State() {
    static DisplayState state;
    if (!state.initialised) {
        state.initialised = true;
        state.display = Display::Default();
    }
    return state;
}

const Display& CurrentDisplay() {
    return State().display;
}
void SetDisplay(const Display& display) {
    State().display = display;
}
void ResetDisplay() {
    State().display = Display::Default();
}

HRESULT FailureOf(const char* call) {
    auto& failures = State().display.failures;
    if (failures.empty())
        return DD_OK;
    auto it = failures.find(std::string_view(call));
    if (it == failures.end() || it->second.times == 0)
        return DD_OK;
    if (it->second.times > 0)
        --it->second.times;
    return it->second.code;
}

DWORD VideoMemoryUsed() {
    return State().videoMemoryUsed;
}

void LoseSurfaces() {
    for (Surface* s : State().surfaces) MarkLost(s);
}

void LoseSurface(Surface* surface) {
    if (surface != nullptr)
        MarkLost(surface);
}

void RegisterSurface(Surface* s) {
    State().surfaces.push_back(s);
}
void UnregisterSurface(Surface* s) {
    std::erase(State().surfaces, s);
}

bool ChargeVideoMemory(DWORD bytes) {
    DisplayState& s = State();
    if (bytes > s.display.videoMemory || s.videoMemoryUsed > s.display.videoMemory - bytes)
        return false;
    s.videoMemoryUsed += bytes;
    return true;
}

void RefundVideoMemory(DWORD bytes) {
    DisplayState& s = State();
    s.videoMemoryUsed -= std::min(bytes, s.videoMemoryUsed);
}

}  // namespace dx
