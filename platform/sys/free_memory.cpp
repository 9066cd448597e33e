#include "platform/sys/free_memory.h"

#include <malloc.h>

namespace sys {

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace sys
