#pragma once
// A rendering framework on a simulated display, its window geometry given by the test and
// its trace captured through TESSARY_TRACE_LOG.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/dx/display.h"
#include "tests/support/temp_folder.h"
#include "vorel/okvapp/render_framework.h"
#include "vorel/okvapp/window_geometry.h"
#include "vorel/okvapp/world.h"
#include "vorel/trace/error_text.h"

namespace fwtest {

inline RECT g_client{100, 50, 100 + 96, 50 + 64};

inline bool TestClientRect(HWND, RECT* rect) {
    *rect = g_client;
    return true;
}
inline int TestDepth(HWND) {
    return dx::CurrentDisplay().bitsPerPixel;
}

// A window handle the layers below only store and pass back.
inline HWND TestWindow() {
    static int cell;
    return reinterpret_cast<HWND>(&cell);
}

inline dx::D3DDeviceInfo Device(const char* name, const GUID& guid, bool hardware,
                                DWORD zdepths = DDBD_16) {
    dx::D3DDeviceInfo d;
    d.name = name;
    d.description = std::string(name) + " device";
    d.guid = guid;
    d.hardware = hardware;
    d.colorModel = 2;
    d.zbufferDepths = zdepths;
    return d;
}

// One primary driver, "Ramp Emulation" and "RGB Emulation", 32 bits per pixel.
inline dx::Display SoftwareDisplay() {
    dx::Display d = dx::Display::Default();
    d.devices = {Device("Ramp Emulation", dx::IID_RampDevice, false),
                 Device("RGB Emulation", dx::IID_RGBDevice, false)};
    d.devices[0].colorModel = 1;
    d.bitsPerPixel = 32;
    return d;
}

inline std::string Trace(const char* format, HRESULT hr) {
    char line[512];
    std::snprintf(line, sizeof line, format, ErrorText(hr));
    return std::string(line) + "\n";
}
inline std::string Trace(const char* text) {
    return std::string(text) + "\n";
}

// Table rows print as their name.
template <typename Row>
requires requires(const Row& r) {
    r.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class FrameworkTest : public ::testing::Test {
  protected:
    static constexpr int W = 96, H = 64;

    void SetUp() override {
        ASSERT_TRUE(temp_.ok());
        tracePath = (temp_ / "trace.log").string();
        setenv("TESSARY_TRACE_LOG", tracePath.c_str(), 1);
        g_client = RECT{100, 50, 100 + W, 50 + H};
        SetWindowGeometry(TestClientRect, TestDepth);
        dx::SetDisplay(SoftwareDisplay());
        framework = std::make_unique<CRenderFramework>();
    }

    void TearDown() override {
        if (framework)
            framework->ReleaseAll();
        framework.reset();
        unsetenv("TESSARY_TRACE_LOG");
        dx::ResetDisplay();
        EXPECT_EQ(dx::VideoMemoryUsed(), 0u) << "a surface outlived the framework";
    }

    std::string TraceText() const {
        std::ifstream in(tracePath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void ClearTrace() const { std::remove(tracePath.c_str()); }

    // Both creation steps the way the scene application runs them, asking for driver 1.
    BOOL Create(int driverIndex = 1) {
        if (!framework->Initialize(TestWindow()))
            return FALSE;
        framework->options()->driverIndex = driverIndex;
        return framework->CreateDevice();
    }

    void Fail(const char* call, HRESULT code, int times = -1) {
        dx::Display d = dx::CurrentDisplay();
        d.failures[call] = dx::CallFailure{code, times};
        dx::SetDisplay(d);
    }

    // Everything a failed set-up must have let go.
    void ExpectNothingHeld() const {
        const CRenderFramework& f = *framework;
        EXPECT_FALSE(f.ready());
        EXPECT_EQ(f.dd(), nullptr);
        EXPECT_EQ(f.primary(), nullptr);
        EXPECT_EQ(f.back(), nullptr);
        EXPECT_EQ(f.zbuffer(), nullptr);
        EXPECT_EQ(f.palette(), nullptr);
        EXPECT_EQ(f.d3d(), nullptr);
        EXPECT_EQ(f.d3dDevice(), nullptr);
        EXPECT_EQ(f.d3dViewport(), nullptr);
        EXPECT_EQ(f.rmD3DDevice(), nullptr);
        EXPECT_EQ(f.d3drm(), nullptr);
        EXPECT_EQ(f.rmDevice(), nullptr);
        EXPECT_EQ(f.rmViewport(), nullptr);
        EXPECT_EQ(f.scene(), nullptr);
        EXPECT_EQ(f.camera(), nullptr);
        EXPECT_EQ(f.world(), nullptr);
        EXPECT_EQ(dx::VideoMemoryUsed(), 0u);
    }

    testsupport::TempFolder temp_{"fw_trace"};
    std::string tracePath;
    std::unique_ptr<CRenderFramework> framework;
};

}  // namespace fwtest
