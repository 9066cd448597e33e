// A clipper follows its window: it reports the window's client size as it changes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/dx/clipper.h"
#include "platform/gdi/application.h"
#include "platform/win/frame_window.h"

namespace {

TEST(Clipper, FollowsItsWindowsClientSize) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ASSERT_TRUE(gdi::EnsureApplication());
    dx::Clipper* clipper = nullptr;
    ASSERT_EQ(dx::DirectDrawCreateClipper(0, &clipper, nullptr), DD_OK);
    SIZE size;
    EXPECT_FALSE(clipper->ClientSize(&size));
    auto* window = new win::FrameWindow;  // deletes itself when destroyed
    const RECT place{10, 10, 330, 250};
    ASSERT_TRUE(window->Create("clip", WS_OVERLAPPEDWINDOW, {}, &place));
    ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
    HWND bound = nullptr;
    ASSERT_EQ(clipper->GetHWnd(&bound), DD_OK);
    EXPECT_EQ(bound, window);
    window->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    window->GetClientRect(&client);
    ASSERT_TRUE(clipper->ClientSize(&size));
    EXPECT_EQ(size.cx, client.right);
    EXPECT_EQ(size.cy, client.bottom);
    EXPECT_GT(size.cx, 300);
    window->DestroyWindow();
    EXPECT_FALSE(clipper->ClientSize(&size)) << "a destroyed window has no client area";
    clipper->Release();
}

}  // namespace
