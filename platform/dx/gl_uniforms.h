#pragma once
// For platform/dx only: where the entries of uniform arrays live in a linked program.
// Entries must be looked up one by one: the linker drops the entries a program does not
// read, after which the first entry's location + index may be another uniform altogether.
#include <cstddef>
#include <cstdio>

#include "platform/dx/gl_context_gl.h"

namespace dx::gl {

// out[a][i]: entry i of the array names[a], -1 where the program has none.
template <std::size_t Arrays, std::size_t Entries>
void LocateArrayUniforms(GLuint program, const char* const (&names)[Arrays],
                         GLint (&out)[Arrays][Entries]) {
    for (std::size_t a = 0; a < Arrays; ++a) {
        for (std::size_t i = 0; i < Entries; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s[%zu]", names[a], i);
            out[a][i] = glGetUniformLocation(program, name);
        }
    }
}

}  // namespace dx::gl
