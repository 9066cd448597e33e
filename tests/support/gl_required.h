#pragma once
// Render tests need the one OpenGL 4.5 core context of the process. A machine without one
// fails them, loudly; only a machine that says it has no GL (TESSARY_TESTS_WITHOUT_GL=1)
// skips them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/dx/gl_context_gl.h"

namespace testsupport {

inline bool GlMayBeMissing() {
    const char* v = std::getenv("TESSARY_TESTS_WITHOUT_GL");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

}  // namespace testsupport

// In a fixture's SetUp or a test body: fails (or skips, see above) when there is no context.
#define TESSARY_REQUIRE_GL()                                                           \
    do {                                                                               \
        if (!dx::gl::MakeCurrent()) {                                                  \
            if (testsupport::GlMayBeMissing())                                         \
                GTEST_SKIP() << "no OpenGL 4.5 context (TESSARY_TESTS_WITHOUT_GL=1)";  \
            FAIL() << "no OpenGL 4.5 context: " << dx::gl::Error()                     \
                   << " (set TESSARY_TESTS_WITHOUT_GL=1 on a machine that has no GL)"; \
        }                                                                              \
    } while (false)
