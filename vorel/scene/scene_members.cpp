#include "vorel/scene/scene_members.h"

#include <algorithm>

CSceneMembers::CSceneMembers() {
    std::copy(std::begin(resources::planetTable), std::end(resources::planetTable), planetTable);
    for (auto& row : planetTable) row.frame = nullptr;
}
