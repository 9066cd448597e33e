#include "platform/dx/palette.h"

namespace dx {

HRESULT Palette::GetCaps(DWORD* caps) {
    if (caps == nullptr)
        return DDERR_INVALIDPARAMS;
    *caps = caps_;
    return DD_OK;
}

HRESULT Palette::GetEntries(DWORD, DWORD base, DWORD count, PALETTEENTRY* out) {
    if (out == nullptr || base > 256 || count > 256 - base)
        return DDERR_INVALIDPARAMS;
    for (DWORD i = 0; i < count; ++i) out[i] = entries_[base + i];
    return DD_OK;
}

HRESULT Palette::SetEntries(DWORD, DWORD base, DWORD count, const PALETTEENTRY* entries) {
    if (entries == nullptr || base > 256 || count > 256 - base)
        return DDERR_INVALIDPARAMS;
    for (DWORD i = 0; i < count; ++i) entries_[base + i] = entries[i];
    return DD_OK;
}

}  // namespace dx
