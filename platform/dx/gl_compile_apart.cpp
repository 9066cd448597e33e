#include "platform/dx/gl_compile_apart.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <vector>

#include "platform/sys/free_memory.h"

namespace dx::gl {
namespace {

// A program's binary as the driver gives it.
struct Binary {
    GLenum format = 0;
    std::vector<char> bytes;
};

// Compiles and links in the current context; the binary, or none with *failed set when the
// sources do not build.
Binary Build(const char* vertexSource, const char* fragmentSource, std::string* log, bool* failed) {
    Binary binary;
    Program program = CompileAndLink(vertexSource, fragmentSource, log);
    if (!program) {
        *failed = true;
        return binary;
    }
    GLint length = 0;
    glGetProgramiv(program.get(), GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLsizei got = 0;
    glGetProgramBinary(program.get(), length, &got, &binary.format, binary.bytes.data());
    binary.bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return binary;
}

}  // namespace

Program CompileApart(const char* vertexSource, const char* fragmentSource, std::string* log,
                     bool* apart) {
    *apart = false;
    // The API is the thread's own: the context in use may have been made on another thread.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
        return {};
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext current = eglGetCurrentContext();
    if (display == EGL_NO_DISPLAY || current == EGL_NO_CONTEXT)
        return {};
    // A driver that gives no binaries could not hand the program over.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return {};
    EGLint configId = 0;
    EGLConfig config = nullptr;  // EGL_NO_CONFIG_KHR
    if (eglQueryContext(display, current, EGL_CONFIG_ID, &configId) && configId != 0) {
        const EGLint byId[] = {EGL_CONFIG_ID, configId, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, byId, &config, 1, &count) || count < 1)
            return {};
    }
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 major,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 minor,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 (profile & GL_CONTEXT_CORE_PROFILE_BIT)
                                     ? EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT
                                     : EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    const EGLSurface draw = eglGetCurrentSurface(EGL_DRAW), read = eglGetCurrentSurface(EGL_READ);
    const EGLContext own = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (own == EGL_NO_CONTEXT)
        return {};
    Binary binary;
    bool failed = false;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, own) == EGL_TRUE)
        binary = Build(vertexSource, fragmentSource, log, &failed);
    const bool back = eglMakeCurrent(display, draw, read, current) == EGL_TRUE;
    eglDestroyContext(display, own);
    // The compiler's memory is free now but scattered among what stays.
    sys::GiveBackFreedMemory();
    // Sources that do not build would not build here either.
    *apart = back && failed;
    if (!back || binary.bytes.empty())
        return {};
    Program program(glCreateProgram());
    glProgramBinary(program.get(), binary.format, binary.bytes.data(),
                    static_cast<GLsizei>(binary.bytes.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
        return {};
    *apart = true;
    return program;
}

}  // namespace dx::gl
