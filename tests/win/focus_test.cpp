// Focus-dependent behaviour of controls. Focus belongs to the one active window of the
// display, so these run alone (SERIAL).
#include <QAbstractItemView>
#include <QComboBox>

#include "platform/win/controls.h"
#include "tests/win/dialog_fixture.h"

namespace wintest {
namespace {

// The focus notifications are what these cases look at.
class FocusTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog.recordFocus = true;
    }
};

TEST_F(FocusTest, UserSelectionAndFocusLossAreNotified) {
    Open(kListsDialog);
    win::ComboBox list(Item(3003));
    list.SetCurSel(1);
    QWidget* combo = WidgetOf(Item(3003));
    QWidget* other = WidgetOf(Item(3000));
    ASSERT_TRUE(Activate(combo));
    // The window manager activates the dialog when it will, and the activation gives the
    // first control the focus: the focus starts elsewhere, then the user gives it to the box.
    other->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == other; }));
    dialog.events.clear();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(list.GetCurSel(), 2);
    other->setFocus();
    std::vector<Event> commands;
    for (const Event& e : dialog.Of(WM_COMMAND))
        if (e.id == 3003)
            commands.push_back(e);
    std::vector<Event> expected = {{WM_COMMAND, 3003, CBN_SETFOCUS, 0},
                                   {WM_COMMAND, 3003, CBN_SELCHANGE, 0},
                                   {WM_COMMAND, 3003, CBN_KILLFOCUS, 0}};
    EXPECT_EQ(commands, expected) << ToString(dialog.events);
}

TEST_F(FocusTest, OpeningTheListKeepsTheFocusInTheBox) {
    Open(kListsDialog);
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(Item(3003)));
    ASSERT_TRUE(Activate(combo));
    combo->setFocus();
    win::PumpMessages();
    dialog.events.clear();
    combo->showPopup();
    QTest::qWait(100);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTest::qWait(100);
    for (const Event& e : dialog.Of(WM_COMMAND))
        EXPECT_NE(e.code, CBN_KILLFOCUS) << ToString(dialog.events);
    EXPECT_EQ(dialog.Of(WM_COMMAND).back(), (Event{WM_COMMAND, 3003, CBN_SELCHANGE, 0}))
        << ToString(dialog.events);
}

TEST_F(FocusTest, FocusToADialogGoesToItsFirstControlThatTakesIt) {
    Open(kFormDialog);
    ASSERT_TRUE(Activate(WidgetOf(&dialog)));
    dialog.SetFocus();
    EXPECT_EQ(win::GetFocus(), Item(1099));
    WidgetOf(Item(1107))->setFocus();
    dialog.SetFocus();
    EXPECT_EQ(win::GetFocus(), Item(1107)) << "the control that had it last";
}

// What the panels do by subclassing: a control that never takes the focus or keys.
int g_keysSeen = 0;
win::WNDPROC g_previous = nullptr;
LRESULT DropFocusAndKeys(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN)
        ++g_keysSeen;
    if (message == WM_SETFOCUS || message == WM_KEYDOWN)
        return 0;
    return win::CallWindowProc(g_previous, w, message, wParam, lParam);
}

TEST_F(FocusTest, SubclassedControlsKeepNoFocusAndNoKeys) {
    Open(kControlsDialog);
    QWidget* edit = WidgetOf(Item(1007));
    ASSERT_TRUE(Activate(edit));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    g_previous = Item(2031)->SetWindowProc(&DropFocusAndKeys);
    QWidget* button = WidgetOf(Item(2031));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialog.Of(WM_COMMAND).back(), (Event{WM_COMMAND, 2031, BN_CLICKED, 0}));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    button->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // Keys dropped by an edit's subclass never reach it.
    g_keysSeen = 0;
    win::WNDPROC editPrevious = Item(1009)->SetWindowProc(&DropFocusAndKeys);
    (void)editPrevious;
    QTest::keyClicks(WidgetOf(Item(1009)), "55");
    EXPECT_EQ(g_keysSeen, 2);
    EXPECT_EQ(dialog.GetDlgItemText(1009), "");
}

}  // namespace
}  // namespace wintest
