#pragma once
// Value types shared by immediate mode and Retained Mode: the programs pass the same
// vectors, matrices and colours to both, in Direct3D's row-vector layout.
#include "platform/sys/types.h"

using D3DVALUE = float;
using D3DCOLOR = DWORD;  // packed ARGB, alpha in the top byte

struct D3DVECTOR {
    D3DVALUE x = 0;
    D3DVALUE y = 0;
    D3DVALUE z = 0;
};

// Row i is the image of axis i; the translation is the last row (v' = v * M).
struct D3DMATRIX {
    D3DVALUE m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

constexpr D3DCOLOR D3DRGBA_PACK(int a, int r, int g, int b) {
    return (static_cast<D3DCOLOR>(a & 0xFF) << 24) | (static_cast<D3DCOLOR>(r & 0xFF) << 16) |
           (static_cast<D3DCOLOR>(g & 0xFF) << 8) | static_cast<D3DCOLOR>(b & 0xFF);
}
constexpr int RGBA_GETALPHA(D3DCOLOR c) { return static_cast<int>((c >> 24) & 0xFF); }
constexpr int RGBA_GETRED(D3DCOLOR c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int RGBA_GETGREEN(D3DCOLOR c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int RGBA_GETBLUE(D3DCOLOR c) { return static_cast<int>(c & 0xFF); }
