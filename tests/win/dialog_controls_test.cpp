// Controls of the tests' own dialog templates driven by id: the notifications they send,
// in order.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>

#include "platform/win/controls.h"
#include "tests/win/dialog_fixture.h"
#include "tests/win/test_support.h"

namespace wintest {
namespace {

// What one step up of the spin at 1999 tells the dialog, in order: asked first, then
// the edit's change, then the scroll and its end.
const std::vector<Event> kStepUpFrom1999 = {
    {WM_NOTIFY, 1008, UDN_DELTAPOS, 1999},
    {WM_COMMAND, 1007, EN_CHANGE, 0},
    {WM_VSCROLL, 1008, SB_THUMBPOSITION, 2000},
    {WM_VSCROLL, 1008, SB_ENDSCROLL, 2000},
};

// The spin 1008 of the edit 1007 at 1999, nothing told yet.
class SpinAt1999 : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        Open(kControlsDialog);
        spin = win::SpinButton(Item(1008));
        spin.SetRange(-999, 9999);
        spin.SetPos(1999);
        ASSERT_EQ(dialog.GetDlgItemText(1007), "1999");
        dialog.events.clear();
    }
    win::SpinButton spin{nullptr};
};

TEST_F(SpinAt1999, AnArrowClickAsksBeforeTheEditChanges) {
    QTest::mouseClick(SpinArrow(Item(1008), true), Qt::LeftButton);

    EXPECT_EQ(dialog.events, kStepUpFrom1999) << ToString(dialog.events);
    EXPECT_EQ(dialog.GetDlgItemText(1007), "2000");
    EXPECT_EQ(spin.GetPos(), 2000);
}

// A screen reader's press on an arrow (a click without a mouse) steps as the mouse does.
TEST_F(SpinAt1999, AnAccessiblePressOnAnArrowIsTheClickOfIt) {
    QAccessibleInterface* up = QAccessible::queryAccessibleInterface(SpinArrow(Item(1008), true));
    QAccessibleInterface* down =
        QAccessible::queryAccessibleInterface(SpinArrow(Item(1008), false));
    ASSERT_TRUE(up && up->actionInterface() && down && down->actionInterface());
    EXPECT_EQ(up->text(QAccessible::Name).toStdString(), "增加");
    EXPECT_EQ(down->text(QAccessible::Name).toStdString(), "減少");

    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(PumpUntil([&] { return dialog.events.size() >= kStepUpFrom1999.size(); }));
    EXPECT_EQ(dialog.events, kStepUpFrom1999) << ToString(dialog.events);
    EXPECT_EQ(dialog.GetDlgItemText(1007), "2000");

    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(PumpUntil([&] { return spin.GetPos() == 1999; }));
    EXPECT_EQ(dialog.GetDlgItemText(1007), "1999");
}

TEST_F(DialogTest, RefusedDeltaLeavesTheEditAlone) {
    Open(kControlsDialog);
    win::SpinButton spin(Item(1010));
    spin.SetRange(-9, 99);
    spin.SetPos(7);
    dialog.events.clear();
    dialog.refuseDelta = 1;
    QTest::mouseClick(SpinArrow(Item(1010), false), Qt::LeftButton);
    EXPECT_EQ(dialog.GetDlgItemText(1009), "7");
    EXPECT_TRUE(dialog.Of(WM_COMMAND).empty()) << ToString(dialog.events);
    ASSERT_FALSE(dialog.Of(WM_NOTIFY).empty());
}

struct SpinEdge {
    const char* name;
    int spin, edit, lo, hi, start;
    bool up;
    int expected;
};

TEST_F(DialogTest, SpinEndsWrapOrStop) {
    Open(kControlsDialog);
    const SpinEdge cases[] = {
        {"speed days wraps past the top", 1018, 1017, -99, 999, 999, true, -99},
        {"speed hours wraps past the bottom", 1020, 1019, -99, 999, -99, false, 999},
        {"year stops at the top", 1008, 1007, -999, 9999, 9999, true, 9999},
        {"month stops at the bottom", 1010, 1009, -9, 99, -9, false, -9},
    };
    for (const SpinEdge& c : cases) {
        win::SpinButton spin(Item(c.spin));
        spin.SetRange(c.lo, c.hi);
        spin.SetPos(c.start);
        dialog.events.clear();
        QTest::mouseClick(SpinArrow(Item(c.spin), c.up), Qt::LeftButton);
        EXPECT_EQ(dialog.GetDlgItemText(c.edit), std::to_string(c.expected)) << c.name;
        // The position reads back as a 16-bit word: negative ones above 30000.
        int raw = spin.GetPos();
        EXPECT_EQ(raw > 30000 ? raw - 65536 : raw, c.expected) << c.name;
        ASSERT_FALSE(dialog.Of(WM_NOTIFY).empty()) << c.name;
        EXPECT_EQ(dialog.Of(WM_NOTIFY)[0].pos, c.start) << c.name;
    }
}

TEST_F(DialogTest, ArrowKeysInTheEditStepItsSpin) {
    Open(kControlsDialog);
    win::SpinButton spin(Item(1014));
    spin.SetRange(-9, 99);
    spin.SetPos(23);
    QWidget* edit = WidgetOf(Item(1013));
    edit->setFocus();
    dialog.events.clear();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(dialog.GetDlgItemText(1013), "24");
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(dialog.GetDlgItemText(1013), "22");
    auto notes = dialog.Of(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 3u) << ToString(dialog.events);
    EXPECT_EQ(dialog.events[0].message, WM_NOTIFY);
    EXPECT_EQ(dialog.events[1], (Event{WM_COMMAND, 1013, EN_CHANGE, 0}));
}

TEST_F(DialogTest, DigitsOnlyEditsRefuseOtherKeysButTheYearTakesAMinus) {
    Open(kControlsDialog);
    QTest::keyClicks(WidgetOf(Item(1009)), "1a-2");
    EXPECT_EQ(dialog.GetDlgItemText(1009), "12");
    QTest::keyClicks(WidgetOf(Item(1007)), "-5");
    EXPECT_EQ(dialog.GetDlgItemText(1007), "-5");
    // Typing is an EN_CHANGE per change, and reading the spin takes the typed value.
    win::SpinButton year(Item(1008));
    year.SetRange(-999, 9999);
    EXPECT_EQ(year.GetPos(), 65536 - 5);
}

TEST_F(DialogTest, EnterAndEscAreCommandsThatCloseNothing) {
    Open(kControlsDialog);
    QWidget* edit = WidgetOf(Item(1007));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    std::vector<Event> expected = {{WM_COMMAND, IDOK, BN_CLICKED, 0},
                                   {WM_COMMAND, IDCANCEL, BN_CLICKED, 0}};
    EXPECT_EQ(dialog.Of(WM_COMMAND), expected) << ToString(dialog.events);
    win::PumpMessages();
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(DialogTest, ClickFromCodeRunsWhatAUserClickRuns) {
    Open(kControlsDialog);
    win::Button run(Item(2000));
    run.Click();
    EXPECT_EQ(run.GetCheck(), BST_CHECKED);
    EXPECT_EQ(dialog.clicks2000, 1);
    QTest::mouseClick(WidgetOf(Item(2000)), Qt::LeftButton);
    EXPECT_EQ(run.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(dialog.clicks2000, 2);
    // The command hook sees each click before the message map.
    std::vector<std::string> order = {"hook", "map 2000", "hook", "map 2000"};
    EXPECT_EQ(dialog.trace, order);
    // A disabled button takes no click.
    win::EnableWindow(Item(2000), FALSE);
    run.Click();
    EXPECT_EQ(dialog.clicks2000, 2);
}

TEST_F(DialogTest, PushLikeRadiosAreOneGroup) {
    Open(kControlsDialog);
    dialog.CheckRadioButton(1071, 1073, 1071);
    win::Button(Item(1072)).Click();
    EXPECT_EQ(dialog.IsDlgButtonChecked(1071), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1072), BST_CHECKED);
    EXPECT_EQ(dialog.Of(WM_COMMAND).back(), (Event{WM_COMMAND, 1072, BN_CLICKED, 0}));
    // Setting a state sends nothing; a checked radio can be unchecked by the program.
    dialog.events.clear();
    dialog.CheckDlgButton(1072, BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1072), BST_UNCHECKED);
    EXPECT_TRUE(dialog.events.empty());
}

QRect Part(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(DialogTest, ScrollBarReportsStepsAndMovesOnlyWhenTheProgramSaysSo) {
    Open(kListsDialog);
    win::ScrollBar bright(Item(1070));
    bright.SetScrollRange(0, 10);
    bright.SetScrollPos(3);
    auto* bar = qobject_cast<QScrollBar*>(WidgetOf(Item(1070)));
    ASSERT_NE(bar, nullptr);
    dialog.events.clear();

    QTest::mouseClick(bar, Qt::LeftButton, {}, Part(bar, QStyle::SC_ScrollBarAddLine).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, Part(bar, QStyle::SC_ScrollBarSubLine).center());
    QRect page = Part(bar, QStyle::SC_ScrollBarAddPage);
    QTest::mouseClick(bar, Qt::LeftButton, {}, page.center());
    std::vector<Event> expected = {
        {WM_HSCROLL, 1070, SB_LINERIGHT, 3}, {WM_HSCROLL, 1070, SB_ENDSCROLL, 3},
        {WM_HSCROLL, 1070, SB_LINELEFT, 3},  {WM_HSCROLL, 1070, SB_ENDSCROLL, 3},
        {WM_HSCROLL, 1070, SB_PAGERIGHT, 3}, {WM_HSCROLL, 1070, SB_ENDSCROLL, 3},
    };
    EXPECT_EQ(dialog.events, expected) << ToString(dialog.events);
    EXPECT_EQ(bright.GetScrollPos(), 3);
    EXPECT_EQ(bar->value(), 3);

    // Dragging the thumb far to the right: tracking, then the release position, clamped.
    dialog.events.clear();
    QPoint thumb = Part(bar, QStyle::SC_ScrollBarSlider).center();
    Mouse(bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, thumb + QPoint(20, 0), Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, thumb + QPoint(2000, 0), Qt::LeftButton);
    Mouse(bar, QEvent::MouseButtonRelease, thumb + QPoint(2000, 0), Qt::NoButton);
    auto events = dialog.events;
    ASSERT_GE(events.size(), 3u) << ToString(events);
    EXPECT_EQ(events[0].code, SB_THUMBTRACK);
    EXPECT_EQ(events[events.size() - 3].code, SB_THUMBTRACK);
    EXPECT_EQ(events[events.size() - 3].pos, 10);
    EXPECT_EQ(events[events.size() - 2], (Event{WM_HSCROLL, 1070, SB_THUMBPOSITION, 10}));
    EXPECT_EQ(events.back().code, SB_ENDSCROLL);
    // Nobody set the position: the bar shows 3 again.
    EXPECT_EQ(bar->value(), 3);
    bright.SetScrollPos(12);
    EXPECT_EQ(bright.GetScrollPos(), 10);
}

TEST_F(DialogTest, SliderMovesItselfAndTellsTheDialogAfterwards) {
    Open(kControlsDialog);
    win::Slider slider(Item(1054));
    slider.SetRange(0, 4);
    slider.SetPos(0);
    QWidget* w = WidgetOf(Item(1054));
    w->setFocus();
    dialog.events.clear();
    QTest::keyClick(w, Qt::Key_Right);
    std::vector<Event> expected = {{WM_HSCROLL, 1054, TB_LINEDOWN, 1},
                                   {WM_HSCROLL, 1054, TB_ENDTRACK, 1}};
    EXPECT_EQ(dialog.events, expected) << ToString(dialog.events);
    EXPECT_EQ(slider.GetPos(), 1);
    EXPECT_EQ(qobject_cast<QSlider*>(w)->tickPosition(), QSlider::TicksBothSides);
}

TEST_F(DialogTest, HorizontalSpinSendsTwoScrollsPerClick) {
    Open(kStepperDialog);
    win::SpinButton step(Item(1105));
    step.SetRange(0, 10);
    step.SetPos(0);
    dialog.events.clear();
    QTest::mouseClick(SpinArrow(Item(1105), true), Qt::LeftButton);
    auto scrolls = dialog.Of(WM_HSCROLL);
    std::vector<Event> expected = {{WM_HSCROLL, 1105, SB_THUMBPOSITION, 1},
                                   {WM_HSCROLL, 1105, SB_ENDSCROLL, 1}};
    EXPECT_EQ(scrolls, expected) << ToString(dialog.events);
    EXPECT_EQ(step.GetPos(), 1);
}

TEST_F(DialogTest, DropDownListSelectsByPrefixAndKeepsItsBytes) {
    Open(kListsDialog);
    win::ComboBox list(Item(3003));
    ASSERT_EQ(list.GetCount(), static_cast<int>(NameItems().size()));
    std::string first = list.GetLBText(2);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first, Big5("仙女座 And"));
    EXPECT_EQ(first[6], ' ');
    EXPECT_EQ(first.substr(7), "And");
    EXPECT_EQ(list.GetLBText(list.GetCount() - 1).substr(7), "Vul");
    EXPECT_EQ(list.SelectString(-1, Big5("顯示所有星座").c_str()), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SelectString(-1, "zzz"), static_cast<int>(CB_ERR));
    EXPECT_EQ(list.GetCurSel(), 1);
    win::ComboBox magnitudes(Item(3000));
    EXPECT_EQ(magnitudes.SelectString(-1, Big5("三等星").c_str()), 2);
    // A prefix is matched from the start of an item, from the item after start.
    EXPECT_EQ(list.SelectString(2, "ANT"), -1);
    EXPECT_EQ(list.SelectString(2, Big5("寶瓶").c_str()), 5);
    EXPECT_EQ(list.SelectString(5, Big5("仙女").c_str()), 2) << "from the top again";
    EXPECT_TRUE(dialog.events.empty()) << "the program's own selections notify nobody";
}

TEST_F(DialogTest, EditsKeepTheTextTheyAreGivenNewlineIncluded) {
    Open(kFormDialog);
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f\n", -121.53);
    dialog.SetDlgItemText(1107, text);
    EXPECT_EQ(dialog.GetDlgItemText(1107), "-121.5\n");
    std::snprintf(text, sizeof text, "%6.1f\n", 25.08);
    dialog.SetDlgItemText(1108, text);
    EXPECT_EQ(dialog.GetDlgItemText(1108), "  25.1\n");
    dialog.SetDlgItemInt(1114, 359);
    EXPECT_EQ(dialog.GetDlgItemText(1114), "359");
    EXPECT_EQ(dialog.GetDlgItemInt(1114), 359);
}

// A dialog that closes itself from its own "結束" button (as the electronic planisphere
// does): the window and the object go while the click is still being delivered.
class SelfClosing : public win::Dialog {
  public:
    static inline int closed = 0;

  protected:
    void OnCancel() override {
        DestroyWindow();
        ++closed;
        delete this;
    }
};

TEST_F(WinTest, ADialogMayDestroyItselfFromItsOwnButtonOrEsc) {
    SelfClosing::closed = 0;
    auto* clicked = new SelfClosing;
    ASSERT_TRUE(clicked->Create(kFormDialog));
    QTest::mouseClick(WidgetOf(clicked->GetDlgItem(IDCANCEL)), Qt::LeftButton);
    win::PumpMessages();
    EXPECT_EQ(SelfClosing::closed, 1);

    auto* escaped = new SelfClosing;
    ASSERT_TRUE(escaped->Create(kFormDialog));
    QWidget* list = WidgetOf(escaped->GetDlgItem(1099));
    QTest::keyClick(list, Qt::Key_Escape);
    win::PumpMessages();
    EXPECT_EQ(SelfClosing::closed, 2);
}

TEST_F(WinTest, UnknownTemplateFailsCleanly) {
    win::Dialog dialog;
    EXPECT_FALSE(dialog.Create(4242));
    EXPECT_FALSE(dialog.IsWindow());
}

// What an assistive client does to a control reaches the dialog as the user's action
// would: a press or a toggle is a click, a value set on a slider or a scroll bar is the
// thumb moved there. The program's own changes still tell it nothing.
TEST_F(DialogTest, AssistiveActionsArriveAsTheUsersOwn) {
    Open(kControlsDialog);
    auto act = [&](int id, const QString& action) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(WidgetOf(Item(id)));
        ASSERT_TRUE(a && a->actionInterface()) << id;
        a->actionInterface()->doAction(action);
    };
    auto clicks = [&](int id) {
        int n = 0;
        for (const Event& e : dialog.Of(WM_COMMAND)) n += e.id == id && e.code == BN_CLICKED;
        return n;
    };
    act(2001, QAccessibleActionInterface::toggleAction());  // "留殘影", a push-like check box
    win::PumpMessages();
    EXPECT_EQ(clicks(2001), 1) << ToString(dialog.events);
    EXPECT_EQ(dialog.IsDlgButtonChecked(2001), BST_CHECKED);
    act(2031, QAccessibleActionInterface::pressAction());  // "←"
    EXPECT_TRUE(PumpUntil([&] { return clicks(2031) == 1; })) << ToString(dialog.events);
    act(1072, QAccessibleActionInterface::toggleAction());  // a radio: one click, of its own
    win::PumpMessages();
    EXPECT_EQ(clicks(1072), 1) << ToString(dialog.events);
    EXPECT_EQ(clicks(1071) + clicks(1073), 0) << ToString(dialog.events);

    dialog.events.clear();
    dialog.SendDlgItemMessage(1054, TBM_SETPOS, TRUE, 2);
    dialog.CheckDlgButton(2000, BST_CHECKED);
    EXPECT_TRUE(dialog.events.empty()) << "the program's own: " << ToString(dialog.events);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(WidgetOf(Item(1054)));
    ASSERT_TRUE(slider && slider->valueInterface());
    slider->valueInterface()->setCurrentValue(4);
    win::PumpMessages();
    std::vector<Event> scrolls = dialog.Of(WM_HSCROLL);
    ASSERT_FALSE(scrolls.empty()) << ToString(dialog.events);
    EXPECT_EQ(scrolls.front().code, static_cast<UINT>(TB_THUMBPOSITION));
    EXPECT_EQ(dialog.SendDlgItemMessage(1054, TBM_GETPOS), 4);
}

TEST_F(DialogTest, AValueSetOnAScrollBarIsTheThumbDroppedThere) {
    Open(kListsDialog);
    dialog.SendDlgItemMessage(1070, SBM_SETRANGE, 0, 10);
    dialog.SendDlgItemMessage(1070, SBM_SETPOS, 3, TRUE);
    dialog.events.clear();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(WidgetOf(Item(1070)));
    ASSERT_TRUE(bar && bar->valueInterface());
    bar->valueInterface()->setCurrentValue(7);
    win::PumpMessages();
    std::vector<Event> scrolls = dialog.Of(WM_HSCROLL);
    ASSERT_GE(scrolls.size(), 2u) << ToString(dialog.events);
    EXPECT_EQ(scrolls[1].code, static_cast<UINT>(SB_THUMBPOSITION));
    EXPECT_EQ(scrolls[1].pos, 7);
    // The bar stays where the program has it until the program moves it.
    EXPECT_EQ(dialog.SendDlgItemMessage(1070, SBM_GETPOS), 3);
}

}  // namespace
}  // namespace wintest
