// Frame windows: messages through message maps, timers, placement, the close path, the
// window DC, keys, the message loop.
#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>

#include "platform/gdi/dc_qt.h"
#include "platform/gdi/gdi.h"
#include "platform/win/frame_window.h"
#include "platform/win/system.h"
#include "tests/support/test_display.h"
#include "tests/win/pinned_window.h"
#include "tests/win/test_support.h"
#include "tests/win/x11_wm.h"

namespace wintest {
namespace {

std::vector<std::string> g_log;

// A base view handling size and destruction; the derived one adds keys, mouse and timers.
class BaseView : public win::FrameWindow {
    WIN_DECLARE_MESSAGE_MAP()
  public:
    ~BaseView() override { g_log.push_back("deleted"); }
    int lastWidth = 0;

  protected:
    void OnSize(UINT, int cx, int) { lastWidth = cx; }
    void OnDestroy() { g_log.push_back("destroy"); }
};
WIN_BEGIN_MESSAGE_MAP(BaseView, win::FrameWindow)
win::OnSize<&BaseView::OnSize>(), win::OnDestroy<&BaseView::OnDestroy>(),
    WIN_END_MESSAGE_MAP()

        class View : public BaseView {
    WIN_DECLARE_MESSAGE_MAP()
  public:
    std::vector<UINT> keys;
    std::vector<bool> ctrl;
    std::vector<UINT> chars;
    int ticks = 0;
    std::vector<std::pair<UINT, POINT>> mouse;

  protected:
    void OnKeyDown(UINT key, UINT, UINT) {
        keys.push_back(key);
        ctrl.push_back(win::GetKeyState(VK_CONTROL) < 0);
    }
    void OnChar(UINT c, UINT, UINT) { chars.push_back(c); }
    void OnTimer(UINT_PTR) { ++ticks; }
    void OnClose() {
        g_log.push_back("close");
        DestroyWindow();
    }
    void OnLButtonDown(UINT flags, POINT p) {
        SetCapture();
        mouse.push_back({flags, p});
    }
    void OnMouseMove(UINT flags, POINT p) { mouse.push_back({flags, p}); }
};
WIN_BEGIN_MESSAGE_MAP(View, BaseView)
win::OnKeyDown<&View::OnKeyDown>(), win::OnChar<&View::OnChar>(), win::OnTimer<&View::OnTimer>(),
    win::OnClose<&View::OnClose>(), win::OnMouse<&View::OnLButtonDown>(WM_LBUTTONDOWN),
    win::OnMouse<&View::OnMouseMove>(WM_MOUSEMOVE),
    WIN_END_MESSAGE_MAP()

        class WindowTest : public WinTest {
  protected:
    // The widget's winId is not renewed when Qt makes the native window anew.
    static unsigned long X(win::Window* w) {
        return static_cast<unsigned long>(WidgetOf(w)->windowHandle()->winId());
    }
    View* Make(const char* title = "view") {
        auto* v = new View;
        EXPECT_TRUE(v->Create(title, WS_OVERLAPPEDWINDOW, {CS_HREDRAW | CS_VREDRAW}));
        v->ShowWindow(SW_SHOWNORMAL);
        win::PumpMessages();
        return v;
    }
    void TearDown() override {
        for (View* v : views_)
            if (win::IsLive(v) && v->IsWindow())
                v->DestroyWindow();
        WinTest::TearDown();
    }
    View* Keep(View* v) {
        views_.push_back(v);
        return v;
    }
    std::vector<View*> views_;
};

TEST_F(WindowTest, CloseRunsTheWindowsOwnCloseThenDestroyThenDeletesIt) {
    for (bool fromTitleBar : {false, true}) {
        g_log.clear();
        View* v = Make();
        if (fromTitleBar)
            WidgetOf(v)->close();  // what the window manager's close asks for
        else
            win::PostMessage(v, WM_CLOSE);
        win::PumpMessages();
        std::vector<std::string> expected = {"close", "destroy", "deleted"};
        EXPECT_EQ(g_log, expected) << (fromTitleBar ? "title bar" : "posted");
    }
}

TEST_F(WindowTest, MessagesGoToTheBaseMapWhenTheDerivedOneHasNoEntry) {
    View* v = Keep(Make());
    v->SetWindowPos(HWND_NOTOPMOST, 0, 0, 333, 200, SWP_NOMOVE);
    win::PumpMessages();
    RECT outer, client;
    v->GetWindowRect(&outer);
    v->GetClientRect(&client);
    EXPECT_EQ(outer.right - outer.left, 333);
    EXPECT_EQ(v->lastWidth, client.right);
}

TEST_F(WindowTest, TimerFiresAtItsPeriodAndStopsWhenKilled) {
    View* v = Keep(Make());
    v->SetTimer(1, 50);
    QTest::qWait(600);
    int fired = v->ticks;
    EXPECT_GE(fired, 3);
    EXPECT_LE(fired, 13);
    EXPECT_TRUE(v->KillTimer(1));
    QTest::qWait(200);
    EXPECT_EQ(v->ticks, fired);
    EXPECT_FALSE(v->KillTimer(1));
}

TEST_F(WindowTest, SetWindowPosPlacesAndStacksWindows) {
    View* a = Keep(Make("a"));
    View* b = Keep(Make("b"));
    a->SetWindowPos(HWND_NOTOPMOST, 0, 0, 180, 240, 0);
    RECT ra;
    a->GetWindowRect(&ra);
    b->SetWindowPos(HWND_TOPMOST, ra.right, 0, 400, 300, SWP_SHOWWINDOW);
    win::PumpMessages();
    RECT rb;
    b->GetWindowRect(&rb);
    EXPECT_EQ(ra.left, 0);
    EXPECT_EQ(ra.top, 0);
    EXPECT_EQ(ra.right - ra.left, 180);
    EXPECT_EQ(ra.bottom - ra.top, 240);
    EXPECT_EQ(rb.left, 180);
    EXPECT_EQ(rb.right - rb.left, 400);
    EXPECT_EQ(rb.bottom - rb.top, 300);
    EXPECT_TRUE(WidgetOf(b)->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(b->IsWindowVisible());
    // A window manager keeps the window above the others, in the frame it had: the
    // window was never taken off the screen to change its stacking.
    const bool managed = testsupport::WindowManagerRunning();
    unsigned long frame = FrameOf(X(b));
    auto above = [&] { return WindowStates(X(b)).count("_NET_WM_STATE_ABOVE") > 0; };
    if (managed) {
        EXPECT_TRUE(PumpUntil(above)) << "not kept above the others";
        EXPECT_EQ(FrameOf(X(b)), frame) << "framed anew";
        // Hidden and shown again, it is still kept above.
        b->ShowWindow(SW_HIDE);
        EXPECT_TRUE(PumpUntil([&] { return !Reparented(X(b)); }));
        b->ShowWindow(SW_SHOWNORMAL);
        EXPECT_TRUE(PumpUntil([&] { return Reparented(X(b)) && above(); }))
            << "no longer above after showing again";
    }
    // SWP_NOSIZE keeps the size.
    b->SetWindowPos(HWND_NOTOPMOST, 10, 20, 0, 0, SWP_NOSIZE);
    b->GetWindowRect(&rb);
    EXPECT_EQ(rb.left, 10);
    EXPECT_EQ(rb.right - rb.left, 400);
    EXPECT_FALSE(WidgetOf(b)->windowFlags() & Qt::WindowStaysOnTopHint);
    if (managed) {
        EXPECT_TRUE(PumpUntil([&] { return !above(); })) << "still kept above the others";
    }
    RECT client;
    b->GetClientRect(&client);
    EXPECT_EQ(client.left, 0);
    EXPECT_GT(client.right, 0);
    EXPECT_GT(win::GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(win::GetSystemMetrics(SM_CYSCREEN), 0);
}

TEST_F(WindowTest, ShowModesMinimiseAndRestore) {
    View* v = Keep(Make());
    // A window manager minimises and restores in its own time.
    v->ShowWindow(SW_SHOWMINIMIZED);
    EXPECT_TRUE(PumpUntil([&] { return v->IsIconic(); }));
    v->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return !v->IsIconic(); }));
    EXPECT_TRUE(v->IsWindowVisible());
}

TEST_F(WindowTest, KeysArriveAsVirtualKeysWithTheControlState) {
    View* v = Keep(Make());
    QWidget* w = WidgetOf(v);
    struct Key {
        Qt::Key qt;
        UINT vk;
    };
    const Key keys[] = {{Qt::Key_Left, 37},     {Qt::Key_Up, 38},      {Qt::Key_Right, 39},
                        {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
                        {Qt::Key_Escape, 27},   {Qt::Key_Shift, 16},   {Qt::Key_PageUp, 33},
                        {Qt::Key_PageDown, 34}, {Qt::Key_Space, 32},   {Qt::Key_Super_L, 91},
                        {Qt::Key_Menu, 93},     {Qt::Key_Control, 17}, {Qt::Key_A, 'A'}};
    for (const Key& k : keys) {
        v->keys.clear();
        QTest::keyClick(w, k.qt);
        ASSERT_EQ(v->keys.size(), 1u) << "Qt key " << k.qt;
        EXPECT_EQ(v->keys[0], k.vk) << "Qt key " << k.qt;
    }
    v->keys.clear();
    v->ctrl.clear();
    QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Left);
    std::vector<bool> leftCtrl;
    for (size_t i = 0; i < v->keys.size(); ++i)
        if (v->keys[i] == VK_LEFT)
            leftCtrl.push_back(v->ctrl[i]);
    std::vector<bool> ctrl = {true, false};
    EXPECT_EQ(leftCtrl, ctrl);
    v->chars.clear();
    QTest::keyClick(w, Qt::Key_Space, Qt::NoModifier);
    ASSERT_FALSE(v->chars.empty());
    EXPECT_EQ(v->chars[0], 32u);
}

TEST_F(WindowTest, MouseMovesCarryTheButtonWhileCaptured) {
    View* v = Keep(Make());
    QWidget* w = WidgetOf(v);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(30, 40));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 70), w->mapToGlobal(QPointF(60, 70)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(60, 70));
    ASSERT_GE(v->mouse.size(), 2u);
    EXPECT_EQ(v->mouse[0].second.x, 30);
    EXPECT_EQ(v->mouse[0].second.y, 40);
    EXPECT_EQ(win::GetCapture(), v);
    EXPECT_TRUE(v->mouse[1].first & MK_LBUTTON);
    EXPECT_EQ(v->mouse[1].second.x, 60);
    win::ReleaseCapture();
    EXPECT_EQ(win::GetCapture(), nullptr);
}

TEST_F(WindowTest, WindowDcDrawsOnTheWindow) {
    View* v = Keep(Make());
    v->SetWindowPos(HWND_NOTOPMOST, 0, 0, 400, 200, SWP_NOMOVE);
    // Framed and placed: a frame the window manager gives otherwise than it first said
    // has the window placed again, at another client size.
    RECT client;
    const bool managed = testsupport::WindowManagerRunning();
    ASSERT_TRUE(PumpUntil([&] {
        v->GetClientRect(&client);
        // Framed, the client area is narrower than the window.
        return (!managed || (Reparented(X(v)) && client.right < 400)) &&
               WidgetOf(v)->size() == QSize(client.right, client.bottom);
    }));
    HDC dc = v->GetDC();
    ASSERT_NE(dc, nullptr);
    SetTextColor(dc, RGB(250, 150, 100));
    SetBkMode(dc, TRANSPARENT);
    std::string text = Big5("正在建立【Sferion】，請稍待..........");
    DrawText(dc, text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // A presentation copy into the left corner.
    auto surface = gdi::DC::CreateMemory(20, 10);
    RECT all{0, 0, 20, 10};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(surface.get(), &all, red);
    BitBlt(dc, 0, 0, 20, 10, surface.get(), 0, 0, SRCCOPY);
    EXPECT_EQ(v->ReleaseDC(dc), 1);
    DeleteObject(red);
    // The next DC starts afresh whatever the last caller set; one asked for while another
    // is out is a DC of its own that draws on the same window.
    HDC again = v->GetDC();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetTextColor(again), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(again), OPAQUE);
    EXPECT_EQ(GetBkColor(again), RGB(255, 255, 255));
    HDC nested = v->GetDC();
    ASSERT_NE(nested, nullptr);
    EXPECT_NE(nested, again);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT corner{client.right - 10, 0, client.right, 10};
    FillRect(nested, &corner, green);
    EXPECT_EQ(v->ReleaseDC(nested), 1);
    EXPECT_EQ(v->ReleaseDC(again), 1);
    DeleteObject(green);
    win::PumpMessages();
    // The toolkit paints the widget at the size it knows, which may lag behind the
    // placement while the window manager carries it out.
    ASSERT_TRUE(
        PumpUntil([&] { return WidgetOf(v)->size() == QSize(client.right, client.bottom); }));
    QImage shot = WidgetOf(v)->grab().toImage();
    EXPECT_EQ(shot.pixelColor(client.right - 5, 5), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(255, 0, 0));
    int amber = 0;
    for (int y = client.bottom / 2 - 10; y < client.bottom / 2 + 10; ++y)
        for (int x = 0; x < shot.width(); ++x) {
            QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - 250) < 30 && std::abs(c.green() - 150) < 30 &&
                std::abs(c.blue() - 100) < 30)
                ++amber;
        }
    EXPECT_GT(amber, 50) << "the centred text is drawn";
    EXPECT_EQ(shot.pixelColor(5, client.bottom - 5), QColor(255, 255, 255)) << "background";
}

// The toolkit shows a window from its backing store: a frame window's DC draws there, so
// a full-screen picture is held once, and what it drew keeps its place when the window
// is sized again and the store made anew.
TEST_F(WindowTest, AFrameWindowsPictureIsTheImageTheToolkitShows) {
    View* v = Keep(Make());
    struct Step {
        const char* what;
        int width, height;
    };
    const Step steps[] = {{"first size", 300, 200}, {"larger", 420, 260}, {"smaller", 240, 150}};
    QSize drawnAt;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        v->SetWindowPos(HWND_NOTOPMOST, 0, 0, step.width, step.height, SWP_NOMOVE);
        RECT client;
        ASSERT_TRUE(PumpUntil([&] {
            v->GetClientRect(&client);
            return WidgetOf(v)->size() == QSize(client.right, client.bottom);
        }));
        HDC dc = v->GetDC();
        ASSERT_NE(dc, nullptr);
        const QImage* picture = gdi::TargetImage(dc);
        QBackingStore* store = WidgetOf(v)->backingStore();
        ASSERT_NE(store, nullptr);
        const auto* shown = dynamic_cast<QImage*>(store->paintDevice());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(picture->constBits(), shown->constBits()) << "one image, not a copy";
        EXPECT_EQ(picture->size(), QSize(client.right, client.bottom));
        if (drawnAt.isValid()) {
            // The corner drawn at the last size is still there; what the new size uncovers
            // has the class background.
            EXPECT_EQ(QColor(picture->pixel(3, 3)), QColor(255, 0, 0));
            if (client.right > drawnAt.width()) {
                EXPECT_EQ(QColor(picture->pixel(client.right - 2, 3)), QColor(255, 255, 255));
            }
        }
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT corner{0, 0, 6, 6};
        FillRect(dc, &corner, red);
        DeleteObject(red);
        EXPECT_EQ(v->ReleaseDC(dc), 1);
        drawnAt = QSize(client.right, client.bottom);
        win::PumpMessages();
        QImage grabbed = WidgetOf(v)->grab().toImage();
        EXPECT_EQ(grabbed.pixelColor(3, 3), QColor(255, 0, 0)) << "the widget shows it";
    }
}

TEST_F(WindowTest, SystemColourBrushesSelectIntoADcAndSurviveDeletion) {
    auto dc = gdi::DC::CreateMemory(8, 8);
    HBRUSH face = win::GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(SelectObject(dc.get(), face), nullptr) << "a system brush is a registered object";
    EXPECT_EQ(win::GetSysColorBrush(COLOR_BTNFACE), face) << "one handle per colour";
    DeleteObject(face);  // a system brush is never freed
    RECT all{0, 0, 8, 8};
    FillRect(dc.get(), &all, win::GetSysColorBrush(COLOR_WINDOW));
    FillRect(dc.get(), &all, face);
    EXPECT_EQ(gdi::TargetImage(dc.get())->pixelColor(4, 4), QColor(240, 240, 240));
}

TEST_F(WindowTest, ACaptionThatIsNoCaptionPutsTheWindowBackAfterADrag) {
    auto* pinned = new Pinned;
    ASSERT_TRUE(pinned->Create("pinned", WS_OVERLAPPEDWINDOW));
    pinned->ShowWindow(SW_SHOWNORMAL);
    pinned->SetWindowPos(HWND_NOTOPMOST, 50, 60, 200, 100, 0);
    View* free = Keep(Make("free"));
    free->SetWindowPos(HWND_NOTOPMOST, 300, 60, 200, 100, 0);
    // A window manager carries the placements out in its own time.
    RECT r;
    auto at = [&r](win::Window* w, int left, int top) {
        w->GetWindowRect(&r);
        return r.left == left && r.top == top;
    };
    auto clientOrigin = [](win::Window* w) {
        POINT p{0, 0};
        w->ClientToScreen(&p);
        return QPoint(p.x, p.y);
    };
    // Carried out: the server and the toolkit have the client area where the program put
    // it (both may still hold where the window manager first had the window).
    auto placed = [&](win::Window* w) {
        int x = 0, y = 0;
        return ServerPosition(X(w), &x, &y) && QPoint(x, y) == clientOrigin(w) &&
               WidgetOf(w)->geometry().topLeft() == clientOrigin(w);
    };
    for (int settled : {0, 1}) {
        if (settled) {
            ASSERT_TRUE(PumpUntil([&] { return placed(pinned) && placed(free); }));
        }
        EXPECT_TRUE(at(pinned, 50, 60)) << settled << ": " << r.left << "," << r.top;
        EXPECT_TRUE(at(free, 300, 60)) << settled << ": " << r.left << "," << r.top;
    }
    // What a caption drag ends with: the window moved by someone else than the program.
    for (win::Window* w : {static_cast<win::Window*>(pinned), static_cast<win::Window*>(free)}) {
        QPoint client = clientOrigin(w);
        ASSERT_TRUE(MoveAsOthersDo(X(w), client.x() + 100, client.y() + 100));
    }
    EXPECT_TRUE(PumpUntil([&] { return at(free, 400, 160); }))
        << "the free window stands at " << r.left << "," << r.top;
    EXPECT_TRUE(PumpUntil([&] { return at(pinned, 50, 60); }))
        << "the pinned window stands at " << r.left << "," << r.top;
    pinned->DestroyWindow();
}

TEST_F(WindowTest, MessageBoxAndBeepReachTheirHooks) {
    std::string seenText, seenCaption;
    UINT seenType = 0;
    win::SetMessageBoxHook([&](const std::string& t, const std::string& c, UINT type) {
        seenText = t;
        seenCaption = c;
        seenType = type;
        return IDOK;
    });
    std::vector<UINT> beeps;
    win::SetBeepHook([&](UINT type) { beeps.push_back(type); });
    win::MessageBeep(0);
    EXPECT_EQ(
        win::MessageBox(nullptr, Big5("無此功能！").c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION),
        IDOK);
    EXPECT_EQ(seenText, "無此功能！");
    EXPECT_EQ(seenType, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(seenCaption.empty());
    EXPECT_EQ(beeps, std::vector<UINT>{0});
    win::SetMessageBoxHook(nullptr);
    win::SetBeepHook(nullptr);
}

class IdleApp : public win::App {
  public:
    int idles = 0;
    View* view = nullptr;
    BOOL InitInstance() override {
        view = new View;
        if (!view->Create("idle", WS_OVERLAPPEDWINDOW))
            return FALSE;
        m_pMainWnd = view;
        view->ShowWindow(SW_SHOWNORMAL);
        view->SetTimer(7, 30);
        return TRUE;
    }
    BOOL OnIdle(LONG) override {
        ++idles;
        if (view && win::IsLive(view) && view->ticks >= 10) {
            view->KillTimer(7);
            view->PostMessage(WM_CLOSE);
        }
        return TRUE;  // "more idle work": must still not spin
    }
};

TEST_F(WindowTest, IdleWorkRunsWhenTheQueueEmptiesAndTheLoopEndsWithTheMainWindow) {
    IdleApp app;
    ASSERT_TRUE(app.InitInstance());
    QElapsedTimer clock;
    clock.start();
    app.Run();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_GE(app.idles, 10);
    // About 300 ms of ticks: a spinning loop would call OnIdle hundreds of thousands of times.
    EXPECT_LT(app.idles, 2000) << "in " << clock.elapsed() << " ms";
}

}  // namespace
}  // namespace wintest
