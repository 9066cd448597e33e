// A quit asked for while the program starts (a light or material the device cannot make)
// ends the message loop at once instead of being lost.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "platform/win/frame_window.h"

namespace shelltest {
namespace {

// Ends the loop itself after a while, with another code, should the early quit be lost.
class Backstop : public win::FrameWindow {
    WIN_DECLARE_MESSAGE_MAP()
  protected:
    void OnTimer(UINT_PTR) { win::PostQuitMessage(99); }
};
WIN_BEGIN_MESSAGE_MAP(Backstop, win::FrameWindow)
win::OnTimer<&Backstop::OnTimer>(), WIN_END_MESSAGE_MAP()

                                        class QuittingApp : public win::App {
  public:
    BOOL InitInstance() override {
        auto* view = new Backstop;
        if (!view->Create("quitting", WS_OVERLAPPEDWINDOW))
            return FALSE;
        m_pMainWnd = view;
        view->ShowWindow(SW_SHOWNORMAL);
        view->SetTimer(1, 3000);
        win::PostQuitMessage(7);
        return TRUE;
    }
};

TEST(AppLoopTest, AQuitPostedDuringStartUpEndsTheLoopAtOnce) {
    ASSERT_TRUE(gdi::EnsureApplication());
    QuittingApp app;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(win::RunApplication(app), 7);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
}

}  // namespace
}  // namespace shelltest
