// The programs' five dialog templates as real dialogs: every control there, nothing cut
// off or overlapping in the template font, a picture of each under build/shots, and the
// names an assistive client reads of their controls.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "resources/dialogs/dialogs.h"
#include "tests/support/program_resources.h"
#include "tests/win/test_support.h"

namespace dialogstest {
namespace {

using wintest::WidgetOf;

// The window tests' fixture with the programs' templates in place of the tests' own.
class ProgramDialogs : public wintest::WinTest {
  protected:
    void SetUp() override {
        wintest::WinTest::SetUp();
        testsupport::RegisterProgramResources();
    }
};

struct Expected {
    int id;
    const char* title;
    std::vector<int> controls;
    std::vector<std::pair<int, int>> listCounts;
};

const Expected kTemplates[] = {
    {106,
     "【時鐘】操作盤",
     {2020, 2031, 2032, 2033, 2034, 2035, 2036, 1071, 1072, 1073, 2137, 2043,
      2044, 2045, 2046, 2047, 1042, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
      1014, 2000, 1052, 1053, 1054, 1041, 1017, 1018, 1019, 1020, 2001, 1092},
     {}},
    {130,
     "【Sferion】操作盤",
     {3003, 3000, 3001, 3002, 1087, 1088, 1089, 1090, 1092, 1093, 2008, 2010,
      1091, 1094, 2009, 2011, 1070, 1071, 1072, 1100, 1099, 1128, 1124},
     {{3003, 105}, {3000, 5}}},
    {109,
     "電子星座盤",
     {1099, 1107, 1108, 1117, 1106, 1114, 1118, 1120, 1121, 1122, 1125, 2},
     {{1099, 168}, {1106, 9}}},
    {111, "產生傳統星座盤", {1105, 1102, 1103, 2, 1126}, {}},
    {105,
     "【Solvane】操作盤  ",
     {1099, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 1055, 1056, 1070,
      1086, 1128, 1040, 1041},
     {{1099, 11}}},
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << "dialog " << e.id;
}

// Every line of a text fits the width and the lines fit the height.
void ExpectTextFits(QWidget* w, const QString& text, int margin, const std::string& where) {
    QFontMetrics fm(w->font());
    QStringList lines = text.split('\n');
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line) + margin, w->width())
            << where << " \"" << line.toStdString() << "\" is cut off";
    EXPECT_LE(fm.height() * lines.size(), w->height() + 2) << where << " is too low";
}

class TemplateTest : public ProgramDialogs, public ::testing::WithParamInterface<Expected> {};

TEST_P(TemplateTest, ShowsEveryControlUncutAndApart) {
    const Expected& e = GetParam();
    const win::DialogTemplate* t = resources::FindDialogTemplate(e.id);
    ASSERT_NE(t, nullptr);
    win::Dialog dialog;
    ASSERT_TRUE(dialog.Create(e.id));
    QWidget* top = WidgetOf(&dialog);
    EXPECT_EQ(dialog.GetWindowTextUtf8(), e.title);
    EXPECT_FALSE(top->windowFlags() & Qt::WindowCloseButtonHint) << "no system menu, no close box";
    RECT size = dialog.MapDialogRect(RECT{0, 0, t->cx, t->cy});
    EXPECT_EQ(top->width(), size.right);
    EXPECT_EQ(top->height(), size.bottom);

    for (int id : e.controls) EXPECT_NE(dialog.GetDlgItem(id), nullptr) << "control " << id;
    for (auto [id, count] : e.listCounts)
        EXPECT_EQ(win::ComboBox(dialog.GetDlgItem(id)).GetCount(), count) << "list " << id;

    // Geometry: inside the client area, and no two controls on top of each other (group
    // boxes frame others by design).
    std::vector<std::pair<QWidget*, std::string>> placed;
    int index = 0;
    for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        win::Window* control = win::WindowFromWidget(child);
        if (!control || control == &dialog)
            continue;
        std::string where = "dialog " + std::to_string(e.id) + " control " +
                            std::to_string(control->GetDlgCtrlID()) + " #" +
                            std::to_string(index++);
        EXPECT_TRUE(top->rect().contains(child->geometry())) << where << " leaves the dialog";
        if (auto* box = qobject_cast<QGroupBox*>(child)) {
            if (!box->title().isEmpty())
                ExpectTextFits(box, box->title(), 16, where);
            continue;
        }
        if (auto* b = qobject_cast<QPushButton*>(child))
            ExpectTextFits(b, b->text(), 6, where);
        else if (auto* r = qobject_cast<QAbstractButton*>(child))
            ExpectTextFits(r, r->text(), 18, where);
        if (auto* l = qobject_cast<QLabel*>(child)) {
            EXPECT_LE(l->heightForWidth(l->width()), l->height() + 2)
                << where << " \"" << l->text().toStdString() << "\" is cut off";
            QFontMetrics fm(l->font());
            EXPECT_LE(fm.horizontalAdvance(l->text()) <= l->width() ? 0 : 1, l->wordWrap() ? 1 : 0)
                << where;
        }
        for (const auto& [other, otherWhere] : placed)
            EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                << where << " overlaps " << otherWhere;
        placed.push_back({child, where});
    }

    QDir().mkpath(TESSARY_BUILD_DIR "/shots");
    win::PumpMessages();
    QString file = QString(TESSARY_BUILD_DIR "/shots/dialog_%1.png").arg(e.id);
    EXPECT_TRUE(top->grab().save(file));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TemplateTest, ::testing::ValuesIn(kTemplates),
                         [](const auto& info) { return "Dialog" + std::to_string(info.param.id); });

// What an assistive client reads of a control of the programs' panels: its template id
// as its object name and its label, or the label beside it where it has none of its own.
struct Named {
    int dialog, control;
    const char* name;
};
class AccessibleNameTest : public ProgramDialogs, public ::testing::WithParamInterface<Named> {};

TEST_P(AccessibleNameTest, ControlsCarryTheirIdAndLabel) {
    const Named& n = GetParam();
    win::Dialog dialog;
    ASSERT_TRUE(dialog.Create(n.dialog));
    QWidget* w = WidgetOf(dialog.GetDlgItem(n.control));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName().toStdString(), std::to_string(n.control));
    EXPECT_EQ(w->accessibleName().toStdString(), n.name);
    dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Panels, AccessibleNameTest,
                         ::testing::Values(Named{106, 2031, "←"}, Named{106, 2000, "走"},
                                           Named{106, 1007, "年"}, Named{106, 1008, "年"},
                                           Named{106, 1009, "月"}, Named{106, 1054, "快"},
                                           Named{130, 1087, "星座界線"}, Named{130, 1070, "暗"},
                                           Named{130, 1071, "天空"}, Named{130, 1072, "天球"},
                                           Named{109, 1107, "經度"}, Named{105, 1099, "星球"}),
                         [](const auto& info) {
                             return "Dialog" + std::to_string(info.param.dialog) + "Control" +
                                    std::to_string(info.param.control);
                         });

}  // namespace
}  // namespace dialogstest
