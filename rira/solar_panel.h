#pragma once
// The solar panel: which parts of which bodies the scene shows, the equator and ecliptic
// as circles and planes, the adjusted-orbit mode and the brightness of the ambient light.
// The visibility itself lives in the scene's body rows; the panel reads it for its buttons.
#include "platform/gdi/objects.h"
#include "platform/win/dialog.h"

class CSolarView;

class CSolarPanel : public win::Dialog {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    static constexpr int kTemplateId = 105;
    static constexpr int kBrightest = 10;
    static constexpr int kStartBrightness = 6;

    explicit CSolarPanel(CSolarView* view) : m_view(view) {}
    ~CSolarPanel() override;

    // Creates the panel's window from its template, without parent.
    BOOL Create() { return win::Dialog::Create(kTemplateId); }

    // Selects entry index of the body list (0: all bodies) as a user's choice does.
    void SelectBody(int index);

    CSolarView* m_view = nullptr;
    int m_brightness = kStartBrightness;

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPartButton(UINT id);
    void OnAllParts();
    void OnBodySelected();
    void OnEquator();
    void OnEquatorPlane();
    void OnEcliptic();
    void OnEclipticPlane();
    void OnAdjustedOrbits();
    void OnHScroll(UINT code, UINT pos, HWND bar);
    void OnHelp();
    void OnBackToText();

  private:
    // The body rows the part buttons act on: all ten, or the one selected.
    void BodyRange(int* first, int* last) const;
    void FocusViewAndRender();
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    HBRUSH controlBrush_ = nullptr;
    HBRUSH panelBrush_ = nullptr;
};
