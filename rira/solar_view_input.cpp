// Keys, view commands and the rubber-band zoom: they turn the content frame or change
// the view plane, and end with a frame.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/sys/tick.h"
#include "resources/dialogs/control_ids.h"
#include "rira/solar_view.h"

namespace {
namespace clock = resources::clock;
constexpr float kDegree = 0.017453292f;
constexpr DWORD kRepeatMs = 400;
constexpr float kPlaneHalf = 60;
constexpr float kStartLabelScale = 170;
// A band smaller than this, in pixels, is a click.
constexpr int kClickBand = 10;
constexpr int kClickGrowth = 200;

constexpr UINT kRollRight = 93;  // the keys that the clock panel's "順" and "逆" stand for
constexpr UINT kRollLeft = 91;
}  // namespace

void CSolarView::OnKeyDown(UINT key, UINT, UINT) {
    RotateByKey(key, GetTickCount());
}

void CSolarView::Rotate(int combine, D3DVECTOR axis, float degrees) {
    if (contentFrame)
        contentFrame->AddRotation(combine, axis.x, axis.y, axis.z, degrees * kDegree);
}

void CSolarView::RotateByKey(UINT key, DWORD now) {
    const float step = key == lastKey && now - lastKeyTime < kRepeatMs ? 15.0f : 1.0f;
    lastKey = key;
    lastKeyTime = now;
    switch (key) {
        case VK_ESCAPE:
            Rotate(D3DRMCOMBINE_REPLACE, {0, 0, 1}, 0);
            break;
        case VK_LEFT:
            Rotate(D3DRMCOMBINE_AFTER, {0, 1, 0}, step);
            break;
        case VK_RIGHT:
            Rotate(D3DRMCOMBINE_AFTER, {0, 1, 0}, -step);
            break;
        case VK_UP:
            Rotate(D3DRMCOMBINE_AFTER, {0, 0, 1}, step);
            break;
        case VK_DOWN:
            Rotate(D3DRMCOMBINE_AFTER, {0, 0, 1}, -step);
            break;
        case kRollLeft:
            Rotate(D3DRMCOMBINE_AFTER, {1, 0, 0}, -step);
            break;
        case kRollRight:
            Rotate(D3DRMCOMBINE_AFTER, {1, 0, 0}, step);
            break;
        default:
            break;
    }
    Render();
}

void CSolarView::ResetPlane() {
    if (viewport)
        viewport->SetPlane(-kPlaneHalf, kPlaneHalf, -kPlaneHalf, kPlaneHalf);
    scene.SetLabelScale(kStartLabelScale);
}

void CSolarView::Pan(float dx, float dy) {
    if (!viewport)
        return;
    D3DVALUE l, r, b, t;
    viewport->GetPlane(&l, &r, &b, &t);
    const float x = dx * (r - l) / 8, y = dy * (t - b) / 8;
    viewport->SetPlane(l + x, r + x, b + y, t + y);
}

void CSolarView::PanelCommand(int id) {
    auto key = [this](UINT vk) { SendMessage(WM_KEYDOWN, vk, 1); };
    switch (id) {
        case clock::IDC_FRONT_VIEW:
            key(VK_ESCAPE);
            return;
        case clock::IDC_EQUATOR_VIEW:
        case clock::IDC_ECLIPTIC_VIEW:
            Rotate(D3DRMCOMBINE_REPLACE, {0, 0, 1}, -90);
            if (id == clock::IDC_ECLIPTIC_VIEW)
                Rotate(D3DRMCOMBINE_AFTER, {0, 1, 0}, -23.5f);
            break;
        case clock::IDC_ROTATE_LEFT:
            key(VK_LEFT);
            return;
        case clock::IDC_ROTATE_RIGHT:
            key(VK_RIGHT);
            return;
        case clock::IDC_ROTATE_UP:
            key(VK_UP);
            return;
        case clock::IDC_ROTATE_DOWN:
            key(VK_DOWN);
            return;
        case clock::IDC_ROLL_CLOCKWISE:
            key(kRollRight);
            return;
        case clock::IDC_ROLL_COUNTER:
            key(kRollLeft);
            return;
        case clock::IDC_PAN_LEFT:
            Pan(1, 0);
            break;
        case clock::IDC_PAN_RIGHT:
            Pan(-1, 0);
            break;
        case clock::IDC_PAN_UP:
            Pan(0, -1);
            break;
        case clock::IDC_PAN_DOWN:
            Pan(0, 1);
            break;
        case clock::IDC_PAN_RESET:
            ResetPlane();
            break;
        default:
            break;
    }
    Render();
}

void CSolarView::OnRButtonUp(UINT, POINT) {
    ResetPlane();
    Render();
}

void CSolarView::DrawBand(HDC dc) const {
    SetROP2(dc, R2_XORPEN);
    HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, band.left, band.top, band.right, band.bottom);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    SetROP2(dc, R2_COPYPEN);
}

void CSolarView::OnLButtonDown(UINT, POINT p) {
    dragging = true;
    band = RECT{p.x, p.y, p.x, p.y};
}

void CSolarView::OnMouseMove(UINT flags, POINT p) {
    if (!dragging || !(flags & MK_LBUTTON))
        return;
    HDC dc = GetDC();
    DrawBand(dc);  // XOR again takes the old one away
    band.right = p.x;
    band.bottom = p.y;
    DrawBand(dc);
    ReleaseDC(dc);
}

void CSolarView::OnLButtonUp(UINT, POINT) {
    if (!dragging)
        return;
    dragging = false;
    HDC dc = GetDC();
    DrawBand(dc);
    ReleaseDC(dc);
    ZoomTo(band);
}

void CSolarView::ZoomTo(RECT r) {
    if (!viewport)
        return;
    D3DVALUE l, rt, b, t;
    viewport->GetPlane(&l, &rt, &b, &t);
    if (rt - l < 1)
        return;  // as far in as the view goes
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r.right - r.left < kClickBand || r.bottom - r.top < kClickBand) {
        // A click zooms out around the place clicked.
        r.left -= kClickGrowth, r.top -= kClickGrowth;
        r.right += kClickGrowth, r.bottom += kClickGrowth;
    }
    const float vw = static_cast<float>(viewport->GetWidth());
    const float vh = static_cast<float>(viewport->GetHeight());
    const float u = (rt - l) / std::min(vw, vh);  // plane units per pixel
    const float dx = (r.left + r.right) / 2.0f - vw / 2;
    const float dy = (r.top + r.bottom) / 2.0f - vh / 2;  // counted downward
    const float cx = (l + rt) / 2 + u * dx, cy = (b + t) / 2 - u * dy;
    const float half = u * std::max(r.right - r.left, r.bottom - r.top) / 2;
    viewport->SetPlane(cx - half, cx + half, cy - half, cy + half);
    scene.SetLabelScale(2 * half);
    Render();
}
