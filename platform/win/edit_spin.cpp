// Edits and up-down (spin) controls. A spin attached to an edit writes its position into
// the edit, so the edit's EN_CHANGE follows every step; UDN_DELTAPOS comes before it.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/win/controls.h"
#include "platform/win/controls_qt.h"

namespace win {

namespace {

class SpinBehavior;

class EditBehavior : public ControlBehavior {
  public:
    explicit EditBehavior(QLineEdit* edit) : edit_(edit) { widget = edit; }
    QLineEdit* Edit() const { return edit_; }
    SpinBehavior* spin = nullptr;  // the spin attached to this edit

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    QWidget* FocusWidget() override { return edit_; }
    UINT ColorKind() const override { return CTLCOLOR_EDIT; }
    void ApplyColor(const ControlColor& color) override {
        ApplyPalette(edit_, color, QPalette::Text, QPalette::Base, false);
    }

  private:
    QLineEdit* edit_;
};

// One arrow of a spin: steps at the press, repeats while held, ends at the release or
// when the pointer leaves it. The button's own signals carry the press, so a press
// through accessibility (a click without a mouse) steps as a mouse press does.
class Arrow : public QToolButton {
  public:
    Arrow(Qt::ArrowType type, const QString& name, QWidget* parent) : QToolButton(parent) {
        setArrowType(type);
        setAccessibleName(name);
        setFocusPolicy(Qt::NoFocus);
        setAutoRaise(false);
        repeat_.setInterval(400);
        QObject::connect(&repeat_, &QTimer::timeout, [this] {
            repeat_.setInterval(60);
            if (onStep)
                onStep();
        });
        QObject::connect(this, &QAbstractButton::pressed, [this] {
            QPointer<Arrow> self(this);
            if (onStep)
                onStep();
            if (!self || !isDown())
                return;  // the step closed the dialog, or the press is over already
            repeat_.setInterval(400);
            repeat_.start();
        });
        QObject::connect(this, &QAbstractButton::released, [this] {
            repeat_.stop();
            if (onEnd)
                onEnd();
        });
    }
    std::function<void()> onStep;
    std::function<void()> onEnd;

  private:
    QTimer repeat_;
};

class SpinBehavior : public ControlBehavior {
  public:
    SpinBehavior(QWidget* box, DWORD style) : style_(style) { widget = box; }
    EditBehavior* edit = nullptr;

    // One step of delta, as an arrow click or an arrow key makes it.
    void Step(int delta) {
        int from = Position(nullptr);
        NMUPDOWN nm;
        nm.hdr.hwndFrom = self;
        nm.hdr.idFrom = static_cast<UINT_PTR>(self->GetDlgCtrlID());
        nm.hdr.code = UDN_DELTAPOS;
        nm.iPos = from;
        nm.iDelta = delta;
        if (HWND parent = self->GetParent()) {
            if (parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)))
                return;  // the dialog refused the change
        }
        if (!IsLive(self))
            return;
        int lo = std::min(lo_, hi_), hi = std::max(lo_, hi_);
        int to = from + nm.iDelta;
        if (to > hi)
            to = (style_ & UDS_WRAP) ? lo : hi;
        if (to < lo)
            to = (style_ & UDS_WRAP) ? hi : lo;
        SetPosition(to);
        if (IsLive(self))
            ScrollParent(*self, ScrollMessage(), SB_THUMBPOSITION, pos_);
    }
    void End() {
        if (IsLive(self))
            ScrollParent(*self, ScrollMessage(), SB_ENDSCROLL, pos_);
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        switch (message) {
            case UDM_SETRANGE:
                hi_ = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
                lo_ = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)));
                *result = 0;
                return true;
            case UDM_SETRANGE32:
                lo_ = static_cast<int>(wParam);
                hi_ = static_cast<int>(lParam);
                *result = 0;
                return true;
            case UDM_GETRANGE:
                *result = static_cast<LRESULT>(MAKELPARAM(hi_, lo_));
                return true;
            case UDM_GETRANGE32:
                if (wParam)
                    *reinterpret_cast<int*>(wParam) = lo_;
                if (lParam)
                    *reinterpret_cast<int*>(lParam) = hi_;
                *result = 0;
                return true;
            case UDM_SETPOS:
            case UDM_SETPOS32: {
                int previous = pos_;
                int want = message == UDM_SETPOS
                               ? static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)))
                               : static_cast<int>(lParam);
                SetPosition(std::clamp(want, std::min(lo_, hi_), std::max(lo_, hi_)));
                *result = message == UDM_SETPOS ? (previous & 0xFFFF) : previous;
                return true;
            }
            case UDM_GETPOS:
                // The position as a 16-bit word: negative positions read above 30000, as
                // the programs expect. Text that is no number gives the last position.
                *result = Position(nullptr) & 0xFFFF;
                return true;
            case UDM_GETPOS32: {
                BOOL error = FALSE;
                *result = Position(&error);
                if (lParam)
                    *reinterpret_cast<BOOL*>(lParam) = error;
                return true;
            }
            case UDM_GETBUDDY:
                *result = reinterpret_cast<LRESULT>(edit ? edit->self : nullptr);
                return true;
            case WM_KEYDOWN:
                if (!(style_ & UDS_ARROWKEYS))
                    return false;
                if (wParam == VK_UP || wParam == VK_RIGHT) {
                    Step(1);
                    End();
                } else if (wParam == VK_DOWN || wParam == VK_LEFT) {
                    Step(-1);
                    End();
                } else {
                    return false;
                }
                *result = 0;
                return true;
            default:
                return false;
        }
    }
    QWidget* FocusWidget() override { return widget; }
    UINT ColorKind() const override { return CTLCOLOR_STATIC; }

  private:
    UINT ScrollMessage() const { return (style_ & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL; }
    int Position(BOOL* error) {
        if (edit && (style_ & UDS_SETBUDDYINT)) {
            bool ok = false;
            int value = edit->Edit()->text().trimmed().toInt(&ok);
            if (ok && value >= std::min(lo_, hi_) && value <= std::max(lo_, hi_)) {
                pos_ = value;
            } else if (error) {
                *error = TRUE;
            }
        }
        return pos_;
    }
    void SetPosition(int to) {
        pos_ = to;
        if (edit && (style_ & UDS_SETBUDDYINT))
            edit->Edit()->setText(QString::number(to));
    }

    DWORD style_;
    int lo_ = 0;
    int hi_ = 100;
    int pos_ = 0;
};

bool EditBehavior::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WM_SETFOCUS:
            NotifyParent(*self, EN_SETFOCUS);
            *result = 0;
            return true;
        case WM_KILLFOCUS:
            NotifyParent(*self, EN_KILLFOCUS);
            *result = 0;
            return true;
        case WM_KEYDOWN:
            // The arrow keys of an attached spin step it from the edit.
            if (spin && (wParam == VK_UP || wParam == VK_DOWN))
                return spin->Handle(message, wParam, lParam, result);
            return false;
        default:
            return HandleText(message, wParam, lParam, result, edit_->text(),
                              [this](const QString& t) { edit_->setText(t); });
    }
}

}  // namespace

void Edit::AcceptIntegers(int maxChars, bool allowMinus) const {
    if (!IsLive(Handle()))
        return;
    auto* edit = dynamic_cast<EditBehavior*>(Handle()->Impl().control.get());
    if (!edit)
        return;
    QLineEdit* line = edit->Edit();
    int chars = std::max(maxChars, 1);
    QString digits = allowMinus ? QString("-?[0-9]{0,%1}").arg(chars - 1) + "|[0-9]{0," +
                                      QString::number(chars) + "}"
                                : QString("[0-9]{0,%1}").arg(chars);
    delete line->validator();
    line->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), line));
}

std::unique_ptr<ControlBehavior> MakeEdit(const ControlTemplate& t, Window& control,
                                          QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(true);
    if (t.text)
        edit->setText(QString::fromUtf8(t.text));
    if (t.style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    if (t.style & ES_READONLY)
        edit->setReadOnly(true);
    Qt::Alignment align = (t.style & ES_RIGHT)    ? Qt::AlignRight
                          : (t.style & ES_CENTER) ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
    edit->setAlignment(align | Qt::AlignVCenter);
    edit->setTextMargins(1, 0, 1, 0);
    Window* self = &control;
    QObject::connect(edit, &QLineEdit::textChanged, [self] {
        if (IsLive(self))
            NotifyParent(*self, EN_CHANGE);
    });
    return std::make_unique<EditBehavior>(edit);
}

std::unique_ptr<ControlBehavior> MakeSpin(const ControlTemplate& t, Window& control,
                                          QWidget* parent, Window* previous) {
    auto* box = new QWidget(parent);
    bool horizontal = (t.style & UDS_HORZ) != 0;
    // Named by what they do, for screen readers: "more", "less".
    auto* up = new Arrow(horizontal ? Qt::RightArrow : Qt::UpArrow, QStringLiteral("增加"), box);
    auto* down = new Arrow(horizontal ? Qt::LeftArrow : Qt::DownArrow, QStringLiteral("減少"), box);
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Arrow* order[2] = {horizontal ? down : up, horizontal ? up : down};
    for (Arrow* a : order) {
        a->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(a);
    }
    box->setFocusPolicy((t.style & UDS_ARROWKEYS) && !(t.style & UDS_AUTOBUDDY) ? Qt::StrongFocus
                                                                                : Qt::NoFocus);
    auto behavior = std::make_unique<SpinBehavior>(box, t.style);
    SpinBehavior* spin = behavior.get();
    if ((t.style & UDS_AUTOBUDDY) && previous) {
        if (auto* edit = dynamic_cast<EditBehavior*>(previous->Impl().control.get())) {
            spin->edit = edit;
            spin->buddy = previous;
            if (t.style & UDS_ARROWKEYS)
                edit->spin = spin;
        }
    }
    Window* self = &control;
    auto step = [self, spin](int delta) {
        return [self, spin, delta] {
            if (IsLive(self))
                spin->Step(delta);
        };
    };
    auto end = [self, spin] {
        if (IsLive(self))
            spin->End();
    };
    up->onStep = step(1);
    down->onStep = step(-1);
    up->onEnd = end;
    down->onEnd = end;
    return behavior;
}

}  // namespace win
