#pragma once
// For platform modules only: GLSL compiled in a context of its own. Compiling sets up the
// driver's shader compiler in the context that compiles (with llvmpipe its library of
// built-in functions and its type tables, about 8 MiB of heap), and the context keeps it
// for as long as it lives. A program compiled in a context made for it and destroyed after
// comes to the context in use as the driver's binary, without the compiler; what the
// compiler took goes back to the system with its context.
#include <string>

#include "platform/dx/gl_context_gl.h"

namespace dx::gl {

// The program of these sources, compiled and linked in a context of its own on the
// current context's display, kept in the program cache and given to the current context
// as a binary; *apart then says it was. Sources that do not build give an empty program,
// *apart set and *log (when given) saying why, as a compile in the current context would.
// When it cannot be done that way (no second context, a driver without binaries, a binary
// the current context turns down) *apart is false: the caller compiles as before.
Program CompileApart(const char* vertexSource, const char* fragmentSource, std::string* log,
                     bool* apart);

}  // namespace dx::gl
