#pragma once
// The 3D window of the celestial-sphere model: it owns the clock and sphere panels and
// the scene, lays out the screen, and draws a frame only when asked (Refresh).
#include <memory>
#include <string>

#include "platform/win/dialog.h"
#include "vorel/panels/celestial_panel.h"
#include "vorel/panels/clock_panel.h"
#include "vorel/panels/sphere_host.h"
#include "vorel/panels/view_host.h"
#include "vorel/planisphere/chart_dlg.h"
#include "vorel/planisphere/planisphere_dlg.h"
#include "vorel/planisphere/planisphere_host.h"
#include "vorel/planisphere/traditional_chart.h"
#include "vorel/scene/constellations.h"
#include "vorel/scene/scene_members.h"
#include "vorel/scene/skeleton.h"
#include "vorel/shell/rm_frame_wnd.h"

class CMainView : public CRMFrameWnd,
                  public CSceneMembers,
                  public CSphereHost,
                  public CPlanisphereHost {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    CMainView();
    ~CMainView() override;

    // One frame into the back surface and onto the window, once the scene is built.
    void Refresh();
    // Refresh, once the scene application has finished its start-up.
    void RefreshIfReady() override;
    // One view command by the id of the panel control that asked for it.
    void PanelCommand(int id) override;
    int SceneBuilt() const override { return m_sceneBuilt; }
    win::Window* ViewWindow() override { return this; }
    CRenderFramework* ViewFramework() override { return Framework(); }
    void SetTrails(bool on) override;
    win::Dialog* PlanisphereDialog() override { return m_planispherePanel.get(); }
    // Copies the back surface into the window over its client area.
    void PresentToWindow();
    void RecordClientSize();
    // Creates the clock and sphere panels and places them in a column at the left of the
    // screen, the view over the rest; closes the solar-system model's window first.
    void LayoutWindows();
    // One line of text (Big5) centred in the window, until the next picture covers it.
    void ShowWaitMessage(const char* textBig5) override;
    void SetViewTitle(int driverIndex);
    // The first layout pass and the first frame.
    virtual BOOL StartView();

    // The standard camera on its rig and the standard orthographic window.
    void ResetView() override;
    void ResetProjection() override;
    // Label sizes for the present zoom, then a redraw.
    void RescaleLabels();
    // Follows the sphere panel's "projection onto the sphere" check box: the bodies on the
    // sphere's surface, the earth, its axis and the sky enlarged to match; then a redraw.
    void ApplyProjectOnSphere() override;
    // Waits ms milliseconds without handling messages.
    void Pause(DWORD ms) override;

    // The scene application's slots.
    void SelectOptions() override;
    void ConfigureViewport() override;
    void BuildScene() override;
    void InitScene() override;
    void ReleaseScene() override;
    void OnBeforeRender() override;
    void OnAfterRender(dx::Surface* surface) override;

    std::unique_ptr<CClockPanel> m_clockPanel;
    std::unique_ptr<CCelestialPanel> m_spherePanel;
    std::unique_ptr<CPlanisphereDlg> m_planispherePanel;
    // The traditional chart's dialog while the chart is open.
    std::unique_ptr<CChartDlg> m_chartDlg;
    int m_sceneBuilt = 0;
    // The orthographic window: left, right, bottom, top in scene units.
    float m_plane[4] = {};
    int m_projectOnSphere = 0;
    // The constellations, their stars and what of them is shown.
    CConstellations m_constellations;
    // While set, the clock's day count stands still at the frozen day count.
    int m_freezeTime = 0;
    static float frozenDayCount;

    // The client size as last recorded, used by the presentation.
    static int clientWidth;
    static int clientHeight;

    // The title before the device is known, and after.
    static constexpr const char* kCreateTitle = "【Sferion】   ....   作者  Dovrin";
    static constexpr const char* kViewTitle = "[Sferion]....   作者  Dovrin";
    static constexpr const char* kWaitText = "正在建立【Sferion】，請稍待..........";
    // The solar-system model's window, closed when this model starts.
    static constexpr const char* kSolarTitle = "【Solvane】";

    // The electronic planisphere, behind the sphere panel's "電子星座盤".
    void OpenPlanisphere() override;
    // The traditional planisphere, behind "傳統星座盤".
    void OpenTraditionalChart() override;

    // What the sphere panel reaches of the view besides the scene.
    CConstellations& Constellations() override { return m_constellations; }
    void ProjectNames() override;
    // How the overlay brings names onto the screen: divided by w while the electronic
    // planisphere shows an observer's sky.
    OverlayMode OverlayModeNow() const;
    // The constellations on the sphere, in the state the sphere panel shows.
    void BuildConstellations();
    void SetChartStep(int step) override;
    void CloseTraditionalChart() override;

    // What the planispheres reach of the view.
    CSceneMembers& Scene() override { return *this; }
    rm::RetainedMode* SceneEngine() override { return d3drm; }
    rm::Frame* CameraFrame() override { return camera; }
    rm::Viewport* SceneViewport() override { return viewport; }
    const float* ProjectionPlane() const override { return m_plane; }
    CClockPanel* Clock() override { return m_clockPanel.get(); }
    CCelestialPanel* SpherePanel() override { return m_spherePanel.get(); }
    void PlanisphereClosed() override;
    void SetFreezeTime(int freeze) override { m_freezeTime = freeze; }
    void SetProjectionPlane(float half) override;
    int StarDotFrameCount() override;
    rm::Frame* StarDotFrame(int n) override;
    void SetShowFarSide(int show) override;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();
    void OnPaint();
    void OnSize(UINT type, int width, int height);
    void OnActivate(UINT state, HWND other, BOOL minimized);
    // Rotations of the camera rig by key; Escape the front view.
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    // The rubber band of the zoom, and the right button's zoom back out.
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnRButtonUp(UINT flags, POINT point);

  private:
    template <class Panel>
    void DestroyPanel(std::unique_ptr<Panel>& panel) {
        if (!panel)
            return;
        panel->DestroyWindow();
        panel.reset();
    }
    // The electronic planisphere is open / shows an observer's sky rather than the sphere.
    bool PlanisphereOpen() const;
    bool ObserverSkyShown() const;
    // The band inverted on the window between two corners (drawing it again erases it).
    void InvertBand();
    // Draws the line that replaces the scene after a failed build.
    void ShowFailureLine(HDC dc);
    // What the scene's builders need of the view.
    SceneContext BuilderContext();

    // A planisphere that has closed itself, kept until the next one closes or the view
    // ends: its close handler may still be running when the view lets go of it.
    std::unique_ptr<win::Dialog> closedPlanisphere_;
    std::unique_ptr<win::Dialog> closedChart_;
    CTraditionalChart chart_;
    void ShowPanels(int command);
    bool panelsHidden_ = false;
    // Whether BuildScene made the whole skeleton; the line shown instead when it did not.
    bool skeletonBuilt_ = false;
    std::string failureLine_;
    // The rubber band's corners in client pixels.
    static int bandX0, bandX1, bandY0, bandY1;
};
