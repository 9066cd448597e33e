#pragma once
// How .x files reach a mesh builder: the direct reader for the plain text files it takes
// whole (platform/dx/rm/x_text.h), the generic importer for every other file.
#include <string>

#include "platform/dx/rm/mesh_builder.h"

namespace rm {

enum class XFileRoute { Direct, Generic };

// What MeshBuilder::Load does; *taken (when given) says which reader took the file.
HRESULT LoadXFile(MeshBuilder& builder, const std::string& path, XFileRoute* taken = nullptr);
// The generic importer alone, whatever the file.
HRESULT LoadXFileGeneric(MeshBuilder& builder, const std::string& path);

}  // namespace rm
