#pragma once
// Linked GL programs kept on disk as the driver's own binaries, per user. Compiling GLSL
// sets up the driver's whole shader compiler in the process (with llvmpipe about 8 MiB of
// heap and compiler pages, even when its own cache then skips the work); a program given
// back as a binary needs none of it. A binary is taken only for the same sources on the
// same driver, and only when the driver accepts it; anything else compiles as before.
#include <string>

#include "platform/dx/gl_context_gl.h"

namespace dx::gl {

// The program of these sources from the cache, or an empty one (none kept, another
// driver, a binary the driver turns down). Needs the context current.
Program LoadCachedProgram(const char* vertexSource, const char* fragmentSource);

// Keeps a linked program's binary for the next process; nothing when the driver gives
// none or the cache folder cannot be written. Readers never see a half-written file. The
// folders made are the user's alone (0700), the files too (0600); a folder or file that
// others may write is neither read nor written.
void StoreCachedProgram(const Program& program, const char* vertexSource,
                        const char* fragmentSource);

// The folder the binaries go into: $TESSARY_PROGRAM_CACHE when set (empty: no cache),
// otherwise tessary/gl-programs under $XDG_CACHE_HOME or ~/.cache.
std::string ProgramCacheFolder();

}  // namespace dx::gl
