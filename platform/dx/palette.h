#pragma once
// A 256-entry palette of an 8-bit display, with the entries' flags.
#include <array>

#include "platform/dx/ddraw_types.h"
#include "platform/dx/unknown.h"

namespace dx {

class Palette : public Unknown {
  public:
    explicit Palette(DWORD caps) : caps_(caps) {}
    HRESULT GetCaps(DWORD* caps);
    HRESULT GetEntries(DWORD flags, DWORD base, DWORD count, PALETTEENTRY* out);
    HRESULT SetEntries(DWORD flags, DWORD base, DWORD count, const PALETTEENTRY* entries);
    const PALETTEENTRY& Entry(int i) const { return entries_[static_cast<size_t>(i & 0xFF)]; }

  private:
    DWORD caps_;
    std::array<PALETTEENTRY, 256> entries_{};
};

}  // namespace dx
