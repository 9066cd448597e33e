// Keys and mouse of the view: the camera rig turned by key, the zoom into a dragged
// rectangle and the zoom back out.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/win/system.h"
#include "vorel/shell/main_view.h"

namespace {
constexpr int kSphereRadio = 1120;  // the electronic planisphere's "天球"
constexpr float kPi = 3.1415926f;
constexpr int kSmallestDrag = 12;   // pixels; narrower is a click
constexpr float kSmallestHalf = 2;  // scene units
}  // namespace

int CMainView::bandX0 = 0;
int CMainView::bandX1 = 0;
int CMainView::bandY0 = 0;
int CMainView::bandY1 = 0;

bool CMainView::PlanisphereOpen() const {
    return m_planispherePanel && m_planispherePanel->IsWindow();
}

bool CMainView::ObserverSkyShown() const {
    return PlanisphereOpen() && m_planispherePanel->IsDlgButtonChecked(kSphereRadio) != BST_CHECKED;
}

void CMainView::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_SHIFT) {
        if (PlanisphereOpen())
            m_planispherePanel->SendDlgItemMessage(kSphereRadio, BM_CLICK);
        return;
    }
    if (key == VK_ESCAPE && cameraRig)
        cameraRig->AddRotation(D3DRMCOMBINE_REPLACE, 0, 0, 1, 0);  // the front view
    // Each turning key: the rig's own axis (0 x, the line of sight; 1 y; 2 z) and the sense.
    struct Turn {
        UINT key;
        int axis, sense;
    };
    static constexpr Turn kTurns[] = {{VK_LEFT, 1, -1}, {VK_RIGHT, 1, 1},   {VK_UP, 2, -1},
                                      {VK_DOWN, 2, 1},  {VK_INSERT, 0, -1}, {VK_DELETE, 0, 1}};
    for (const Turn& turn : kTurns) {
        if (turn.key != key || !cameraRig)
            continue;
        const float degrees = win::GetKeyState(VK_CONTROL) < 0 ? 1.0f : 5.0f;
        // Rows 0 to 2 are the rig's own axes in its parent's: turning "after" about one of
        // them turns the rig about its own axis.
        D3DRMMATRIX4D t;
        cameraRig->GetTransform(t);
        const float* axis = t[turn.axis];
        cameraRig->AddRotation(D3DRMCOMBINE_AFTER, axis[0], axis[1], axis[2],
                               static_cast<float>(turn.sense) * degrees * kPi / 180);
    }
    RefreshIfReady();
}

void CMainView::OnChar(UINT character, UINT, UINT) {
    if (character == ' ' && PlanisphereOpen())
        m_planispherePanel->SetFocus();
}

void CMainView::InvertBand() {
    HDC dc = GetDC();
    const int oldMode = SetROP2(dc, R2_NOT);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, bandX0, bandY0, bandX1, bandY1);
    SelectObject(dc, oldBrush);
    SetROP2(dc, oldMode);
    ReleaseDC(dc);
}

void CMainView::OnLButtonDown(UINT, POINT point) {
    SetCapture();
    bandX0 = bandX1 = point.x;
    bandY0 = bandY1 = point.y;
}

void CMainView::OnMouseMove(UINT flags, POINT point) {
    if (!(flags & MK_LBUTTON))
        return;
    InvertBand();
    bandX1 = point.x;
    bandY1 = point.y;
    InvertBand();
}

void CMainView::OnLButtonUp(UINT, POINT) {
    // The mouse is let go and the band taken away even when the zoom is refused, so that
    // neither outlives the drag.
    win::ReleaseCapture();
    InvertBand();
    if (ObserverSkyShown()) {
        win::MessageBeep(0);
        win::MessageBox(this, sys::Utf8ToBig5("無此功能！").c_str(), nullptr, MB_ICONEXCLAMATION);
        return;
    }
    if (viewport == nullptr)
        return;
    const int W = static_cast<int>(viewport->GetWidth());
    const int H = static_cast<int>(viewport->GetHeight());
    const int x0 = std::min(bandX0, bandX1), x1 = std::max(bandX0, bandX1);
    const int y0 = std::min(bandY0, bandY1), y1 = std::max(bandY0, bandY1);
    if (x1 - x0 < kSmallestDrag)
        return;
    float& left = m_plane[0];
    float& right = m_plane[1];
    float& bottom = m_plane[2];
    float& top = m_plane[3];
    const float k = (right - left) / static_cast<float>(std::min(W, H));  // units per pixel
    // Integer halves truncated toward zero, as the pixel grid counts them.
    const float cx = (left + right) / 2 + static_cast<float>((x0 + x1 - W) / 2) * k;
    const float cy = (bottom + top) / 2 - static_cast<float>((y0 + y1 - H) / 2) * k;
    // Square: a wide band zooms on its width, a tall one on its height.
    const float h = std::max(static_cast<float>(std::max(x1 - x0, y1 - y0)) * k / 2, kSmallestHalf);
    left = cx - h, right = cx + h, bottom = cy - h, top = cy + h;
    viewport->SetPlane(left, right, bottom, top);
    RescaleLabels();
}

void CMainView::OnRButtonUp(UINT, POINT) {
    if (ObserverSkyShown()) {
        RefreshIfReady();
        m_planispherePanel->SetFocus();
        return;
    }
    ResetProjection();
}
