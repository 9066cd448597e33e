// The control-colour decision: what a dialog answers for each control shows on screen.
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "platform/gdi/gdi.h"
#include "platform/win/dialog.h"
#include "tests/win/test_support.h"

namespace wintest {
namespace {

// As the clock panel: amber on charcoal in edits, a light brush for the rest, and a
// WM_PAINT that fills the client area with it.
class ColouredPanel : public win::Dialog {
    WIN_DECLARE_MESSAGE_MAP()
  public:
    ~ColouredPanel() override {
        DeleteObject(dark_);
        DeleteObject(light_);
    }
    int paints = 0;

  protected:
    HBRUSH OnCtlColor(HDC dc, HWND, UINT kind) {
        SetBkMode(dc, TRANSPARENT);
        if (kind == CTLCOLOR_EDIT) {
            SetTextColor(dc, RGB(255, 200, 0));
            return dark_;
        }
        return light_;
    }
    void OnPaint() {
        ++paints;
        RECT area;
        HDC dc = BeginPaint(&area);
        RECT all{0, 0, 2000, 2000};
        FillRect(dc, &all, light_);
        EndPaint(dc);
    }
    HBRUSH dark_ = CreateSolidBrush(RGB(50, 50, 50));
    HBRUSH light_ = CreateSolidBrush(RGB(200, 200, 150));
};
WIN_BEGIN_MESSAGE_MAP(ColouredPanel, win::Dialog)
win::OnCtlColor<&ColouredPanel::OnCtlColor>(), win::OnPaint<&ColouredPanel::OnPaint>(),
    WIN_END_MESSAGE_MAP()

        TEST_F(WinTest, ControlColoursAreTheDialogsAnswers) {
    ColouredPanel panel;
    ASSERT_TRUE(panel.Create(kControlsDialog));
    panel.SetDlgItemText(1007, "1999");
    win::PumpMessages();
    QImage shot = WidgetOf(&panel)->grab().toImage();
    QDir().mkpath(TESSARY_BUILD_DIR "/shots");
    shot.save(TESSARY_BUILD_DIR "/shots/coloured_controls.png");
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(200, 200, 150));

    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(panel.GetDlgItem(1007)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(50, 50, 50));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 200, 0));
    QPoint inside = edit->geometry().topLeft() + QPoint(4, edit->height() / 2);
    EXPECT_EQ(shot.pixelColor(inside), QColor(50, 50, 50));
    int amber = 0;
    QRect r = edit->geometry();
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x) {
            QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 140 && c.green() < 230 && c.blue() < 80)
                ++amber;
        }
    EXPECT_GT(amber, 5) << "the digits are amber";
    auto* label = WidgetOf(panel.GetDlgItem(1052));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(200, 200, 150));
    // Painting does not ask for more painting, and typing into a control does not
    // paint the dialog (the clock panel's paint hands the focus to the 3D view).
    int before = panel.paints;
    QTest::qWait(100);
    EXPECT_LE(panel.paints - before, 1);
    before = panel.paints;
    QTest::keyClicks(edit, "12");
    QTest::qWait(50);
    EXPECT_EQ(panel.paints, before);
    panel.Invalidate();
    EXPECT_TRUE(PumpUntil([&] { return panel.paints > before; }, 20000))
        << "an invalidated dialog paints again";
}

}  // namespace
}  // namespace wintest
