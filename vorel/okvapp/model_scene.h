#pragma once
// The scene application: the abstract base that the main view implements. Init builds
// the rendering framework on the view's window and asks the view, through its seven
// slots, for its options, viewport and scene; Render draws one frame; Shutdown releases
// the scene and then the framework.
#include <memory>

#include "vorel/okvapp/render_framework.h"
#include "vorel/okvapp/view_tools.h"

class CModelScene {
  public:
    CModelScene() = default;
    virtual ~CModelScene();
    CModelScene(const CModelScene&) = delete;
    CModelScene& operator=(const CModelScene&) = delete;

    virtual void SelectOptions() = 0;
    virtual void ConfigureViewport() = 0;
    virtual void BuildScene() = 0;
    virtual void InitScene() = 0;
    virtual void ReleaseScene() = 0;
    virtual void OnBeforeRender() = 0;
    virtual void OnAfterRender(dx::Surface* surface) = 0;

    // Once per process.
    void Init(HWND window);
    void Render();
    void Shutdown();
    void OnSize(UINT type, int width, int height);
    void OnMove(int x, int y);
    void OnActivate(UINT active);
    void CacheInterfaces();

    CRenderFramework* Framework() const { return framework.get(); }
    CViewTools* Overlay() const { return overlay.get(); }

    // Cached from the framework; not owned.
    rm::RetainedMode* d3drm = nullptr;
    rm::Device* device = nullptr;
    rm::Frame* camera = nullptr;
    rm::Viewport* viewport = nullptr;
    rm::Frame* scene = nullptr;
    dx::Surface* backSurface = nullptr;
    CWorld* world = nullptr;
    FrameworkOptions* options = nullptr;
    int running = 0;
    int ready = 0;

    // The process-wide first-time flag of Init; tests that build several scene
    // applications in one process set it again.
    static bool& FirstTime();

  protected:
    std::unique_ptr<CRenderFramework> framework;
    std::unique_ptr<CViewTools> overlay;
};
