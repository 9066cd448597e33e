// Drop-down lists and static texts. A list keeps its items as the Big5 bytes they were
// given, so what the program reads back is byte for byte what it (or its template) put in.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <cstring>

#include "platform/win/controls_qt.h"

namespace win {

namespace {

constexpr int kBytesRole = Qt::UserRole;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(text[i]);
        unsigned char b = static_cast<unsigned char>(prefix[i]);
        if (a < 0x80 && b < 0x80 ? std::tolower(a) != std::tolower(b) : a != b)
            return false;
    }
    return true;
}

class ComboBehavior : public ControlBehavior {
  public:
    explicit ComboBehavior(QComboBox* combo) : combo_(combo) { widget = combo; }

    void Insert(int at, const std::string& big5) {
        QSignalBlocker quiet(combo_);
        combo_->insertItem(at, FromBig5(big5), QByteArray(big5.data(), int(big5.size())));
    }
    std::string Item(int i) const {
        QByteArray bytes = combo_->itemData(i, kBytesRole).toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    int Find(WPARAM start, const char* prefix) const {
        int n = combo_->count();
        if (n == 0 || !prefix)
            return static_cast<int>(CB_ERR);
        int first = static_cast<int>(start);
        first = (first < 0 || first >= n) ? 0 : first + 1;
        for (int k = 0; k < n; ++k) {
            int i = (first + k) % n;
            if (StartsWithNoCase(Item(i), prefix))
                return i;
        }
        return static_cast<int>(CB_ERR);
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        QSignalBlocker quiet(combo_);  // only the user's choices notify
        const char* text = reinterpret_cast<const char*>(lParam);
        int n = combo_->count();
        switch (message) {
            case CB_ADDSTRING:
                Insert(n, text ? text : "");
                *result = n;
                return true;
            case CB_INSERTSTRING: {
                int at = static_cast<int>(wParam);
                at = (at < 0 || at > n) ? n : at;
                Insert(at, text ? text : "");
                *result = at;
                return true;
            }
            case CB_DELETESTRING:
                if (static_cast<int>(wParam) >= n) {
                    *result = CB_ERR;
                    return true;
                }
                combo_->removeItem(static_cast<int>(wParam));
                *result = combo_->count();
                return true;
            case CB_RESETCONTENT:
                combo_->clear();
                *result = 0;
                return true;
            case CB_GETCOUNT:
                *result = n;
                return true;
            case CB_GETCURSEL:
                *result = combo_->currentIndex() < 0 ? CB_ERR : combo_->currentIndex();
                return true;
            case CB_SETCURSEL: {
                int i = static_cast<int>(wParam);
                combo_->setCurrentIndex(i >= 0 && i < n ? i : -1);
                *result = (i >= 0 && i < n) ? i : CB_ERR;
                return true;
            }
            case CB_FINDSTRING:
            case CB_SELECTSTRING: {
                int i = Find(wParam, text);
                if (message == CB_SELECTSTRING && i >= 0)
                    combo_->setCurrentIndex(i);
                *result = i;
                return true;
            }
            case CB_GETLBTEXTLEN:
            case CB_GETLBTEXT: {
                int i = static_cast<int>(wParam);
                if (i < 0 || i >= n) {
                    *result = CB_ERR;
                    return true;
                }
                std::string item = Item(i);
                if (message == CB_GETLBTEXT && lParam) {
                    std::memcpy(reinterpret_cast<char*>(lParam), item.c_str(), item.size() + 1);
                }
                *result = static_cast<LRESULT>(item.size());
                return true;
            }
            case WM_SETFOCUS:
                NotifyParent(*self, CBN_SETFOCUS);
                *result = 0;
                return true;
            case WM_KILLFOCUS:
                NotifyParent(*self, CBN_KILLFOCUS);
                *result = 0;
                return true;
            case WM_GETTEXTLENGTH:
            case WM_GETTEXT: {
                int i = combo_->currentIndex();
                std::string item = i >= 0 ? Item(i) : std::string();
                return HandleText(message, wParam, lParam, result, FromBig5(item),
                                  [](const QString&) {});
            }
            default:
                return false;
        }
    }
    QWidget* FocusWidget() override { return combo_; }
    UINT ColorKind() const override { return CTLCOLOR_LISTBOX; }
    void ApplyColor(const ControlColor& color) override {
        ApplyPalette(combo_, color, QPalette::ButtonText, QPalette::Base, false);
        ApplyPalette(combo_, color, QPalette::Text, QPalette::Base, false);
        if (combo_->view())
            ApplyPalette(combo_->view(), color, QPalette::Text, QPalette::Base, false);
    }

  private:
    QComboBox* combo_;
};

class LabelBehavior : public ControlBehavior {
  public:
    explicit LabelBehavior(QLabel* label) : label_(label) { widget = label; }
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        return HandleText(message, wParam, lParam, result, label_->text(),
                          [this](const QString& t) { label_->setText(t); });
    }
    QWidget* FocusWidget() override { return label_; }
    UINT ColorKind() const override { return CTLCOLOR_STATIC; }
    void ApplyColor(const ControlColor& color) override {
        ApplyPalette(label_, color, QPalette::WindowText, QPalette::Window, true);
    }

  private:
    QLabel* label_;
};

}  // namespace

std::unique_ptr<ControlBehavior> MakeComboBox(const ControlTemplate& t, Window& control,
                                              QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setMaxVisibleItems(12);
    auto behavior = std::make_unique<ComboBehavior>(combo);
    if (t.items) {
        for (const std::string& item : t.items()) behavior->Insert(combo->count(), item);
    }
    combo->setCurrentIndex(-1);
    Window* self = &control;
    QObject::connect(combo, &QComboBox::activated, [self] {
        if (IsLive(self))
            NotifyParent(*self, CBN_SELCHANGE);
    });
    return behavior;
}

std::unique_ptr<ControlBehavior> MakeLabel(const ControlTemplate& t, Window&, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(t.text ? t.text : ""), parent);
    Qt::Alignment align = (t.style & SS_RIGHT)    ? Qt::AlignRight
                          : (t.style & SS_CENTER) ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return std::make_unique<LabelBehavior>(label);
}

}  // namespace win
