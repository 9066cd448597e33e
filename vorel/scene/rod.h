#pragma once
// An octagonal rod from one point to another, appended to a mesh builder: the earth's
// axis, and the links of the ecliptic and equator circles.
#include "platform/dx/rm/mesh_builder.h"

// The octagon's sides lie at distance radius from the axis; capped closes both ends.
HRESULT AddRod(rm::MeshBuilder* builder, D3DVALUE radius, D3DVECTOR from, D3DVECTOR to,
               bool capped);
