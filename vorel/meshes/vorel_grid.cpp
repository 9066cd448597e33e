#include "vorel/meshes/vorel_grid.h"

#include <new>

namespace {

template <typename T>
CMesh* Create() {
    return new (std::nothrow) T;
}

const char kVorel[] = "CVorel";
const char kHalf[] = "CVorelHalf";
const char kCircle[] = "CVorelCircle";
const char kSimple[] = "CVorelSimple";

}  // namespace

const MeshClass CVorel::meshClass = {kVorel, &Create<CVorel>};
const MeshClass CVorelHalf::meshClass = {kHalf, &Create<CVorelHalf>};
const MeshClass CVorelCircle::meshClass = {kCircle, &Create<CVorelCircle>};
const MeshClass CVorelSimple::meshClass = {kSimple, &Create<CVorelSimple>};

void CVorel::Build() {
    meshes::FillMeridians(std::span<D3DVERTEX, meshes::kMeridians * meshes::kMeridianPoints>(
        &meridians[0][0], meshes::kMeridians * meshes::kMeridianPoints));
    meshes::FillParallels(std::span<D3DVERTEX, meshes::kParallels * meshes::kParallelPoints>(
        &parallels[0][0], meshes::kParallels * meshes::kParallelPoints));
}

void CVorel::DrawStrips(meshes::GridKind kind) {
    for (const meshes::GridStrip& s : meshes::GridStrips(kind)) {
        const D3DVERTEX* first = s.parallel ? parallels[s.line] : meridians[s.line];
        device->DrawPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, first, static_cast<DWORD>(s.count), 0);
    }
}

void CVorel::DrawGeometry() {
    DrawStrips(meshes::GridKind::Full);
}
void CVorelHalf::DrawGeometry() {
    DrawStrips(meshes::GridKind::Half);
}
void CVorelCircle::DrawGeometry() {
    DrawStrips(meshes::GridKind::Circle);
}
void CVorelSimple::DrawGeometry() {
    DrawStrips(meshes::GridKind::Simple);
}
