#pragma once
// Shared libraries loaded while the program runs, for a dependency that only some uses
// need: the program starts without mapping it.

namespace sys {

// The library by its run-time name (as the dynamic linker finds it), loaded once and kept
// for the life of the process; null when it cannot be loaded.
void* OpenLibrary(const char* name);

// A function of a loaded library by its name, or null.
void* FindInLibrary(void* library, const char* name);

}  // namespace sys
