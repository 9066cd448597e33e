#pragma once
// The shared device fixture at 200 x 150 with identity view and projection: a world point
// (x, y) lands at clip (x, y). Shared by the primitive and the world tests.
#include <QTimer>
#include <functional>

#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "tests/support/im_device_fixture.h"

namespace meshtest {

class DeviceFixture : public testsupport::ImDeviceFixture<200, 150> {
  protected:
    void TearDown() override {
        second.Release();
        ImDeviceFixture::TearDown();
    }

    // A second device on the same DirectDraw, for the tests of a recreated device.
    void MakeSecondDevice() {
        const char* failed = testsupport::MakeImDevice(dd, d3d, W, H, &second);
        ASSERT_EQ(failed, nullptr) << failed;
    }

    testsupport::ImDevice second;
};

using testsupport::Translation;

// Runs `trigger` inside a running message loop and gives the loop's exit code, or -1 when
// nothing asked the loop to end within a generous time.
inline int ExitCodeOfLoopAround(const std::function<void()>& trigger) {
    if (!gdi::EnsureApplication())
        return -2;
    win::App app;
    QTimer start, guard;
    bool timedOut = false;
    start.setSingleShot(true);
    guard.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, trigger);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        win::PostQuitMessage(-1);
    });
    start.start(0);
    guard.start(20000);
    const int code = app.Run();
    return timedOut ? -1 : code;
}

}  // namespace meshtest
