#include "vorel/okvapp/world_frame.h"

#include "vorel/meshes/mesh.h"
#include "vorel/okvapp/world_tally.h"

CWorldFrame::~CWorldFrame() {
    while (children != nullptr) {
        Child* next = children->next;
        delete children;
        children = next;
    }
}

void CWorldFrame::AddPrimitive(CMesh* primitive) {
    if (primitive == nullptr)
        return;
    children = new Child{primitive, children};
    ++MutableWorldTally().primitivesAttached;
}

void CWorldFrame::RemovePrimitive(CMesh* primitive) {
    for (Child** link = &children; *link != nullptr; link = &(*link)->next) {
        if ((*link)->primitive == primitive) {
            Child* gone = *link;
            *link = gone->next;
            delete gone;
            --MutableWorldTally().primitivesAttached;
            return;
        }
    }
}

void CWorldFrame::Render() {
    for (Child* c = children; c != nullptr; c = c->next) c->primitive->Draw();
}
