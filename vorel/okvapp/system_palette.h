#pragma once
// The system palette of an 8-bit display and the flags that keep the framework's palette
// from disturbing the colours other windows rely on.
#include "platform/dx/ddraw_types.h"

// The 256 entries of the screen's palette: the twenty static colours at 0-9 and 246-255,
// black between them (the only part of it the system fixes).
void ReadSystemPalette(PALETTEENTRY* entries);

// Flag bytes of the working palette. Full screen: entry 0 read-only, 1-15 read-only and
// no-collapse, 16-238 reserved, 239-254 reserved for Direct3D, 255 as read. In a window:
// 0-9 and 246-255 read-only, 10-15 read-only and no-collapse, 16-238 reserved, 239-245
// reserved for Direct3D.
void MarkPaletteFlags(PALETTEENTRY* entries, bool fullscreen);
