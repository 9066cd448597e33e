#pragma once
// A modeless dialog built from a template of the program's resources: real controls
// addressed by their ids. Enter and Esc arrive as the commands IDOK and IDCANCEL and close
// nothing unless OnOK / OnCancel do.
//
//   class CChartDlg : public win::Dialog {
//       WIN_DECLARE_MESSAGE_MAP()
//   protected:
//       BOOL OnInitDialog() override {
//           win::SpinButton(GetDlgItem(1105)).SetRange(0, 10);
//           return TRUE;
//       }
//       BOOL OnCommand(WPARAM w, LPARAM l) override;  // the hook, before the map
//       void OnCancel() override;                     // "結束" (id 2) and Esc
//       void OnForward();                             // ">>"
//       void OnHScroll(UINT code, UINT pos, HWND bar);
//   };
//   WIN_BEGIN_MESSAGE_MAP(CChartDlg, win::Dialog)
//       win::OnClicked<&CChartDlg::OnForward>(1102),
//       win::OnHScroll<&CChartDlg::OnHScroll>(),
//   WIN_END_MESSAGE_MAP()
//
//   auto* dlg = new CChartDlg;  dlg->Create(111);
#include <memory>
#include <string>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/window.h"

namespace win {

class Dialog : public Window {
  public:
    Dialog();
    ~Dialog() override;

    static const MessageMap* ThisMap();
    const MessageMap* GetMessageMap() const override { return ThisMap(); }

    // A top-level dialog from the template with that id (no parent window); calls
    // OnInitDialog, asks the control colours, and shows it when the template says
    // WS_VISIBLE. FALSE when there is no such template.
    BOOL Create(int templateId, Window* parent = nullptr);
    BOOL CreateFromTemplate(const DialogTemplate& dialogTemplate, Window* parent = nullptr);
    int TemplateId() const { return templateId_; }

    // Hides the dialog; the window and its controls stay until DestroyWindow.
    void EndDialog(int result);

    // Control helpers by id.
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    void SetDlgItemText(int id, const char* big5);
    std::string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value, BOOL isSigned = TRUE);
    int GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Asks every control's colours again (WM_CTLCOLORxxx) and repaints.
    void RefreshColors();

    // Pixels of a rectangle in the template's dialog units.
    RECT MapDialogRect(const RECT& units) const;

  protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() {}
    virtual void OnCancel() {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void NameForAssistiveClients(const DialogTemplate& t);
    std::vector<std::unique_ptr<Window>> controls_;
    int templateId_ = 0;
    int baseX_ = 8;
    int baseY_ = 16;
};

}  // namespace win
