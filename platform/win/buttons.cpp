// Push buttons, check boxes, radio buttons (also push-like, checkable push buttons) and
// group boxes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstring>
#include <memory>

#include "platform/win/controls_qt.h"

namespace win {

bool HandleText(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, const QString& current,
                const std::function<void(const QString&)>& set) {
    switch (message) {
        case WM_SETTEXT:
            set(FromBig5(reinterpret_cast<const char*>(lParam)));
            *result = TRUE;
            return true;
        case WM_GETTEXTLENGTH:
        case WM_GETTEXT: {
            std::string text = ToBig5(current);
            if (message == WM_GETTEXTLENGTH) {
                *result = static_cast<LRESULT>(text.size());
                return true;
            }
            *result = 0;
            if (wParam == 0 || !lParam)
                return true;
            size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
            reinterpret_cast<char*>(lParam)[n] = '\0';
            *result = static_cast<LRESULT>(n);
            return true;
        }
        default:
            return false;
    }
}

void ApplyPalette(QWidget* widget, const ControlColor& color, QPalette::ColorRole textRole,
                  QPalette::ColorRole brushRole, bool fill) {
    QPalette palette = widget->palette();
    auto qc = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        if (color.hasText)
            palette.setColor(group, textRole, qc(color.text));
        if (color.hasBrush)
            palette.setColor(group, brushRole, qc(color.brush));
    }
    if (color.hasBrush)
        palette.setColor(QPalette::Disabled, brushRole, qc(color.brush));
    widget->setPalette(palette);
    if (fill && color.hasBrush)
        widget->setAutoFillBackground(true);
}

namespace {

class ButtonBehavior : public ControlBehavior {
  public:
    ButtonBehavior(QAbstractButton* button, bool pushFace) : button_(button), push_(pushFace) {
        widget = button;
    }
    ~ButtonBehavior() override { *alive = false; }
    QAbstractButton* Button() const { return button_; }
    QButtonGroup* group = nullptr;
    bool programSets = false;  // BM_SETCHECK: the program's own change, no notification
    bool clicking = false;     // a press that ends in a click (which notifies itself)
    // Work deferred to the event loop checks this first: the control may be gone by then
    // (a dialog that destroys itself from its own button) while the button widget is not.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        switch (message) {
            case BM_GETCHECK:
                *result = button_->isChecked() ? BST_CHECKED : BST_UNCHECKED;
                return true;
            case BM_SETCHECK: {
                bool on = wParam == BST_CHECKED;
                // An exclusive group refuses to uncheck its checked button by itself.
                bool exclusive = group && group->exclusive();
                if (exclusive && !on)
                    group->setExclusive(false);
                programSets = true;
                button_->setChecked(on);
                programSets = false;
                if (exclusive && !on)
                    group->setExclusive(true);
                *result = 0;
                return true;
            }
            case BM_CLICK:
                // What a user's click runs: the toggle, the group, then BN_CLICKED.
                button_->click();
                *result = 0;
                return true;
            default:
                return HandleText(message, wParam, lParam, result, button_->text(),
                                  [this](const QString& t) { button_->setText(t); });
        }
    }
    QWidget* FocusWidget() override { return button_; }
    UINT ColorKind() const override { return push_ ? CTLCOLOR_BTN : CTLCOLOR_STATIC; }
    void ApplyColor(const ControlColor& color) override {
        // Push faces keep the system look, as there; other buttons take text and brush.
        if (!push_)
            ApplyPalette(button_, color, QPalette::WindowText, QPalette::Window, true);
    }

  private:
    QAbstractButton* button_;
    bool push_;
};

class GroupBoxBehavior : public ControlBehavior {
  public:
    explicit GroupBoxBehavior(QGroupBox* box) : box_(box) { widget = box; }
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        return HandleText(message, wParam, lParam, result, box_->title(),
                          [this](const QString& t) { box_->setTitle(t); });
    }
    QWidget* FocusWidget() override { return box_; }
    UINT ColorKind() const override { return CTLCOLOR_STATIC; }
    void ApplyColor(const ControlColor& color) override {
        ApplyPalette(box_, color, QPalette::WindowText, QPalette::Window, false);
    }

  private:
    QGroupBox* box_;
};

}  // namespace

std::unique_ptr<ControlBehavior> MakeButton(const ControlTemplate& t, Window& control,
                                            QWidget* parent, Window* previous) {
    QString text = QString::fromUtf8(t.text ? t.text : "");
    bool pushLike = (t.style & BS_PUSHLIKE) != 0;
    if (t.kind == ControlKind::GroupBox) {
        auto* box = new QGroupBox(text, parent);
        box->setFocusPolicy(Qt::NoFocus);
        return std::make_unique<GroupBoxBehavior>(box);
    }
    QAbstractButton* button = nullptr;
    if (t.kind == ControlKind::PushButton || pushLike) {
        auto* push = new QPushButton(text, parent);
        push->setAutoDefault(false);
        push->setCheckable(t.kind != ControlKind::PushButton);
        button = push;
    } else if (t.kind == ControlKind::CheckBox) {
        button = new QCheckBox(text, parent);
    } else {
        auto* radio = new QRadioButton(text, parent);
        radio->setAutoExclusive(false);
        button = radio;
    }
    auto behavior =
        std::make_unique<ButtonBehavior>(button, t.kind == ControlKind::PushButton || pushLike);
    if (t.kind == ControlKind::RadioButton) {
        // A radio joins the group of the radio before it unless it starts a new one.
        auto* before =
            previous ? dynamic_cast<ButtonBehavior*>(previous->Impl().control.get()) : nullptr;
        if (before && before->group && !(t.style & WS_GROUP)) {
            behavior->group = before->group;
        } else {
            behavior->group = new QButtonGroup(parent);
            behavior->group->setExclusive(true);
        }
        behavior->group->addButton(button);
    }
    Window* self = &control;
    ButtonBehavior* b = behavior.get();
    QObject::connect(button, &QAbstractButton::pressed, [b] { b->clicking = true; });
    QObject::connect(button, &QAbstractButton::clicked, [self, b] {
        b->clicking = false;
        if (IsLive(self))
            NotifyParent(*self, BN_CLICKED);
    });
    // Toggled without a click (an assistive client's toggle action): what a click runs. A
    // radio unchecked by its group's new choice tells nothing of its own.
    QObject::connect(button, &QAbstractButton::toggled, [self, b](bool checked) {
        if (!b->clicking && !b->programSets && (checked || !b->group) && IsLive(self))
            NotifyParent(*self, BN_CLICKED);
    });
    QObject::connect(button, &QAbstractButton::released, [b] {
        // A press that slid off the button ends without a click.
        QTimer::singleShot(0, b->Button(), [b, alive = b->alive] {
            if (*alive)
                b->clicking = false;
        });
    });
    return behavior;
}

std::unique_ptr<ControlBehavior> MakeBehavior(const ControlTemplate& t, Window& control,
                                              QWidget* parent, Window* previous) {
    switch (t.kind) {
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox:
            return MakeButton(t, control, parent, previous);
        case ControlKind::Edit:
            return MakeEdit(t, control, parent);
        case ControlKind::Spin:
            return MakeSpin(t, control, parent, previous);
        case ControlKind::Slider:
            return MakeSlider(t, control, parent);
        case ControlKind::ScrollBar:
            return MakeScrollBar(t, control, parent);
        case ControlKind::ComboBox:
            return MakeComboBox(t, control, parent);
        case ControlKind::Static:
            break;
    }
    return MakeLabel(t, control, parent);
}

}  // namespace win
