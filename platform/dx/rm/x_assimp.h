#pragma once
// For platform modules only: the generic importer's C interface, its library loaded the
// first time a file needs it. The programs' own plain .x files never do, so a start maps
// and relocates none of that large library.
#include <assimp/cimport.h>
#include <assimp/material.h>

namespace rm::detail {

struct AssimpCalls {
    decltype(&::aiImportFile) importFile;
    decltype(&::aiReleaseImport) releaseImport;
    decltype(&::aiIsExtensionSupported) isExtensionSupported;
    decltype(&::aiGetMaterialColor) materialColor;
    decltype(&::aiGetMaterialFloatArray) materialFloats;
    decltype(&::aiGetMaterialTexture) materialTexture;
};

// The calls, or null when the library or one of them is missing.
const AssimpCalls* Assimp();

}  // namespace rm::detail
