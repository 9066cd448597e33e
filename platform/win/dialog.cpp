// Dialogs from templates: controls placed in dialog units of the template font.
#include "platform/win/dialog.h"

#include <QFontMetrics>

#include "platform/gdi/application.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/fonts_qt.h"
#include "platform/gdi/gdi.h"
#include "platform/win/control_qt.h"
#include "platform/win/top_window_qt.h"

namespace win {

namespace {
COLORREF RefOf(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}
}  // namespace

namespace {
DialogTemplateLookup g_templates = nullptr;
}  // namespace

void RegisterDialogTemplates(DialogTemplateLookup lookup) {
    g_templates = lookup;
}

const DialogTemplate* FindDialogTemplate(int id) {
    return g_templates ? g_templates(id) : nullptr;
}

Dialog::Dialog() = default;
Dialog::~Dialog() = default;

const MessageMap* Dialog::ThisMap() {
    static const MapEntry kNone[] = {MapEntry{}};
    static const MessageMap kMap{&Window::ThisMap, kNone};
    return &kMap;
}

BOOL Dialog::Create(int templateId, Window* parent) {
    const DialogTemplate* t = FindDialogTemplate(templateId);
    return t ? CreateFromTemplate(*t, parent) : FALSE;
}

RECT Dialog::MapDialogRect(const RECT& u) const {
    return RECT{u.left * baseX_ / 4, u.top * baseY_ / 8, u.right * baseX_ / 4,
                u.bottom * baseY_ / 8};
}

BOOL Dialog::CreateFromTemplate(const DialogTemplate& t, Window* parent) {
    if (IsWindow() || !gdi::EnsureApplication())
        return FALSE;
    templateId_ = t.id;
    auto* widget = new TopWidget(this, true);
    WindowImpl& impl = Impl();
    impl.style = t.style;
    impl.parent = parent;
    widget->setWindowFlags(FlagsForStyle(t.style));
    widget->setWindowTitle(QString::fromUtf8(t.title ? t.title : ""));

    // The template's font in points at the screen's resolution; dialog units follow it.
    QFont font = gdi::MakeQFont(t.font ? t.font : "", -gdi::PointsToPixels(t.pointSize));
    widget->setFont(font);
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = std::max(1, (width / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());

    RECT client = MapDialogRect(RECT{0, 0, t.cx, t.cy});
    widget->resize(client.right, client.bottom);
    impl.background = RefOf(widget->palette().color(QPalette::Window));
    impl.Attach(widget);
    PrepareTopLevel(impl);

    Window* previous = nullptr;
    for (const ControlTemplate& c : t.controls) {
        RECT r = MapDialogRect(RECT{c.x, c.y, c.x + c.cx, c.y + c.cy});
        QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        auto control = MakeControl(c, *this, widget, rect, previous, font);
        if (c.kind == ControlKind::Spin && (c.style & UDS_ALIGNRIGHT) && control->Impl().control &&
            control->Impl().control->buddy) {
            // The spin sits at the right end of its edit, which gives up that width.
            QWidget* edit = control->Impl().control->buddy->Impl().widget;
            QRect er = edit->geometry();
            int w = rect.width();
            edit->setGeometry(er.x(), er.y(), std::max(er.width() - w, 1), er.height());
            control->Impl().widget->setGeometry(er.right() - w + 1, er.y(), w, er.height());
        }
        if (c.kind == ControlKind::GroupBox)
            control->Impl().widget->lower();
        previous = control.get();
        controls_.push_back(std::move(control));
    }
    NameForAssistiveClients(t);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (!IsWindow())
        return FALSE;
    RefreshColors();
    if (t.style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

namespace {
bool HasOwnLabel(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::Spin:
        case ControlKind::Slider:
        case ControlKind::ScrollBar:
        case ControlKind::ComboBox:
            return false;
        default:
            return true;
    }
}

// The static nearest beside the control on its row (the label a reader sees with it), or
// null.
const ControlTemplate* LabelBeside(const DialogTemplate& t, const ControlTemplate& c) {
    const ControlTemplate* best = nullptr;
    int bestGap = 0;
    for (const ControlTemplate& s : t.controls) {
        if (s.kind != ControlKind::Static || !s.text || !*s.text)
            continue;
        bool sameRow = s.y < c.y + c.cy && c.y < s.y + s.cy;
        if (!sameRow)
            continue;
        int gap = s.x >= c.x + c.cx   ? s.x - (c.x + c.cx)
                  : s.x + s.cx <= c.x ? c.x - (s.x + s.cx)
                                      : -1;
        if (gap >= 0 && (!best || gap < bestGap)) {
            best = &s;
            bestGap = gap;
        }
    }
    return best;
}
}  // namespace

void Dialog::NameForAssistiveClients(const DialogTemplate& t) {
    // Screen readers and UI automation find a control by its template id and read its
    // label; an edit, spin, slider, scroll bar or list is named by the label beside it.
    size_t i = 0;
    for (const ControlTemplate& c : t.controls) {
        if (i >= controls_.size())
            break;
        Window& control = *controls_[i++];
        QWidget* w = control.Impl().widget;
        if (!w)
            continue;
        w->setObjectName(QString::number(c.id));
        QString name;
        const ControlTemplate* labelled = &c;
        if (c.kind == ControlKind::Spin && i >= 2 && t.controls[i - 2].kind == ControlKind::Edit)
            labelled = &t.controls[i - 2];  // the spin of an edit goes by the edit's label
        if (HasOwnLabel(labelled->kind)) {
            name = QString::fromUtf8(labelled->text ? labelled->text : "");
        } else if (const ControlTemplate* label = LabelBeside(t, *labelled)) {
            name = QString::fromUtf8(label->text);
        }
        w->setAccessibleName(name);
    }
}

void Dialog::RefreshColors() {
    if (!IsWindow())
        return;
    auto dc = gdi::DC::CreateMemory(1, 1);
    auto ask = [&](UINT kind, Window* control, COLORREF text) {
        ::SetTextColor(dc.get(), text);
        ::SetBkMode(dc.get(), OPAQUE);
        LRESULT r = SendMessage(WM_CTLCOLORMSGBOX + kind, reinterpret_cast<WPARAM>(dc.get()),
                                reinterpret_cast<LPARAM>(control));
        auto* brush = reinterpret_cast<HBRUSH>(r);
        ControlColor color;
        color.text = ::GetTextColor(dc.get());
        color.hasText = color.text != text;
        if (brush && !brush->IsHollow()) {
            color.brush = brush->Color();
            color.hasBrush = true;
        }
        return color;
    };
    QWidget* widget = Impl().widget;
    ControlColor own =
        ask(CTLCOLOR_DLG, this, RefOf(widget->palette().color(QPalette::WindowText)));
    if (own.hasBrush)
        Impl().background = own.brush;
    for (auto& control : controls_) {
        ControlBehavior* b = control->Impl().control.get();
        if (!b || !control->IsWindow())
            continue;
        QColor text = b->widget->palette().color(b->ColorKind() == CTLCOLOR_EDIT ||
                                                         b->ColorKind() == CTLCOLOR_LISTBOX
                                                     ? QPalette::Text
                                                     : QPalette::WindowText);
        b->ApplyColor(ask(b->ColorKind(), control.get(), RefOf(text)));
    }
    Invalidate(TRUE);
}

BOOL Dialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (Window::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT Dialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    // Closing a dialog (a window manager's close button, Alt+F4) is its cancel command,
    // which a panel without a cancel button ignores.
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(IDCANCEL)));
        return 0;
    }
    return Window::DefWindowProc(message, wParam, lParam);
}

void Dialog::EndDialog(int) {
    if (IsWindow())
        Impl().widget->hide();
}

void Dialog::CheckDlgButton(int id, UINT check) {
    SendDlgItemMessage(id, BM_SETCHECK, check);
}
UINT Dialog::IsDlgButtonChecked(int id) const {
    return static_cast<UINT>(win::SendMessage(GetDlgItem(id), BM_GETCHECK));
}
void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        if (id != checkId)
            SendDlgItemMessage(id, BM_SETCHECK, BST_UNCHECKED);
    SendDlgItemMessage(checkId, BM_SETCHECK, BST_CHECKED);
}
void Dialog::SetDlgItemText(int id, const char* big5) {
    if (HWND w = GetDlgItem(id))
        w->SetWindowText(big5);
}
std::string Dialog::GetDlgItemText(int id) const {
    HWND w = GetDlgItem(id);
    return w ? w->GetWindowText() : std::string();
}
void Dialog::SetDlgItemInt(int id, int value, BOOL isSigned) {
    std::string text = isSigned ? std::to_string(value) : std::to_string(static_cast<UINT>(value));
    SetDlgItemText(id, text.c_str());
}
int Dialog::GetDlgItemInt(int id, BOOL* translated, BOOL) const {
    std::string text = GetDlgItemText(id);
    bool ok = false;
    int value = QString::fromStdString(text).trimmed().toInt(&ok);
    if (translated)
        *translated = ok ? TRUE : FALSE;
    return ok ? value : 0;
}
LRESULT Dialog::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return win::SendMessage(GetDlgItem(id), message, wParam, lParam);
}

}  // namespace win
