#pragma once
// The axis arrows of a body: an octagonal shaft with an eight-sided cone for its head.
#include "platform/dx/rm/mesh_builder.h"

// Appends a cone of eight sides with its base circle of the given radius at base and its
// point at tip, closed by its base.
HRESULT AddCone(rm::MeshBuilder* builder, D3DVALUE radius, D3DVECTOR base, D3DVECTOR tip);

// The two arrows of a body of size s (its scale against Jupiter's): the red one along +x,
// which turns with the body, and the green one along +y, its spin axis.
rm::MeshBuilderPtr MakeAxisArrows(float s);
