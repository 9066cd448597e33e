#pragma once
// The solar-system view started in this process as the application object starts it,
// from the course folder, with message boxes caught.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/dx/display.h"
#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"
#include "platform/win/app.h"
#include "platform/win/controls.h"
#include "platform/win/system.h"
#include "rira/solar_panel.h"
#include "rira/solar_view.h"
#include "tests/support/program_resources.h"

namespace riratest {

namespace fs = std::filesystem;

class SolarViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        testsupport::RegisterProgramResources();
        start_ = fs::current_path();
        fs::current_path(TESSARY_STAGE_DIR);
        win::SetMessageBoxHook([this](const std::string& text, const std::string&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        if (view != nullptr && view->IsWindow())
            view->DestroyWindow();
        win::SetMessageBoxHook(nullptr);
        win::PumpMessages();
        dx::ResetDisplay();
        fs::current_path(start_);
    }

    // What InitInstance does, then the messages up to the first paint's end: the scene
    // built, or a message box.
    CSolarView* Start() {
        view = new CSolarView;
        if (!view->Create()) {
            view = nullptr;
            return nullptr;
        }
        view->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        view->ShowWindow(SW_SHOWNORMAL);
        view->UpdateWindow();
        PumpUntil([&] { return view->sceneReady || !boxes.empty(); });
        return view;
    }

    // Runs messages until the condition holds, for a generous while at most.
    template <class F>
    static bool PumpUntil(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            win::PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        win::PumpMessages();
        return true;
    }

    static RECT WindowRect(win::Window* w) {
        RECT r{};
        w->GetWindowRect(&r);
        return r;
    }
    static COLORREF PixelAt(win::Window* w, int x, int y) {
        HDC dc = w->GetDC();
        COLORREF c = GetPixel(dc, x, y);
        w->ReleaseDC(dc);
        return c;
    }
    // Where a point of the content frame shows in the window, in client pixels.
    POINT OnScreen(rm::Frame* frame, D3DVECTOR local) const {
        D3DVECTOR world{};
        frame->Transform(&world, &local);
        D3DRMVECTOR4D s;
        view->viewport->Transform(&s, &world);
        return POINT{static_cast<LONG>(s.x / s.w), static_cast<LONG>(s.y / s.w)};
    }
    void Plane(float p[4]) const { view->viewport->GetPlane(&p[0], &p[1], &p[2], &p[3]); }
    CSolarPanel& Panel() const { return *view->m_solarPanel; }
    void Click(int id) const { win::Button(Panel().GetDlgItem(id)).Click(); }
    void Choose(int index) const {
        win::ComboBox(Panel().GetDlgItem(resources::solar::IDC_BODY_LIST)).SetCurSel(index);
        Panel().SendMessage(WM_COMMAND, MAKEWPARAM(resources::solar::IDC_BODY_LIST, CBN_SELCHANGE),
                            0);
    }
    bool Checked(int id) const { return Panel().IsDlgButtonChecked(id) == BST_CHECKED; }

    CSolarView* view = nullptr;
    std::vector<std::string> boxes;

  private:
    fs::path start_;
};

}  // namespace riratest
