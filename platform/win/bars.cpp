// Sliders (trackbars) and scroll bars. A slider moves itself and tells the dialog; a
// scroll bar tells the dialog what the user did and shows the position the program sets.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>

#include "platform/win/controls_qt.h"

namespace win {

namespace {

int Lo(LPARAM l) {
    return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(l)));
}
int Hi(LPARAM l) {
    return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(l)));
}

class Slider : public QSlider {
  public:
    Slider(Window* self, QWidget* parent) : QSlider(Qt::Horizontal, parent), self_(self) {
        connect(this, &QAbstractSlider::actionTriggered, [this](int action) {
            switch (action) {
                case SliderSingleStepAdd:
                    pending_ = TB_LINEDOWN;
                    break;
                case SliderSingleStepSub:
                    pending_ = TB_LINEUP;
                    break;
                case SliderPageStepAdd:
                    pending_ = TB_PAGEDOWN;
                    break;
                case SliderPageStepSub:
                    pending_ = TB_PAGEUP;
                    break;
                case SliderToMinimum:
                    pending_ = TB_TOP;
                    break;
                case SliderToMaximum:
                    pending_ = TB_BOTTOM;
                    break;
                case SliderMove:
                    pending_ = TB_THUMBTRACK;
                    break;
                default:
                    pending_ = -1;
            }
        });
        // The dialog reads the new position in its handler, so tell it after the move.
        connect(this, &QAbstractSlider::valueChanged, [this](int value) {
            if (pending_ < 0) {
                // Set from outside the program and its user's keys and mouse (an assistive
                // client's value): told as the user's move of the thumb.
                if (!isSliderDown()) {
                    Tell(TB_THUMBPOSITION, value);
                    Tell(TB_ENDTRACK, value);
                }
                return;
            }
            UINT code = static_cast<UINT>(pending_);
            pending_ = -1;
            Tell(code, value);
        });
        connect(this, &QAbstractSlider::sliderReleased,
                [this] { Tell(TB_THUMBPOSITION, sliderPosition()); });
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QSlider::mouseReleaseEvent(e);
        Tell(TB_ENDTRACK, value());
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        QSlider::keyReleaseEvent(e);
        if (!e->isAutoRepeat())
            Tell(TB_ENDTRACK, value());
    }

  private:
    void Tell(UINT code, int pos) {
        if (IsLive(self_))
            ScrollParent(*self_, WM_HSCROLL, code, pos);
    }
    Window* self_;
    int pending_ = -1;
};

class SliderBehavior : public ControlBehavior {
  public:
    explicit SliderBehavior(Slider* s) : slider_(s) { widget = s; }
    bool Handle(UINT message, WPARAM, LPARAM lParam, LRESULT* result) override {
        QSignalBlocker quiet(slider_);  // the program's own changes tell nobody
        switch (message) {
            case TBM_GETPOS:
                *result = slider_->value();
                return true;
            case TBM_GETRANGEMIN:
                *result = slider_->minimum();
                return true;
            case TBM_GETRANGEMAX:
                *result = slider_->maximum();
                return true;
            case TBM_SETPOS: {
                QSignalBlocker quiet(slider_);  // the program's own move tells it nothing
                slider_->setValue(static_cast<int>(lParam));
                slider_->update();
                *result = 0;
                return true;
            }
            case TBM_SETRANGE:
                slider_->setRange(Lo(lParam), Hi(lParam));
                *result = 0;
                return true;
            case TBM_SETTICFREQ:
                slider_->setTickInterval(static_cast<int>(lParam));
                return true;
            default:
                return false;
        }
    }
    QWidget* FocusWidget() override { return slider_; }
    UINT ColorKind() const override { return CTLCOLOR_STATIC; }
    void ApplyColor(const ControlColor& color) override {
        ApplyPalette(slider_, color, QPalette::WindowText, QPalette::Window, true);
    }

  private:
    Slider* slider_;
};

class ScrollBar : public QScrollBar {
  public:
    ScrollBar(Window* self, QWidget* parent) : QScrollBar(Qt::Horizontal, parent), self_(self) {
        setPageStep(1);
        connect(this, &QAbstractSlider::actionTriggered, [this](int action) {
            UINT code;
            switch (action) {
                case SliderSingleStepAdd:
                    code = SB_LINERIGHT;
                    break;
                case SliderSingleStepSub:
                    code = SB_LINELEFT;
                    break;
                case SliderPageStepAdd:
                    code = SB_PAGERIGHT;
                    break;
                case SliderPageStepSub:
                    code = SB_PAGELEFT;
                    break;
                case SliderToMinimum:
                    code = SB_LEFT;
                    break;
                case SliderToMaximum:
                    code = SB_RIGHT;
                    break;
                case SliderMove:
                    // The thumb follows the mouse; the program decides where it ends.
                    Tell(SB_THUMBTRACK, sliderPosition());
                    return;
                default:
                    return;
            }
            setSliderPosition(appPos);  // the bar moves only when the program sets it
            Tell(code, appPos);
        });
        // A value set from outside the program and its user's keys and mouse (an assistive
        // client's): told as the user's drop of the thumb there.
        connect(this, &QAbstractSlider::valueChanged, [this](int value) {
            if (isSliderDown() || value == appPos)
                return;
            Tell(SB_THUMBTRACK, value);
            Tell(SB_THUMBPOSITION, value);
            Tell(SB_ENDSCROLL, appPos);
            Show(appPos);
        });
    }
    int appPos = 0;
    void Show(int pos) {
        QSignalBlocker quiet(this);
        setValue(pos);
        setSliderPosition(pos);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        bool dragging = isSliderDown();
        int at = sliderPosition();
        QScrollBar::mouseReleaseEvent(e);
        if (dragging)
            Tell(SB_THUMBPOSITION, at);
        Tell(SB_ENDSCROLL, appPos);
        Show(appPos);
    }

  private:
    void Tell(UINT code, int pos) {
        if (IsLive(self_))
            ScrollParent(*self_, WM_HSCROLL, code, pos);
    }
    Window* self_;
};

class ScrollBarBehavior : public ControlBehavior {
  public:
    explicit ScrollBarBehavior(ScrollBar* s) : bar_(s) { widget = s; }
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        switch (message) {
            case SBM_GETPOS:
                *result = bar_->appPos;
                return true;
            case SBM_SETPOS: {
                *result = bar_->appPos;
                bar_->appPos =
                    std::clamp(static_cast<int>(wParam), bar_->minimum(), bar_->maximum());
                if (!bar_->isSliderDown())
                    bar_->Show(bar_->appPos);
                return true;
            }
            case SBM_SETRANGE: {
                QSignalBlocker quiet(bar_);
                bar_->setRange(static_cast<int>(wParam), static_cast<int>(lParam));
                bar_->appPos = std::clamp(bar_->appPos, bar_->minimum(), bar_->maximum());
                bar_->Show(bar_->appPos);
                *result = 0;
                return true;
            }
            case SBM_GETRANGE:
                if (wParam)
                    *reinterpret_cast<int*>(wParam) = bar_->minimum();
                if (lParam)
                    *reinterpret_cast<int*>(lParam) = bar_->maximum();
                *result = 0;
                return true;
            default:
                return false;
        }
    }
    QWidget* FocusWidget() override { return bar_; }
    UINT ColorKind() const override { return CTLCOLOR_SCROLLBAR; }

  private:
    ScrollBar* bar_;
};

}  // namespace

std::unique_ptr<ControlBehavior> MakeSlider(const ControlTemplate& t, Window& control,
                                            QWidget* parent) {
    auto* slider = new Slider(&control, parent);
    slider->setRange(0, 100);
    slider->setPageStep(1);
    if (t.style & TBS_AUTOTICKS)
        slider->setTickInterval(1);
    slider->setTickPosition((t.style & TBS_BOTH) ? QSlider::TicksBothSides : QSlider::TicksBelow);
    return std::make_unique<SliderBehavior>(slider);
}

std::unique_ptr<ControlBehavior> MakeScrollBar(const ControlTemplate&, Window& control,
                                               QWidget* parent) {
    auto* bar = new ScrollBar(&control, parent);
    bar->setRange(0, 100);
    bar->setFocusPolicy(Qt::NoFocus);
    return std::make_unique<ScrollBarBehavior>(bar);
}

}  // namespace win
