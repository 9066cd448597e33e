#include "vorel/meshes/vorel_grid.h"
#include "vorel/okvapp/world.h"
#include "vorel/okvapp/world_frame.h"
#include "vorel/scene/skeleton.h"

BOOL BuildGrid(CSceneMembers& members, CWorld* world) {
    if (world == nullptr || !world->CreateFrame(nullptr, &members.gridFrame))
        return FALSE;
    CMesh* grid = nullptr;
    if (!world->CreatePrimitive(CVorel::meshClass, &grid) || grid == nullptr)
        return FALSE;
    members.vorelGrid = static_cast<CVorel*>(grid);
    members.vorelGrid->Build();
    members.vorelGrid->SetColor(3, 0.2f, 0.2f, 0.2f);  // emissive
    members.vorelGrid->SetColor(0, 0.7f, 0.7f, 0.7f);  // diffuse
    members.vorelGrid->Scale(50, 50, 50);
    members.gridFrame->AddPrimitive(members.vorelGrid);
    return TRUE;
}

void ShowGrid(CSceneMembers& members, bool show) {
    if (members.gridFrame == nullptr || members.vorelGrid == nullptr)
        return;
    members.gridFrame->RemovePrimitive(members.vorelGrid);
    if (show)
        members.gridFrame->AddPrimitive(members.vorelGrid);
}
