#pragma once
// The main view started in this process the way the application object starts it, from
// a data folder of the test's choosing, with message boxes caught.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/win/app.h"
#include "platform/win/system.h"
#include "tests/support/program_resources.h"
#include "tests/support/temp_folder.h"
#include "vorel/shell/main_view.h"

namespace shelltest {

namespace fs = std::filesystem;

struct Box {
    std::string text, caption;
};

// Each pixel of a rectangle of the window's client area, as the window shows it.
template <class F>
void ForEachPixel(win::Window* window, int left, int top, int right, int bottom, F f) {
    HDC dc = window->GetDC();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) f(x, y, GetPixel(dc, x, y));
    window->ReleaseDC(dc);
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        testsupport::RegisterProgramResources();
        CModelScene::FirstTime() = true;
        start_ = fs::current_path();
        fs::current_path(TESSARY_STAGE_DIR);
        win::SetMessageBoxHook([this](const std::string& t, const std::string& c, UINT) {
            boxes.push_back({t, c});
            return IDOK;
        });
    }
    void TearDown() override {
        win::SetMessageBoxHook(nullptr);
        win::PumpMessages();
        fs::current_path(start_);
    }

    // A course folder of its own whose planet_names lacks `missing` and has `broken`
    // replaced by text that is no mesh.
    void UseDataWithout(const std::string& missing, const std::string& broken = "") {
        data_ = std::make_unique<testsupport::TempFolder>("shell_data");
        ASSERT_TRUE(data_->ok());
        fs::copy(fs::path(TESSARY_STAGE_DIR) / "planet_names", *data_ / "planet_names",
                 fs::copy_options::recursive);
        if (!missing.empty())
            fs::remove(*data_ / "planet_names" / missing);
        if (!broken.empty()) {
            FILE* f = std::fopen((*data_ / "planet_names" / broken).c_str(), "w");
            std::fputs("this is not a mesh\n", f);
            std::fclose(f);
        }
        fs::current_path(data_->path());
    }

    // What InitInstance does with the view.
    template <class View>
    View* Start() {
        auto* view = new View;
        if (!view->Create(sys::Utf8ToBig5(CMainView::kCreateTitle).c_str()))
            return nullptr;
        view->ShowWindow(SW_SHOWNORMAL);
        view->Init(view);
        view->StartView();
        win::PumpMessages();
        return view;
    }

    static RECT WindowRect(win::Window* w) {
        RECT r{};
        w->GetWindowRect(&r);
        return r;
    }

    // The client area as a picture file (PPM), to look at what a case saw.
    static void SavePicture(CMainView* view, const std::string& path) {
        RECT c;
        view->GetClientRect(&c);
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fprintf(f, "P6 %ld %ld 255\n", static_cast<long>(c.right),
                     static_cast<long>(c.bottom));
        ForEachPixel(view, 0, 0, c.right, c.bottom, [&](int, int, COLORREF p) {
            unsigned char rgb[3] = {static_cast<unsigned char>(GetRValue(p)),
                                    static_cast<unsigned char>(GetGValue(p)),
                                    static_cast<unsigned char>(GetBValue(p))};
            std::fwrite(rgb, 1, 3, f);
        });
        std::fclose(f);
    }

    std::vector<Box> boxes;

  private:
    fs::path start_;
    std::unique_ptr<testsupport::TempFolder> data_;
};

}  // namespace shelltest
