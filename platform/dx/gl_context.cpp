// The headless EGL context: Mesa's surfaceless platform first (it reaches a GPU's render
// node when there is one, llvmpipe otherwise), the default display as the fall-back for
// drivers that do not offer it.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dx/driver.h"
#include "platform/dx/gl_compile_apart.h"
#include "platform/dx/gl_context_gl.h"
#include "platform/dx/gl_program_cache.h"
#include "platform/dx/im_shaders.h"
#include "platform/sys/free_memory.h"

namespace dx::gl {
namespace {

struct State {
    // A context being made on a thread of its own (PrepareDriver), or lent to one for work
    // that draws ahead (DrawAhead); joined before any use on another thread.
    std::thread maker;
    // The programs that thread draws once before it lets go of the context, and whether
    // the context is wanted already (the programs not drawn yet are then left).
    std::vector<std::pair<std::string, std::string>> warmUps;
    std::atomic<bool> wanted{false};
    // Work of the thread that takes the context, done before it waits (WhileDriverLoads).
    std::vector<std::function<void()>> whileLoading;
    std::atomic<int> drawnAhead{0};
    // The thread in maker has the context lent for work that draws ahead.
    bool lent = false;
    bool tried = false;
    bool ok = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string error;
    std::string renderer;

    // The context lives as long as the process: GL objects in static storage may still
    // free themselves at exit, and terminating the display would unload the driver while
    // leak checkers still need its symbols.
    ~State() {
        if (maker.joinable())
            maker.join();
    }
};

State& TheState() {
    static State state;
    return state;
}

// Set on the thread the context is lent to, whose own uses of it do not wait.
thread_local bool t_lentHere = false;

// The state once a context being made ahead is there (or has failed), and once work that
// draws ahead with it is done.
State& Settled() {
    State& s = TheState();
    // The thread the context is lent to asks first: the lender may be storing that thread.
    if (!t_lentHere && s.maker.joinable()) {
        // What has to be done anyway goes first, while the thread goes on drawing ahead.
        while (!s.whileLoading.empty()) {
            std::function<void()> work = std::move(s.whileLoading.front());
            s.whileLoading.erase(s.whileLoading.begin());
            work();
        }
        s.wanted = true;
        s.maker.join();
        s.lent = false;
    }
    return s;
}

bool HasExtension(const char* list, const char* name) {
    if (list == nullptr)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    }
    return false;
}

EGLContext CreateCoreContext(EGLDisplay display) {
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return EGL_NO_CONTEXT;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        return EGL_NO_CONTEXT;
    }
    EGLConfig config = nullptr;
    if (!HasExtension(extensions, "EGL_KHR_no_config_context")) {
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
            eglTerminate(display);
            return EGL_NO_CONTEXT;
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 4,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 5,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        eglTerminate(display);
    return context;
}

void SetConventions() {
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glFrontFace(GL_CW);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

bool Create(State& s) {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay candidates[2] = {EGL_NO_DISPLAY, EGL_NO_DISPLAY};
    if (HasExtension(client, "EGL_MESA_platform_surfaceless")) {
        candidates[0] =
            eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    candidates[1] = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    for (EGLDisplay display : candidates) {
        if (display == EGL_NO_DISPLAY)
            continue;
        EGLContext context = CreateCoreContext(display);
        if (context == EGL_NO_CONTEXT)
            continue;
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            eglDestroyContext(display, context);
            eglTerminate(display);
            continue;
        }
        s.display = display;
        s.context = context;
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        s.renderer = renderer ? renderer : "";
        SetConventions();
        return true;
    }
    s.error = "no EGL display offers an OpenGL 4.5 core context without a window";
    return false;
}

// At exit, the work under way on a thread of the driver's stops after its current step and
// is waited for. The state's destructor would wait too late: exit runs it after the
// driver's libraries have torn down what they made once loaded (some of it at their first
// compile), while the thread would still be compiling in them (a crash, or a spin that
// never ends). Exit destroys the exiting thread's thread_local objects before anything of
// static storage: one on the thread that hands work to the driver's threads waits there.
struct WaitForDriverThreadAtExit {
    ~WaitForDriverThreadAtExit() {
        State& s = TheState();
        s.wanted = true;
        if (s.maker.joinable())
            s.maker.join();
    }
};

void WaitAtExitOnThisThread() {
    thread_local WaitForDriverThreadAtExit wait;
    (void)wait;
}

}  // namespace

namespace {

DeferredWork* g_deferred = nullptr;

bool Current() {
    State& s = Settled();
    if (!s.tried) {
        s.tried = true;
        s.ok = Create(s);
        return s.ok;
    }
    if (!s.ok)
        return false;
    if (eglGetCurrentContext() == s.context)
        return true;
    return eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context) == EGL_TRUE;
}

void RunDeferred(const DeferredWork* owner) {
    if (g_deferred != nullptr && g_deferred != owner)
        std::exchange(g_deferred, nullptr)->Run();
}

}  // namespace

namespace {

// Each program drawn once, one triangle into a pixel. A driver builds code of its own for
// a program when it first draws with it, some of it (llvmpipe's triangle set-up for each
// set of fragment inputs) in the context and not in its shader cache; drawn here, the
// first frame finds it built. The first compile also sets up the shader compiler.
void WarmUp(State& s) {
    Renderbuffer colour = MakeRenderbuffer();
    glNamedRenderbufferStorage(colour.get(), GL_RGBA8, 1, 1);
    Framebuffer target = MakeFramebuffer();
    glNamedFramebufferRenderbuffer(target.get(), GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                   colour.get());
    VertexArray noArrays = MakeVertexArray();
    glBindFramebuffer(GL_FRAMEBUFFER, target.get());
    glBindVertexArray(noArrays.get());
    glViewport(0, 0, 1, 1);
    for (const auto& [vertex, fragment] : s.warmUps) {
        if (s.wanted)
            break;
        Program program = MakeProgram(vertex.c_str(), fragment.c_str(), nullptr);
        if (!program)
            continue;
        glUseProgram(program.get());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++s.drawnAhead;
    }
    glUseProgram(0);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 0, 0);  // as a new context without a window has it
}

// A thread of its own allocates from an arena of its own, which keeps what the thread freed
// (the driver's scratch while it builds code for the programs drawn: a few MiB) for that
// thread alone; handed back as the thread ends, it is not resident beside what the process
// goes on using.
void GiveBackWhatThisThreadFreed() {
    sys::GiveBackFreedMemory();
}

}  // namespace

void Prepare() {
    State& s = TheState();
    if (s.tried || s.maker.joinable())
        return;
    // The immediate-mode pass draws in every frame that has an overlay.
    s.warmUps.emplace_back(d3d::VertexShaderSource(nullptr, 0), d3d::kFragmentShader);
    WaitAtExitOnThisThread();
    try {
        s.maker = std::thread([&s] {
            s.ok = Create(s);
            if (s.ok)
                WarmUp(s);
            // Let go of it here: the thread that draws makes it current on itself.
            if (s.ok)
                eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            GiveBackWhatThisThreadFreed();
        });
        s.tried = true;
    } catch (const std::system_error&) {
        // No thread to spare: the first use makes the context as before.
    }
}

void PrepareProgram(const char* vertexSource, const char* fragmentSource) {
    State& s = TheState();
    if (!s.tried && !s.maker.joinable())
        s.warmUps.emplace_back(vertexSource, fragmentSource);
}

void WhileDriverLoads(std::function<void()> work) {
    State& s = TheState();
    if (s.maker.joinable())
        s.whileLoading.push_back(std::move(work));
}

void DrawAhead(std::function<void()> work) {
    if (t_lentHere) {
        // Asked for by work drawing ahead: it has the context already.
        if (MakeCurrent())
            work();
        return;
    }
    // Deferred draws of this thread go to GL first: the context is handed over whole.
    if (!MakeCurrent())
        return;
    State& s = TheState();
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    WaitAtExitOnThisThread();
    try {
        s.maker = std::thread([&s, work = std::move(work)] {
            t_lentHere = true;
            if (eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context) != EGL_TRUE)
                return;
            work();
            // Anything this thread deferred goes to GL before the context goes back.
            RunDeferred(nullptr);
            eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            GiveBackWhatThisThreadFreed();
        });
        s.lent = true;
    } catch (const std::system_error&) {
        // No thread to spare: what was to be drawn ahead is drawn when it is needed.
    }
}

void FinishDrawingAhead() {
    if (!t_lentHere && TheState().lent)
        Settled();
}

int ProgramsDrawnAhead() {
    return TheState().drawnAhead;
}

bool MakeCurrentFor(const DeferredWork* owner) {
    if (!Current())
        return false;
    RunDeferred(owner);
    return true;
}

bool MakeCurrent() {
    return MakeCurrentFor(nullptr);
}

void Defer(DeferredWork* work) {
    RunDeferred(work);
    g_deferred = work;
}

void Withdraw(const DeferredWork* work) {
    if (g_deferred == work)
        g_deferred = nullptr;
}

const std::string& Error() {
    return Settled().error;
}
const std::string& Renderer() {
    return Settled().renderer;
}

bool IsSoftwareRendererName(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer.find(name) != std::string::npos)
            return true;
    }
    return false;
}

bool IsSoftwareRenderer() {
    if (!MakeCurrent())
        return true;
    return IsSoftwareRendererName(Renderer());
}

Buffer MakeBuffer() {
    GLuint id = 0;
    glCreateBuffers(1, &id);
    return Buffer(id);
}

VertexArray MakeVertexArray() {
    GLuint id = 0;
    glCreateVertexArrays(1, &id);
    return VertexArray(id);
}

Texture MakeTexture(GLenum target) {
    GLuint id = 0;
    glCreateTextures(target, 1, &id);
    return Texture(id);
}

Texture MakeBgraTexture(GLsizei width, GLsizei height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // An unsized internal format lets the driver store the texels in the order of the
    // data's format and type.
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return Texture(id);
}

Framebuffer MakeFramebuffer() {
    GLuint id = 0;
    glCreateFramebuffers(1, &id);
    return Framebuffer(id);
}

Renderbuffer MakeRenderbuffer() {
    GLuint id = 0;
    glCreateRenderbuffers(1, &id);
    return Renderbuffer(id);
}

namespace {

Shader Compile(GLenum kind, const char* source, std::string* log) {
    Shader shader(glCreateShader(kind));
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    if (log != nullptr) {
        char text[2048] = {};
        glGetShaderInfoLog(shader.get(), sizeof text, nullptr, text);
        *log = text;
    }
    return {};
}

}  // namespace

Program CompileAndLink(const char* vertexSource, const char* fragmentSource, std::string* log) {
    Shader vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    Shader fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!vs || !fs)
        return {};
    Program program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glProgramParameteri(program.get(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program.get());
    glDetachShader(program.get(), vs.get());
    glDetachShader(program.get(), fs.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        StoreCachedProgram(program, vertexSource, fragmentSource);
        return program;
    }
    if (log != nullptr) {
        char text[2048] = {};
        glGetProgramInfoLog(program.get(), sizeof text, nullptr, text);
        *log = text;
    }
    return {};
}

namespace {
std::string g_turnDown;
int g_turnedDown = 0;
}  // namespace

void TurnDownVertexSourcesHolding(std::string text) {
    g_turnDown = std::move(text);
}

int VertexSourcesTurnedDown() {
    return g_turnedDown;
}

void ReportProgramFailure(const char* what, const std::string& log) {
    std::fprintf(stderr,
                 "繪圖程式無法建立（%s），改以不用它的方式繪製。"
                 " The GL program for %s does not build and is left out: %s\n",
                 what, what, log.c_str());
}

Program MakeProgram(const char* vertexSource, const char* fragmentSource, std::string* log) {
    if (!g_turnDown.empty() && std::strstr(vertexSource, g_turnDown.c_str()) != nullptr) {
        ++g_turnedDown;
        if (log != nullptr)
            *log = "turned down for a test";
        return {};
    }
    // A program linked in an earlier process comes back without the shader compiler.
    if (Program cached = LoadCachedProgram(vertexSource, fragmentSource))
        return cached;
    bool apart = false;
    Program compiled = CompileApart(vertexSource, fragmentSource, log, &apart);
    if (apart)
        return compiled;
    return CompileAndLink(vertexSource, fragmentSource, log);
}

}  // namespace dx::gl

namespace dx {
void PrepareDriver() {
    gl::Prepare();
}
void PrepareProgram(const char* vertexSource, const char* fragmentSource) {
    gl::PrepareProgram(vertexSource, fragmentSource);
}
void WhileDriverLoads(std::function<void()> work) {
    gl::WhileDriverLoads(std::move(work));
}
void DrawAhead(std::function<void()> work) {
    gl::DrawAhead(std::move(work));
}
void FinishDrawingAhead() {
    gl::FinishDrawingAhead();
}
}  // namespace dx
