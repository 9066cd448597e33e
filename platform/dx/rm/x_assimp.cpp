// Loads the generic importer's library by its run-time name (the one it was built against).
#include "platform/dx/rm/x_assimp.h"

#include "platform/sys/library.h"

namespace rm::detail {

namespace {

template <typename F>
bool Find(void* library, const char* name, F* call) {
    *call = reinterpret_cast<F>(sys::FindInLibrary(library, name));
    return *call != nullptr;
}

const AssimpCalls* Load() {
    void* library = sys::OpenLibrary(TESSARY_ASSIMP_LIBRARY);
    if (library == nullptr)
        return nullptr;
    static AssimpCalls calls{};
    if (!Find(library, "aiImportFile", &calls.importFile) ||
        !Find(library, "aiReleaseImport", &calls.releaseImport) ||
        !Find(library, "aiIsExtensionSupported", &calls.isExtensionSupported) ||
        !Find(library, "aiGetMaterialColor", &calls.materialColor) ||
        !Find(library, "aiGetMaterialFloatArray", &calls.materialFloats) ||
        !Find(library, "aiGetMaterialTexture", &calls.materialTexture))
        return nullptr;
    return &calls;
}

}  // namespace

const AssimpCalls* Assimp() {
    static const AssimpCalls* calls = Load();
    return calls;
}

}  // namespace rm::detail
