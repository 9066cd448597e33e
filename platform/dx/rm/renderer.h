#pragma once
// The one GL renderer behind every Retained-Mode viewport (internal to platform/dx/rm).
#include "platform/dx/rm/viewport.h"

namespace rm::detail {

HRESULT ClearViewport(Device& device, const Viewport& viewport, D3DCOLOR background);
HRESULT RenderScene(Device& device, const Viewport& viewport, Frame* root);
HRESULT FinishDevice(Device& device);

}  // namespace rm::detail
