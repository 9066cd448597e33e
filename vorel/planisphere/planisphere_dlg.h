#pragma once
// The electronic planisphere: an observer at a city inside the celestial sphere, seen from
// outside with the horizon and the view window ("天球"), or the observer's own sky through
// a camera at the horizon's centre ("星座盤"). At most one exists.
#include <memory>

#include "platform/win/dialog.h"
#include "resources/dialogs/control_ids.h"
#include "vorel/planisphere/city_entry.h"
#include "vorel/planisphere/horizon.h"
#include "vorel/planisphere/planisphere_host.h"
#include "vorel/planisphere/steering.h"

class CPlanisphereDlg : public win::Dialog {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    static constexpr int kTemplateId = resources::IDD_PLANISPHERE;

    explicit CPlanisphereDlg(CPlanisphereHost* view);
    ~CPlanisphereDlg() override;

    // The window from its template, without parent; the city list takes the keyboard.
    BOOL Create();

    // "天球" checked: the sphere from outside; otherwise the observer's own sky.
    bool SphereModeChecked() const;
    const Steering& CurrentSteering() const { return steering_; }
    const CityPlace& Place() const { return place_; }
    const HorizonFrames& Frames() const { return frames_; }

    // One key as the city list receives it.
    void OnSteeringKey(UINT key);

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

  private:
    void OnCitySelected();
    void OnDirectionSelected();
    void OnModeClicked();
    void OnZenithView();
    void OnHelp();
    void OnMove(int x, int y);

    void ApplyCity();
    void UpdateView();
    void ShowNumber(int id, int value);
    void FocusCityList();
    void ReleaseFrames();

    CPlanisphereHost* view_;
    HorizonFrames frames_;
    Steering steering_;
    CityPlace place_;
    int m_skipFirstMove = 1;
};

// The opening sequence behind the sphere panel's "電子星座盤": the panels set for the
// observer, then the dialog, kept in `slot`. Does nothing while one is open.
void OpenElectronicPlanisphere(CPlanisphereHost& view, std::unique_ptr<CPlanisphereDlg>& slot);

// The open planisphere, or null.
CPlanisphereDlg* ActivePlanisphere();
// Open and showing the observer's own sky.
bool ObserverSkyShown();
