// The camera on its rig, the orthographic window and the label sizes that follow it.
#include <algorithm>

#include "vorel/shell/main_view.h"

void CMainView::ResetView() {
    if (camera == nullptr || !cameraRig)
        return;
    cameraRig->AddChild(camera->shared_from_this());
    camera->SetPosition(cameraRig.get(), 300, 0, 0);
    camera->SetOrientation(cameraRig.get(), -1, 0, 0, 0, 1, 0);
    ResetProjection();
}

void CMainView::ResetProjection() {
    if (viewport == nullptr)
        return;
    viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
    const float half = 65;
    m_plane[0] = -half, m_plane[1] = half, m_plane[2] = -half, m_plane[3] = half;
    viewport->SetPlane(m_plane[0], m_plane[1], m_plane[2], m_plane[3]);
    RescaleLabels();
}

void CMainView::RescaleLabels() {
    const float b = (m_plane[1] - m_plane[0]) / 6;
    const float m = b / 2, q = m / 2, q7 = 0.7f * q;
    auto size = [&](int slot, float w, float h) {
        if (labelTextures[slot])
            labelTextures[slot]->SetDecalSize(w, h);
    };
    for (int s = 0; s <= 16; ++s) size(s, s >= 7 && s <= 9 ? b : m, q);
    for (int s = 17; s <= 26; ++s) size(s, s == 23 ? 2 * q : q, q);
    const float dots[5] = {q / 2, q / 4, q / 4, q / 8, q / 16};
    for (int s = 27; s <= 31; ++s) size(s, dots[s - 27], dots[s - 27]);
    for (int s = 32; s <= 35; ++s) size(s, b, q);
    for (int s = 36; s <= 45; ++s) size(s, q7, q7);
    for (int s = 46; s < kLabelTextureCount; ++s) size(s, 2 * q7, q7);
    RefreshIfReady();
}

// The panels' view commands arrive here by the id of the control that sent them.
void CMainView::PanelCommand(int) {}
