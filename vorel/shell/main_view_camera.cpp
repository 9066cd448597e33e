// The camera on its rig, the orthographic window and the label sizes that follow it.
#include <algorithm>

#include "platform/sys/tick.h"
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
    // The traditional chart is wider than the sphere.
    const float half = m_chartDlg ? 180 : 65;
    m_plane[0] = -half, m_plane[1] = half, m_plane[2] = -half, m_plane[3] = half;
    viewport->SetPlane(m_plane[0], m_plane[1], m_plane[2], m_plane[3]);
    RescaleLabels();
}

void CMainView::RescaleLabels() {
    // Labels keep their size on the screen: a zoom by n makes them n times smaller in scene
    // units. The observer's sky has a fixed window of its own.
    const float b = ObserverSkyShown() ? 25.0f : (m_plane[1] - m_plane[0]) / 6;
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
void CMainView::PanelCommand(int id) {
    // The rotation buttons are the keys, Ctrl included; 正面 is Escape.
    static constexpr struct {
        int id;
        UINT key;
    } kKeys[] = {{2031, VK_LEFT},   {2032, VK_RIGHT},  {2033, VK_UP},    {2034, VK_DOWN},
                 {2035, VK_INSERT}, {2036, VK_DELETE}, {1071, VK_ESCAPE}};
    for (const auto& k : kKeys)
        if (k.id == id) {
            SendMessage(WM_KEYDOWN, k.key);
            return;
        }
    if (id == 2047) {
        ResetProjection();
        return;
    }
    // The panning buttons move the window by an eighth of its size: ← → ↑ ↓.
    static constexpr struct {
        int id;
        int across, down;
    } kPans[] = {{2043, 1, 0}, {2044, -1, 0}, {2045, 0, -1}, {2046, 0, 1}};
    float& left = m_plane[0];
    float& right = m_plane[1];
    float& bottom = m_plane[2];
    float& top = m_plane[3];
    for (const auto& pan : kPans)
        if (pan.id == id) {
            const float dx = static_cast<float>(pan.across) * (right - left) / 8;
            const float dy = static_cast<float>(pan.down) * (top - bottom) / 8;
            left += dx, right += dx, bottom += dy, top += dy;
        }
    // 赤道面 looks down on the equator's plane from the north pole, 黃道面 on the ecliptic's.
    if ((id == 1072 || id == 1073) && cameraRig) {
        cameraRig->AddRotation(D3DRMCOMBINE_REPLACE, 0, 0, 1, 1.5707963f);
        if (id == 1073)
            cameraRig->AddRotation(D3DRMCOMBINE_AFTER, 1, 0, 0, -0.41015f);
    }
    if (viewport != nullptr)
        viewport->SetPlane(left, right, bottom, top);
    RefreshIfReady();
}

void CMainView::ApplyProjectOnSphere() {
    constexpr int kProjectBox = 1094;
    const int on = m_spherePanel && m_spherePanel->IsDlgButtonChecked(kProjectBox) == BST_CHECKED;
    // Mesh scales multiply: scale only on a change of state, so that a second call with the
    // box unchanged leaves the earth its size.
    if (on != m_projectOnSphere) {
        const float earth = on ? 51.0f : 1 / 51.0f;
        const float axis = on ? 8.0f : 0.125f;
        const float sky = on ? 100.0f : 0.01f;
        if (earthMesh)
            earthMesh->Scale(earth, earth, earth);
        if (axisMesh)
            axisMesh->Scale(axis, 1, axis);
        if (skyMesh)
            skyMesh->Scale(sky, sky, sky);
        m_projectOnSphere = on;
    }
    Refresh();
}

void CMainView::Pause(DWORD ms) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
    }
}
