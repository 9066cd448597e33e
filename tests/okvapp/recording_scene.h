#pragma once
// A scene application standing in for the view: asks for driver 1, sets the back plane to
// 800, gives the scene one frame that Retained Mode moves, and records its slots.
#include <string>
#include <vector>

#include "vorel/okvapp/model_scene.h"

namespace fwtest {

class RecordingScene : public CModelScene {
  public:
    void SelectOptions() override {
        events.push_back("SelectOptions");
        sawDirectDraw = Framework()->dd() != nullptr && Framework()->d3d() != nullptr;
        sawNoDevice = Framework()->d3dDevice() == nullptr && Framework()->back() == nullptr;
        sawOptions = options == Framework()->options();
        options->driverIndex = 1;
        options->fullscreen = 0;
    }
    void ConfigureViewport() override {
        events.push_back("ConfigureViewport");
        if (viewport != nullptr)
            viewport->SetBack(800);
    }
    void BuildScene() override {
        events.push_back("BuildScene");
        if (d3drm != nullptr && scene != nullptr)
            d3drm->CreateFrame(scene, &mover);
        if (mover)
            mover->SetVelocity(scene, 1, 0, 0, FALSE);
    }
    void InitScene() override {
        events.push_back("InitScene");
        readyDuringInit = ready;
    }
    void ReleaseScene() override {
        events.push_back("ReleaseScene");
        frameworkReadyAtRelease = Framework()->ready();
        mover.reset();
    }
    void OnBeforeRender() override { events.push_back("OnBeforeRender"); }
    void OnAfterRender(dx::Surface* surface) override {
        events.push_back("OnAfterRender");
        afterRenderSurface = surface;
    }

    std::vector<std::string> events;
    bool sawDirectDraw = false, sawNoDevice = false, sawOptions = false;
    int readyDuringInit = -1;
    BOOL frameworkReadyAtRelease = FALSE;
    dx::Surface* afterRenderSurface = nullptr;
    rm::FramePtr mover;
};

}  // namespace fwtest
