#include "vorel/okvapp/model_scene.h"

#include "vorel/okvapp/world.h"

bool& CModelScene::FirstTime() {
    static bool first = true;
    return first;
}

// The overlay goes first: it points into the framework.
CModelScene::~CModelScene() {
    overlay.reset();
    framework.reset();
}

void CModelScene::Init(HWND window) {
    if (!FirstTime())
        return;
    framework = std::make_unique<CRenderFramework>();
    overlay = std::make_unique<CViewTools>(framework.get());

    // The shell goes on whatever the two steps report: a failed set-up leaves the
    // framework not ready, and nothing is drawn.
    framework->Initialize(window);
    options = framework->options();
    SelectOptions();
    framework->CreateDevice();
    CacheInterfaces();

    ConfigureViewport();
    BuildScene();
    InitScene();

    FirstTime() = false;
    ready = 1;
    running = 1;
}

void CModelScene::Render() {
    if (!framework || !ready || !running)
        return;
    OnBeforeRender();
    framework->RenderFrame();
    OnAfterRender(backSurface);
}

void CModelScene::Shutdown() {
    if (!framework)
        return;
    ReleaseScene();
    framework->ReleaseAll();
    // The cache pointed at what was just released.
    CacheInterfaces();
}

void CModelScene::OnSize(UINT type, int width, int height) {
    if (!ready)
        return;
    framework->Resize(type, width, height);
    CacheInterfaces();
}

void CModelScene::OnMove(int x, int y) {
    if (framework)
        framework->Move(x, y);
}

void CModelScene::OnActivate(UINT active) {
    if (framework && ready)
        framework->Activate(active);
}

void CModelScene::CacheInterfaces() {
    if (!framework)
        return;
    d3drm = framework->d3drm();
    device = framework->rmDevice();
    camera = framework->camera();
    viewport = framework->rmViewport();
    scene = framework->scene();
    backSurface = framework->back();
    world = framework->world();
}
