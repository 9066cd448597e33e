// Where the keyboard goes after the sphere panel's actions: a click on any of its buttons
// or bars hands the arrow keys to the 3D view; an opened list keeps them while it is open.
// Focus belongs to the one active window of the display, so these cases run alone.
#include "tests/panels/sphere_view_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "platform/win/window_qt.h"
#include "resources/dialogs/control_ids.h"

namespace {

namespace ids = resources::sphere;

QWidget* WidgetOf(HWND w) {
    return w->Impl().widget.data();
}

class CelestialFocusTest : public spheretest::SphereViewTest {
  protected:
    bool PanelActive() {
        QWidget* w = WidgetOf(panel);
        w->activateWindow();
        return QTest::qWaitForWindowActive(w, 5000);
    }
    bool ViewActive() {
        return QTest::qWaitFor([&] { return WidgetOf(view)->isActiveWindow(); }, 5000);
    }
    // The rig's transform, which the view's arrow keys turn.
    std::vector<float> Rig() {
        D3DRMMATRIX4D m;
        view->cameraRig->GetTransform(m);
        return std::vector<float>(&m[0][0], &m[0][0] + 16);
    }
    // An arrow key pressed where the keyboard is now.
    void PressLeft() {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Left);
        win::PumpMessages();
    }
};

TEST_F(CelestialFocusTest, AfterAnyClickTheArrowKeysTurnTheView) {
    for (int id : {ids::IDC_BOUNDARIES, ids::IDC_CONSTELLATION_NAMES, ids::IDC_ENGLISH,
                   ids::IDC_CHINESE, ids::IDC_MAGNITUDE_ONLY, ids::IDC_MAGNITUDE_BRIGHTER,
                   ids::IDC_GRID, ids::IDC_PROJECT_ON_SPHERE, ids::IDC_PROJECT_ON_SPHERE}) {
        ASSERT_TRUE(PanelActive()) << id;
        QWidget* button = WidgetOf(panel->GetDlgItem(id));
        QTest::mouseClick(button, Qt::LeftButton);
        win::PumpMessages();
        // The view takes the keyboard through the display, which answers in its own time.
        ASSERT_TRUE(ViewActive()) << id;
        EXPECT_FALSE(button->hasFocus()) << id;
        const std::vector<float> before = Rig();
        PressLeft();
        EXPECT_NE(Rig(), before) << "the view turned after a click on " << id;
    }
}

TEST_F(CelestialFocusTest, AnOpenListKeepsTheArrowKeysUntilItIsDone) {
    ASSERT_TRUE(PanelActive());
    auto* combo =
        qobject_cast<QComboBox*>(WidgetOf(panel->GetDlgItem(ids::IDC_CONSTELLATION_LIST)));
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    win::PumpMessages();
    const std::vector<float> before = Rig();
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000));
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    win::PumpMessages();
    EXPECT_EQ(Rig(), before) << "the keys moved in the list, not the view";
    QTest::keyClick(combo->view(), Qt::Key_Return);
    win::PumpMessages();
    // The list chose the line under "黃道十二宮", which shows the zodiac, and gave the
    // keyboard back.
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(std::count(std::begin(view->m_constellations.selected),
                         std::end(view->m_constellations.selected), 1),
              12);
    ASSERT_TRUE(ViewActive());
    PressLeft();
    EXPECT_NE(Rig(), before);
}

}  // namespace
