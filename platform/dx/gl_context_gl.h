#pragma once
// For platform modules only: the process's one OpenGL 4.5 core context and move-only
// owners of GL objects. The context is headless (EGL, no window, no X server needed) and
// made current on the calling thread; every drawing call of platform/dx runs on that
// thread.
//
// Conventions every user of the context relies on, set once when it is made:
// - glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE): normalised y = +1 is row 0 of a
//   framebuffer (the top row of the surface image, so a readback needs no row flip), and
//   clip-space depth runs from 0 to w as in Direct3D.
// - Front faces are those that wind clockwise on the surface as seen in the image
//   (Direct3D's default): glFrontFace(GL_CW) under that clip control.
// - A flat-shaded triangle takes the colour of its first vertex, as in Direct3D:
//   glProvokingVertex(GL_FIRST_VERTEX_CONVENTION). One convention for every renderer also
//   keeps a software driver from building its triangle set-up again when they alternate.
// - Surface framebuffers keep alpha 1: dx::BindForDrawing (surface_gl.h) turns alpha
//   writes off, so blending never makes the read-back image translucent.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#include <functional>

#include <string>
#include <utility>

namespace dx::gl {

// Work a renderer has put off (draws collected to go to GL as one) that must reach GL
// before anyone else uses the context or reads what it drew.
class DeferredWork {
  public:
    virtual void Run() = 0;

  protected:
    ~DeferredWork() = default;
};

// Makes the context current, creating it on first use, and runs the deferred work first.
// False when no EGL display offers an OpenGL 4.5 core context; Error() then says why.
bool MakeCurrent();
// Begins making the context on a thread of its own (dx::PrepareDriver); the next
// MakeCurrent waits for it and takes it over.
void Prepare();
// A program drawn once on that thread before it lets go (dx::PrepareProgram).
void PrepareProgram(const char* vertexSource, const char* fragmentSource);
// How many of those programs that thread has drawn so far.
int ProgramsDrawnAhead();
// Work done before the first use of the context waits for it (dx::WhileDriverLoads).
void WhileDriverLoads(std::function<void()> work);
// The driver lent to a thread of its own for work that draws ahead (dx::DrawAhead), and
// the wait for that work (dx::FinishDrawingAhead).
void DrawAhead(std::function<void()> work);
void FinishDrawingAhead();
// MakeCurrent for the owner of the deferred work: its own work stays deferred.
bool MakeCurrentFor(const DeferredWork* owner);
// Registers work to run at the next MakeCurrent of anyone else (one piece at a time: a
// different piece already registered runs first).
void Defer(DeferredWork* work);
// Unregisters work that has run by its owner's hand.
void Withdraw(const DeferredWork* work);
const std::string& Error();
// The GL_RENDERER text, empty before the context exists.
const std::string& Renderer();
// True for a renderer that draws on the CPU (llvmpipe, softpipe, swrast): no GPU present.
bool IsSoftwareRenderer();
bool IsSoftwareRendererName(const std::string& renderer);
// Hands the draws collected so far to the driver's rasterisers when they can work beside
// the drawing thread, so that they rasterise one pass while the next is set up; a no-op
// otherwise (false). Decided once, from the renderer, LP_NUM_THREADS and the processors.
bool HandOverEarly();
// Marks the draws collected so far as ones a renderer could have handed over but left
// with the driver, as what followed looked too short to be worth a scene of its own.
void LeaveHandOver();
// Hands the draws left by LeaveHandOver to the rasterisers, once, before a long set-up
// (true); false when none were left since the last hand-over.
bool HandOverLeftOver();
// The decision: for a GPU, or for llvmpipe with at least one rasteriser thread
// (LP_NUM_THREADS when set, else one a processor) and at least two `processors`.
bool HandsOverEarly(const std::string& renderer, const char* lpNumThreads, int processors);

// An owned GL object name; the deleter frees it. Move-only.
template <typename Deleter>
class Object {
  public:
    Object() = default;
    explicit Object(GLuint id) : id_(id) {}
    ~Object() { reset(); }
    Object(Object&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.id_, 0));
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset(GLuint id = 0) {
        if (id_ != 0)
            Deleter{}(id_);
        id_ = id;
    }

  private:
    GLuint id_ = 0;
};

struct DeleteBuffer {
    void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct DeleteVertexArray {
    void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct DeleteTexture {
    void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};
struct DeleteFramebuffer {
    void operator()(GLuint id) const { glDeleteFramebuffers(1, &id); }
};
struct DeleteRenderbuffer {
    void operator()(GLuint id) const { glDeleteRenderbuffers(1, &id); }
};
struct DeleteProgram {
    void operator()(GLuint id) const { glDeleteProgram(id); }
};
struct DeleteShader {
    void operator()(GLuint id) const { glDeleteShader(id); }
};

using Buffer = Object<DeleteBuffer>;
using VertexArray = Object<DeleteVertexArray>;
using Texture = Object<DeleteTexture>;
using Framebuffer = Object<DeleteFramebuffer>;
using Renderbuffer = Object<DeleteRenderbuffer>;
using Program = Object<DeleteProgram>;
using Shader = Object<DeleteShader>;

// New objects through direct state access (the context is current).
Buffer MakeBuffer();
VertexArray MakeVertexArray();
Texture MakeTexture(GLenum target);
Framebuffer MakeFramebuffer();
Renderbuffer MakeRenderbuffer();
// A 2D texture of one level, 8 bits a channel, kept in the byte order of a 32-bit image
// (B, G, R, A in memory), so uploads from and readbacks into such an image are plain
// copies. Sized storage (glTextureStorage2D with GL_RGBA8) is kept as R, G, B, A and
// costs a conversion of every texel on the way in and out (about 7 instructions a
// pixel, as much as the rest of a bare frame).
Texture MakeBgraTexture(GLsizei width, GLsizei height);

// Compiles and links a vertex and a fragment shader. An empty program on failure, with
// the compiler's or linker's log in *log.
Program MakeProgram(const char* vertexSource, const char* fragmentSource, std::string* log);
// The compile and link themselves, in the current context, the program kept in the program
// cache: MakeProgram's last resort, and what a context made only to compile does.
Program CompileAndLink(const char* vertexSource, const char* fragmentSource, std::string* log);
// Says on the standard error that a renderer's program for what does not build, with the
// driver's log. The renderer keeps the failure, so it says so once, and draws without the
// program as it would have done at every draw before.
void ReportProgramFailure(const char* what, const std::string& log);
// For tests of what a renderer does with a program that does not build: MakeProgram turns
// down every vertex source holding text (none when it is empty) as a driver turns down
// one with an error, and counts them. Set while no other thread makes programs.
void TurnDownVertexSourcesHolding(std::string text);
int VertexSourcesTurnedDown();

}  // namespace dx::gl
