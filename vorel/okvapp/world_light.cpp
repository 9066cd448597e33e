#include "vorel/okvapp/world_light.h"

#include <cfloat>
#include <cmath>

#include "platform/win/app.h"
#include "vorel/trace/debug_trace.h"

CWorldLight::CWorldLight() {
    descriptor.dltType = D3DLIGHT_POINT;
    descriptor.dcvColor = {1, 1, 1, 0};
    descriptor.dvPosition = {0, 0, -1};
    descriptor.dvRange = std::sqrt(FLT_MAX);
    descriptor.dvAttenuation0 = 1;
    descriptor.dvAttenuation1 = 1;
    descriptor.dvAttenuation2 = 1;
    descriptor.dwFlags = D3DLIGHT_ACTIVE;
}

CWorldLight::~CWorldLight() {
    Release();
}

void CWorldLight::Create() {
    Release();
    if (d3d == nullptr || FAILED(d3d->CreateLight(&light, nullptr))) {
        light = nullptr;
        DebugTrace(nullptr, "Create Light Error!");
        win::PostQuitMessage(0);
        return;
    }
    Send();
}

void CWorldLight::Release() {
    if (light != nullptr) {
        light->Release();
        light = nullptr;
    }
}

void CWorldLight::Send() {
    if (light != nullptr)
        light->SetLight(&descriptor);
}

void CWorldLight::SetPosition(const D3DVECTOR& position) {
    descriptor.dvPosition = position;
    Send();
}

void CWorldLight::SetDirection(const D3DVECTOR& direction) {
    descriptor.dvDirection = direction;
    Send();
}

void CWorldLight::SetColor(D3DCOLOR color) {
    descriptor.dcvColor.r = static_cast<float>(RGBA_GETRED(color)) / 255;
    descriptor.dcvColor.g = static_cast<float>(RGBA_GETGREEN(color)) / 255;
    descriptor.dcvColor.b = static_cast<float>(RGBA_GETBLUE(color)) / 255;
    Send();
}

void CWorldLight::SetType(int type) {
    if (type >= D3DLIGHT_POINT && type <= D3DLIGHT_PARALLELPOINT)
        descriptor.dltType = type;
    Send();
}

void CWorldLight::SetAttenuation(float constant, float linear, float quadratic) {
    descriptor.dvAttenuation0 = constant;
    descriptor.dvAttenuation1 = linear;
    descriptor.dvAttenuation2 = quadratic;
    Send();
}

void CWorldLight::SetRange(float range) {
    descriptor.dvRange = range;
    Send();
}
