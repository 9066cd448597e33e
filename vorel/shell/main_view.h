#pragma once
// The 3D window of the celestial-sphere model: it owns the clock and sphere panels and
// the scene, lays out the screen, and draws a frame only when asked (Refresh).
#include <memory>

#include "platform/win/dialog.h"
#include "vorel/panels/celestial_panel.h"
#include "vorel/panels/clock_panel.h"
#include "vorel/panels/view_host.h"
#include "vorel/scene/scene_members.h"
#include "vorel/shell/rm_frame_wnd.h"

class CMainView : public CRMFrameWnd, public CSceneMembers, public CViewHost {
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
    // Copies the back surface into the window over its client area.
    void PresentToWindow();
    void RecordClientSize();
    // Creates the clock and sphere panels and places them in a column at the left of the
    // screen, the view over the rest; closes the solar-system model's window first.
    void LayoutWindows();
    // One line of text (Big5) centred in the window, until the next picture covers it.
    void ShowWaitMessage(const char* textBig5);
    void SetViewTitle(int driverIndex);
    // The first layout pass and the first frame.
    virtual BOOL StartView();

    // The standard camera on its rig and the standard orthographic window.
    void ResetView();
    void ResetProjection();
    // Label sizes for the present zoom, then a redraw.
    void RescaleLabels();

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
    std::unique_ptr<win::Dialog> m_planispherePanel;
    int m_sceneBuilt = 0;
    // The orthographic window: left, right, bottom, top in scene units.
    float m_plane[4] = {};
    int m_projectOnSphere = 0;

    // The client size as last recorded, used by the presentation.
    static int clientWidth;
    static int clientHeight;

    // The title before the device is known, and after.
    static constexpr const char* kCreateTitle = "【Sferion】   ....   作者  Dovrin";
    static constexpr const char* kViewTitle = "[Sferion]....   作者  Dovrin";
    static constexpr const char* kWaitText = "正在建立【Sferion】，請稍待..........";
    // The solar-system model's window, closed when this model starts.
    static constexpr const char* kSolarTitle = "【Solvane】";

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();

  private:
    template <class Panel>
    void DestroyPanel(std::unique_ptr<Panel>& panel) {
        if (!panel)
            return;
        panel->DestroyWindow();
        panel.reset();
    }
    // Whether BuildScene made the whole skeleton.
    bool skeletonBuilt_ = false;
};
