#include "vorel/okvapp/system_palette.h"

namespace {

constexpr BYTE kStatic[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

constexpr BYTE kReadOnly = D3DPAL_READONLY;
constexpr BYTE kReadOnlyNoCollapse = D3DPAL_READONLY | PC_NOCOLLAPSE;
constexpr BYTE kDirect3D = D3DPAL_RESERVED | PC_NOCOLLAPSE | PC_RESERVED;

}  // namespace

void ReadSystemPalette(PALETTEENTRY* entries) {
    for (int i = 0; i < 256; ++i) entries[i] = PALETTEENTRY{};
    for (int i = 0; i < 20; ++i) {
        PALETTEENTRY& e = entries[i < 10 ? i : 236 + i];
        e.peRed = kStatic[i][0];
        e.peGreen = kStatic[i][1];
        e.peBlue = kStatic[i][2];
    }
}

void MarkPaletteFlags(PALETTEENTRY* entries, bool fullscreen) {
    for (int i = 0; i < 256; ++i) {
        BYTE& flags = entries[i].peFlags;
        if (fullscreen) {
            if (i == 0)
                flags = kReadOnly;
            else if (i <= 15)
                flags = kReadOnlyNoCollapse;
            else if (i <= 238)
                flags = PC_RESERVED;
            else if (i <= 254)
                flags = kDirect3D;
            // 255 keeps what was read.
        } else {
            if (i <= 9 || i >= 246)
                flags = kReadOnly;
            else if (i <= 15)
                flags = kReadOnlyNoCollapse;
            else if (i <= 238)
                flags = PC_RESERVED;
            else
                flags = kDirect3D;
        }
    }
}
