#pragma once
// The process's memory allocator.

namespace sys {

// Hands the pages of memory freed so far back to the system. The allocator keeps freed
// memory for reuse; after a large user that lives a short while (a compiler set up and torn
// down again) its pages would otherwise stay resident among what remains in use.
void GiveBackFreedMemory();

}  // namespace sys
