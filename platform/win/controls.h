#pragma once
// Thin typed views of a dialog's controls, over their messages:
//   win::SpinButton(GetDlgItem(1008)).SetRange(-999, 9999);
//   win::ComboBox(GetDlgItem(3003)).SelectString(-1, big5Prefix);
#include <string>

#include "platform/win/window.h"

namespace win {

class Control {
  public:
    explicit Control(HWND window) : window_(window) {}
    HWND Handle() const { return window_; }
    explicit operator bool() const { return IsWindow(window_) != FALSE; }

  protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(window_, message, wParam, lParam);
    }

  private:
    HWND window_;
};

class Button : public Control {
  public:
    using Control::Control;
    UINT GetCheck() const { return static_cast<UINT>(Send(BM_GETCHECK)); }
    void SetCheck(UINT check) const { Send(BM_SETCHECK, check); }
    // Exactly what a user's click does, handlers included.
    void Click() const { Send(BM_CLICK); }
};

class Edit : public Control {
  public:
    using Control::Control;
    // From now on the user can type only a whole number of at most maxChars characters:
    // digits, and a leading minus sign when allowMinus. Text set by the program (a spin
    // writing its position) is not checked.
    void AcceptIntegers(int maxChars, bool allowMinus) const;
};

class SpinButton : public Control {
  public:
    using Control::Control;
    void SetRange(int lower, int upper) const {
        Send(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    }
    void GetRange(int& lower, int& upper) const {
        Send(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    int SetPos(int pos) const { return static_cast<int>(Send(UDM_SETPOS32, 0, pos)); }
    // The 16-bit word of the position: negative positions come back above 30000.
    int GetPos() const { return static_cast<int>(Send(UDM_GETPOS)); }
    int GetPos32(BOOL* error = nullptr) const {
        return static_cast<int>(Send(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
    }
};

class Slider : public Control {
  public:
    using Control::Control;
    void SetRange(int lo, int hi) const { Send(TBM_SETRANGE, TRUE, MAKELPARAM(lo, hi)); }
    void SetPos(int pos) const { Send(TBM_SETPOS, TRUE, pos); }
    int GetPos() const { return static_cast<int>(Send(TBM_GETPOS)); }
};

class ScrollBar : public Control {
  public:
    using Control::Control;
    void SetScrollRange(int lo, int hi) const { Send(SBM_SETRANGE, static_cast<WPARAM>(lo), hi); }
    int SetScrollPos(int pos) const {
        return static_cast<int>(Send(SBM_SETPOS, static_cast<WPARAM>(pos), TRUE));
    }
    int GetScrollPos() const { return static_cast<int>(Send(SBM_GETPOS)); }
};

class ComboBox : public Control {
  public:
    using Control::Control;
    int AddString(const char* big5) const {
        return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(big5)));
    }
    int GetCount() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    int SetCurSel(int index) const {
        return static_cast<int>(Send(CB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    // The first item after start (-1: from the top) that begins with prefix (Big5, case
    // ignored for ASCII); selects it and returns its index, or CB_ERR.
    int SelectString(int start, const char* prefix) const {
        return static_cast<int>(
            Send(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(prefix)));
    }
    // The item's Big5 bytes as they were added.
    std::string GetLBText(int index) const;
};

}  // namespace win
