#pragma once
// The sphere panel: which constellations and magnitudes the sphere shows, what is drawn,
// brightness and transparency, the names' language and the two planispheres.
#include <string>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/win/dialog.h"
#include "vorel/panels/sphere_host.h"

class CCelestialPanel : public win::Dialog {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    static constexpr int kTemplateId = 130;
    static constexpr int kScrollMax = 10;
    // Colours of the panel and of the combo boxes' texts.
    static constexpr COLORREF kPanelColor = RGB(100, 200, 100);
    static constexpr COLORREF kListText = RGB(155, 0, 0);
    static constexpr const char* kHelpWaitText =
        "正在尋找【Sferion】操作盤的說明，請稍待..........";

    explicit CCelestialPanel(CSphereHost* view) : m_view(view) {}

    // The window from its template, without parent, then the panel's brush.
    BOOL Create();
    // Deletes the panel's brush, then the window.
    BOOL DestroyWindow() override;

    // What the constellation list, the magnitude list, "而已" and "星座界線" say now.
    ConstellationSelection ReadSelection() const;
    // The texts of the constellation list (Big5), from which the scene takes its names.
    std::vector<std::string> ConstellationListTexts() const;

    CSphereHost* m_view = nullptr;
    int m_brightness = 3;
    int m_skyOpacity = 3;
    int m_sphereOpacity = 2;
    HBRUSH m_panelBrush = nullptr;

  protected:
    BOOL OnInitDialog() override;
    // Runs the map, then gives the keyboard back to the view unless a list is in use.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    void OnHScroll(UINT code, UINT pos, HWND bar);
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind);
    LRESULT OnNcHitTest(POINT screen);

    void OnPlanets();
    // "赤道", "黃道" and "刻度": the equator, the ecliptic and the scale labels.
    void OnContentSwitch(UINT id);
    void OnGrid();
    void OnLanguage();
    void OnProjectOnSphere();
    // "星座名稱", "知名星星" and "星星連線" (ids 1088..1090).
    void OnOverlaySwitch(UINT id);
    void OnBoundaries();
    void OnConstellationChange();
    void OnMagnitudeChange();
    void OnPlanisphere();
    void OnTraditionalChart();
    void OnBackToText();
    void OnHelp();

    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    // A frame of the sphere content hung under the sphere frame or taken off it.
    void ShowUnderSphere(rm::Frame* frame, bool show);
    void Redraw();
    void FocusView();
};
