#include "platform/sys/library.h"

#include <dlfcn.h>

namespace sys {

void* OpenLibrary(const char* name) {
    return name != nullptr ? dlopen(name, RTLD_NOW | RTLD_LOCAL) : nullptr;
}

void* FindInLibrary(void* library, const char* name) {
    return library != nullptr && name != nullptr ? dlsym(library, name) : nullptr;
}

}  // namespace sys
