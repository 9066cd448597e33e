#pragma once
// The view's door to the light mirroring of the rendering framework.
namespace rm {
class Frame;
class Light;
}  // namespace rm
class CRenderFramework;

class CViewTools {
  public:
    explicit CViewTools(CRenderFramework* owner) : framework(owner) {}
    // Hands a Retained-Mode light and the frame that places it to the framework, which
    // mirrors it into the immediate-mode path.
    void MirrorLight(rm::Frame* frame, rm::Light* light);

    CRenderFramework* framework;  // not owned
};
