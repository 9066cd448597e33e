// Windows on a desktop: under openbox and under xfwm4 a window is placed and measured by
// its outer rectangle, frame included, the picture drawn into it is what the screen
// shows after mapping, resizing and minimising, and a captioned dialog without system
// menu asks for no close, minimise or maximise box. Each case runs in a process of its
// own (as ctest runs them): the toolkit stays with the display it first connected to.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "platform/gdi/gdi.h"
#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "tests/support/test_display.h"
#include "tests/win/pinned_window.h"
#include "tests/win/test_support.h"
#include "tests/win/x11_wm.h"

namespace wintest {
namespace {

using testsupport::WindowManager;

// A small panel of the tests' own: captioned, no system menu, as the programs' panels.
const win::ControlTemplate kPanelControls[] = {
    {win::ControlKind::PushButton, 10, "按鈕", 4, 4, 40, 12},
};
const win::DialogTemplate kPanel{900,
                                 "測試面板",
                                 "細明體",
                                 9,
                                 100,
                                 60,
                                 WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                                 kPanelControls};

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

class DesktopTest : public WinTest, public ::testing::WithParamInterface<WindowManager> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display_.Start("1024x768x24", GetParam())) << display_.Error();
        WinTest::SetUp();
    }
    void TearDown() override {
        for (win::Window* w : windows_)
            if (win::IsLive(w) && w->IsWindow())
                w->DestroyWindow();
        panels_.clear();
        WinTest::TearDown();
    }
    win::FrameWindow* View() {
        auto* v = new win::FrameWindow;
        EXPECT_TRUE(v->Create("view", WS_OVERLAPPEDWINDOW));
        windows_.push_back(v);
        return v;
    }
    win::FrameWindow* ShownView() {
        win::FrameWindow* v = View();
        v->ShowWindow(SW_SHOWNORMAL);
        return v;
    }
    win::Dialog* Panel() {
        // A dialog does not delete itself when its window goes, as a frame window does.
        panels_.push_back(std::make_unique<win::Dialog>());
        win::Dialog* p = panels_.back().get();
        EXPECT_TRUE(p->CreateFromTemplate(kPanel));
        windows_.push_back(p);
        return p;
    }
    static unsigned long X(win::Window* w) {
        return static_cast<unsigned long>(WidgetOf(w)->winId());
    }
    bool WaitFramed(win::Window* w) {
        return PumpUntil([&] { return Reparented(X(w)); }, 20000);
    }

    // Minimised and then restored by the program itself, which gives it the keyboard focus
    // as the panels do after each click: the keys go to it again.
    void RestoredWindowTakesTheFocus() {
        const bool managed = GetParam() != WindowManager::None;
        win::FrameWindow* other = ShownView();
        win::FrameWindow* view = ShownView();
        ASSERT_TRUE(!managed || (WaitFramed(other) && WaitFramed(view)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(view)->windowHandle(), 20000));
        view->ShowWindow(SW_SHOWMINIMIZED);
        ASSERT_TRUE(view->IsIconic());
        view->SetFocus();  // stays minimised, as the panel that minimised it asks
        other->SetForegroundWindow();
        ASSERT_TRUE(PumpUntil([&] { return FocusedWindow() == X(other); }, 20000));

        view->ShowWindow(SW_RESTORE);
        view->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return FocusedWindow() == X(view); }, 20000))
            << "focus on " << FocusedWindow() << ", view " << X(view) << ", other " << X(other);
        EXPECT_FALSE(view->IsIconic());
    }

    // However the view's size changes, GetClientRect gives the size the server has for
    // it, and keeps giving it once the window manager is done.
    void ClientSizeFollowsEveryChange() {
        win::FrameWindow* view = View();
        view->SetWindowPos(HWND_NOTOPMOST, 100, 50, 400, 300, 0);  // before it is mapped
        view->ShowWindow(SW_SHOWNORMAL);
        const bool managed = GetParam() != WindowManager::None;
        if (managed) {
            ASSERT_TRUE(WaitFramed(view));
        }
        auto told = [&] {
            RECT r;
            view->GetClientRect(&r);
            return std::to_string(r.right) + "x" + std::to_string(r.bottom);
        };
        auto served = [&] {
            int w = 0, h = 0;
            WindowSize(X(view), &w, &h);
            return std::to_string(w) + "x" + std::to_string(h);
        };
        // Done when the server's size has stayed for a while and GetClientRect agrees.
        auto agree = [&](const std::string& after) {
            std::string last;
            int same = 0;
            EXPECT_TRUE(PumpUntil([&] {
                const std::string now = served();
                same = now == last ? same + 1 : 0;
                last = now;
                return same >= 20 && told() == now;
            })) << after
                << ": GetClientRect " << told() << ", the server " << served();
        };
        auto changes = [&](const std::string& from) {
            return PumpUntil([&] { return served() != from; });
        };
        agree("placed, then shown");
        std::string before = served();
        view->SetWindowPos(HWND_NOTOPMOST, 0, 0, 600, 450, SWP_NOMOVE);
        ASSERT_TRUE(changes(before));
        agree("a size of the program's");
        view->SetWindowPos(HWND_NOTOPMOST, 30, 40, 0, 0, SWP_NOSIZE);
        agree("a move of the program's");
        // The reports of the first size come after the second one is asked for.
        before = served();
        view->SetWindowPos(HWND_NOTOPMOST, 0, 0, 520, 380, SWP_NOMOVE);
        view->SetWindowPos(HWND_NOTOPMOST, 0, 0, 460, 340, SWP_NOMOVE);
        ASSERT_TRUE(changes(before));
        agree("two sizes of the program's in a row");
        before = served();
        ASSERT_TRUE(ResizeAsOthersDo(X(view), 500, 350));
        ASSERT_TRUE(changes(before));
        agree("a size of another program's");
        view->ShowWindow(SW_SHOWMINIMIZED);
        ASSERT_TRUE(PumpUntil([&] { return view->IsIconic(); }));
        view->ShowWindow(SW_RESTORE);
        ASSERT_TRUE(PumpUntil([&] { return !view->IsIconic(); }));
        agree("minimised and restored");
        if (!managed)
            return;
        before = served();
        ASSERT_TRUE(MaximiseAsUsersDo(X(view), true));
        ASSERT_TRUE(changes(before));
        agree("maximised by the user");
        before = served();
        ASSERT_TRUE(MaximiseAsUsersDo(X(view), false));
        ASSERT_TRUE(changes(before));
        agree("given back its size by the user");
        before = served();
        view->SetWindowPos(HWND_NOTOPMOST, 0, 0, 420, 320, SWP_NOMOVE);
        ASSERT_TRUE(changes(before));
        agree("a size of the program's after the user's");
    }

    testsupport::TestDisplay display_;
    std::vector<win::Window*> windows_;
    std::vector<std::unique_ptr<win::Dialog>> panels_;
};

// Placed at (0, 0) with a size, a window and a panel below it read back their outer
// rectangles as asked, and the window manager's frames stand exactly there: they tile.
TEST_P(DesktopTest, OuterRectanglesIncludeTheFrame) {
    win::FrameWindow* view = View();
    view->ShowWindow(SW_SHOWNORMAL);
    win::Dialog* panel = Panel();
    view->SetWindowPos(HWND_NOTOPMOST, 0, 0, 400, 300, 0);
    RECT top;
    view->GetWindowRect(&top);
    panel->SetWindowPos(HWND_NOTOPMOST, 0, top.bottom, 400, 200, 0);
    ASSERT_TRUE(WaitFramed(view) && WaitFramed(panel));
    win::PumpMessages();

    struct Case {
        win::Window* window;
        RECT asked;
    } cases[] = {{view, RECT{0, 0, 400, 300}}, {panel, RECT{0, 300, 400, 500}}};
    for (const Case& c : cases) {
        // What the server says, once the window manager is done: its frame where the
        // program put the window, the client area inside it by the frame's extents (which
        // may change while the window manager settles the decoration).
        std::vector<long> ext;
        auto settled = [&] {
            ext = Property32(X(c.window), "_NET_FRAME_EXTENTS", "CARDINAL");
            RECT inner = ScreenRect(X(c.window));
            RECT client;
            c.window->GetClientRect(&client);  // the toolkit's, once it has caught up
            return ext.size() == 4 && Text(ScreenRect(FrameOf(X(c.window)))) == Text(c.asked) &&
                   inner.left == c.asked.left + ext[0] && inner.top == c.asked.top + ext[2] &&
                   client.right == inner.right - inner.left;
        };
        ASSERT_TRUE(PumpUntil(settled)) << "frame at " << Text(ScreenRect(FrameOf(X(c.window))))
                                        << ", client at " << Text(ScreenRect(X(c.window)));
        EXPECT_GT(ext[2], 0) << "a title bar";
        // What the program reads back.
        RECT outer, client;
        c.window->GetWindowRect(&outer);
        c.window->GetClientRect(&client);
        EXPECT_EQ(Text(outer), Text(c.asked));
        EXPECT_EQ(client.right, 400 - ext[0] - ext[1]);
        EXPECT_EQ(client.bottom, c.asked.bottom - c.asked.top - ext[2] - ext[3]);
        POINT origin{0, 0};
        c.window->ClientToScreen(&origin);
        EXPECT_EQ(origin.x, c.asked.left + ext[0]);
        EXPECT_EQ(origin.y, c.asked.top + ext[2]);
    }
}

// What the program drew is on the screen after the window manager framed the window,
// after a larger size (the old picture stays where it was) and after minimise and
// restore; read from the screen, not from the window's own image.
TEST_P(DesktopTest, ThePictureStaysOnTheScreen) {
    win::FrameWindow* view = View();
    view->ShowWindow(SW_SHOWNORMAL);
    view->SetWindowPos(HWND_NOTOPMOST, 100, 50, 400, 300, 0);
    ASSERT_TRUE(WaitFramed(view));
    const COLORREF picture = RGB(200, 30, 40);
    HDC dc = view->GetDC();
    RECT client;
    view->GetClientRect(&client);
    HBRUSH brush = CreateSolidBrush(picture);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    view->ReleaseDC(dc);
    auto shown = [&](int x, int y) {
        POINT p{x, y};
        view->ClientToScreen(&p);
        return ScreenPixel(p.x, p.y);
    };
    auto shows = [&](COLORREF c, int x, int y) {
        return PumpUntil([&] { return shown(x, y) == c; }, 10000);
    };
    EXPECT_TRUE(shows(picture, client.right / 2, client.bottom / 2)) << "after mapping";

    view->SetWindowPos(HWND_NOTOPMOST, 0, 0, 600, 450, SWP_NOMOVE);
    EXPECT_TRUE(shows(picture, client.right / 2, client.bottom / 2)) << "after a new size";
    EXPECT_TRUE(shows(picture, 5, 5));

    view->ShowWindow(SW_SHOWMINIMIZED);
    ASSERT_TRUE(PumpUntil([&] { return view->IsIconic(); }));
    view->ShowWindow(SW_RESTORE);
    ASSERT_TRUE(PumpUntil([&] { return !view->IsIconic(); }));
    EXPECT_TRUE(shows(picture, client.right / 2, client.bottom / 2)) << "after restoring";
}

// A window the program keeps in place (its caption is no handle, as the view's) and that
// the user gives another size by its border: the program is told the new size, so it draws
// its picture at that size.
TEST_P(DesktopTest, ASizeTheUserGivesReachesAWindowKeptInPlace) {
    auto* view = new Pinned;
    ASSERT_TRUE(view->Create("view", WS_OVERLAPPEDWINDOW));
    windows_.push_back(view);
    view->SetWindowPos(HWND_NOTOPMOST, 100, 50, 400, 300, 0);
    view->ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(WaitFramed(view));
    // Framed where the program put it, the program told of where the server has it, and
    // so for a while: the window manager may frame a window anew as it takes it on.
    RECT placed;
    int same = 0;
    auto settled = [&] {
        view->GetClientRect(&placed);
        POINT origin{0, 0};
        view->ClientToScreen(&origin);
        RECT inner = ScreenRect(X(view));
        bool agree = Text(ScreenRect(FrameOf(X(view)))) == "100,50 400x300" &&
                     origin.x == inner.left && origin.y == inner.top &&
                     inner.right - inner.left == placed.right &&
                     inner.bottom - inner.top == placed.bottom;
        same = agree ? same + 1 : 0;
        return same >= 20;
    };
    ASSERT_TRUE(PumpUntil(settled, 20000));

    const int width = placed.right + 120, height = placed.bottom + 80;
    ASSERT_TRUE(ResizeAsOthersDo(X(view), width, height));
    RECT told{};
    EXPECT_TRUE(PumpUntil([&] {
        view->GetClientRect(&told);
        return told.right == width && told.bottom == height;
    })) << "told "
        << told.right << "x" << told.bottom;
    RECT outer;
    view->GetWindowRect(&outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 50);
}

// A minimised window stays minimised when the program gives it the keyboard focus or
// makes it the foreground window, as the panels do after each click (the one that
// minimises the program among them): only a restore brings it back.
TEST_P(DesktopTest, FocusLeavesAMinimisedWindowMinimised) {
    win::FrameWindow* other = View();
    other->ShowWindow(SW_SHOWNORMAL);
    win::FrameWindow* view = View();
    view->ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(WaitFramed(other) && WaitFramed(view));
    // The toolkit activates a window it shows once the window is on the screen: minimised
    // after that, and after an activation of the test's own that the window manager has
    // carried out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(view)->windowHandle(), 20000));
    view->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return FocusedWindow() == X(view); }, 20000));
    auto iconic = [&] {
        std::vector<long> state = Property32(X(view), "WM_STATE", "WM_STATE");
        return !state.empty() && state[0] == 3;
    };
    // Asked again should the window manager have answered an activation still on its way.
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (!view->IsIconic())
                view->ShowWindow(SW_SHOWMINIMIZED);
            return iconic();
        },
        20000));

    view->SetFocus();
    view->SetForegroundWindow();
    // Asked of the window manager after the two, on the same connection: once the other
    // window has the focus, it has handled whatever they asked of it.
    other->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return FocusedWindow() == X(other); }, 20000));
    EXPECT_TRUE(iconic()) << "restored by the focus";
    EXPECT_TRUE(view->IsIconic());

    view->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return !iconic(); }));
}

TEST_P(DesktopTest, AWindowTheProgramRestoresTakesTheFocus) {
    RestoredWindowTakesTheFocus();
}

// A captioned panel without system menu or sizing border asks for moving only; the view
// asks for everything. What the window manager then offers follows: neither resizes nor
// maximises the panel; xfwm4 gives it no minimise and no close box; openbox keeps close
// and minimise on every window by design (the panel's close is its cancel command, which
// it ignores).
TEST_P(DesktopTest, ACaptionWithoutSystemMenuHasNoBoxes) {
    win::FrameWindow* view = View();
    view->ShowWindow(SW_SHOWNORMAL);
    win::Dialog* panel = Panel();
    ASSERT_TRUE(WaitFramed(view) && WaitFramed(panel));
    win::PumpMessages();
    constexpr long kFunctions = 1, kResize = 2, kClose = 32, kMinimize = 8, kMaximize = 16;
    std::vector<long> hints = Property32(X(panel), "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 2u);
    ASSERT_TRUE(hints[0] & kFunctions);
    EXPECT_EQ(hints[1] & (kResize | kClose | kMinimize | kMaximize), 0)
        << "no sizing border, no system menu";

    std::set<std::string> offered;
    ASSERT_TRUE(PumpUntil([&] {
        offered = AllowedActions(X(panel));
        return !offered.empty();
    }));
    std::string all;
    for (const std::string& a : offered) all += a + " ";
    EXPECT_FALSE(offered.count("_NET_WM_ACTION_MAXIMIZE_HORZ")) << all;
    EXPECT_FALSE(offered.count("_NET_WM_ACTION_RESIZE")) << all;
    // xfwm4 draws no close box but keeps the close action (Alt+F4) listed.
    if (GetParam() == WindowManager::Xfwm4) {
        EXPECT_FALSE(offered.count("_NET_WM_ACTION_MINIMIZE")) << all;
    }
    std::set<std::string> ofView = AllowedActions(X(view));
    EXPECT_TRUE(ofView.count("_NET_WM_ACTION_CLOSE"));
    EXPECT_TRUE(ofView.count("_NET_WM_ACTION_MINIMIZE"));
    EXPECT_TRUE(ofView.count("_NET_WM_ACTION_MAXIMIZE_HORZ"));

    // The window manager's close on the panel: the panel stays.
    WidgetOf(panel)->close();
    win::PumpMessages();
    EXPECT_TRUE(panel->IsWindow());
}

TEST_P(DesktopTest, TheClientSizeIsTheServersAfterEveryChange) {
    ClientSizeFollowsEveryChange();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopTest,
                         ::testing::Values(WindowManager::Openbox, WindowManager::Xfwm4),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Without a window manager (a bare X session; the other tests' shared display has one) a
// window is its client area: it stands where it was put, unframed, at once, and shows what
// the program drew.
class BareDisplayTest : public DesktopTest {};

TEST_P(BareDisplayTest, AWindowIsItsClientAreaWhereItWasPut) {
    win::FrameWindow* view = View();
    view->ShowWindow(SW_SHOWNORMAL);
    win::Dialog* panel = Panel();
    view->SetWindowPos(HWND_NOTOPMOST, 0, 0, 400, 300, 0);
    panel->SetWindowPos(HWND_NOTOPMOST, 0, 300, 400, 200, 0);
    const RECT asked[] = {{0, 0, 400, 300}, {0, 300, 400, 500}};
    win::Window* windows[] = {view, panel};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PumpUntil([&] { return Text(ScreenRect(X(windows[i]))) == Text(asked[i]); }))
            << "at " << Text(ScreenRect(X(windows[i])));
        EXPECT_EQ(FrameOf(X(windows[i])), X(windows[i])) << "framed";
        RECT outer, client;
        windows[i]->GetWindowRect(&outer);
        windows[i]->GetClientRect(&client);
        EXPECT_EQ(Text(outer), Text(asked[i]));
        EXPECT_EQ(client.right, 400);
        POINT origin{0, 0};
        windows[i]->ClientToScreen(&origin);
        EXPECT_EQ(origin.x, asked[i].left);
        EXPECT_EQ(origin.y, asked[i].top);
    }
    const COLORREF picture = RGB(30, 160, 40);
    HDC dc = view->GetDC();
    RECT all{0, 0, 400, 300};
    HBRUSH brush = CreateSolidBrush(picture);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    view->ReleaseDC(dc);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(200, 150) == picture; }));
}

TEST_P(BareDisplayTest, TheClientSizeIsTheServersAfterEveryChange) {
    ClientSizeFollowsEveryChange();
}

TEST_P(BareDisplayTest, AWindowTheProgramRestoresTakesTheFocus) {
    RestoredWindowTakesTheFocus();
}

// Nothing iconifies a window without a window manager: minimised, it stays on the screen,
// and the keys the program gives it (as a panel does after the click that minimised the
// program) reach it.
TEST_P(BareDisplayTest, AMinimisedWindowStillOnTheScreenTakesTheFocus) {
    win::FrameWindow* other = ShownView();
    win::FrameWindow* view = ShownView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(view)->windowHandle(), 20000));
    view->ShowWindow(SW_SHOWMINIMIZED);
    other->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return FocusedWindow() == X(other); }, 20000));
    bool viewable = false;
    int width = 0, height = 0;
    ASSERT_TRUE(WindowSize(X(view), &width, &height, &viewable));
    ASSERT_TRUE(viewable);

    view->SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return FocusedWindow() == X(view); }, 20000))
        << "focus on " << FocusedWindow();
    other->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return FocusedWindow() == X(other); }, 20000));
    view->SetForegroundWindow();
    EXPECT_TRUE(PumpUntil([&] { return FocusedWindow() == X(view); }, 20000))
        << "focus on " << FocusedWindow();
}

INSTANTIATE_TEST_SUITE_P(NoWindowManager, BareDisplayTest, ::testing::Values(WindowManager::None),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace wintest
