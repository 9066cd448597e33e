// The headless context: it exists without a window and draws real pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/dx/gl_context_gl.h"
#include "tests/dx/first_pixel.h"

namespace {

TEST(GLContext, CoreContextWithoutWindow) {
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 45);
    EXPECT_FALSE(dx::gl::Renderer().empty());
}

TEST(GLContext, SoftwareRendererNames) {
    EXPECT_TRUE(dx::gl::IsSoftwareRendererName("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(dx::gl::IsSoftwareRendererName("softpipe"));
    EXPECT_FALSE(dx::gl::IsSoftwareRendererName("AMD Radeon RX 6600 (radeonsi, navi23)"));
}

// Draws left with the driver go over once, and a hand-over in between takes them.
TEST(GLContext, DrawsLeftWithTheDriverAreHandedOverOnce) {
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    dx::gl::HandOverEarly();  // whatever an earlier case in this process left goes
    EXPECT_FALSE(dx::gl::HandOverLeftOver()) << "none left";
    dx::gl::LeaveHandOver();
    EXPECT_TRUE(dx::gl::HandOverLeftOver());
    EXPECT_FALSE(dx::gl::HandOverLeftOver()) << "handed over already";
    dx::gl::LeaveHandOver();
    dx::gl::HandOverEarly();
    EXPECT_FALSE(dx::gl::HandOverLeftOver()) << "taken by the hand-over between";
}

TEST(GLContext, HandsOverEarlyWhereRasterisersWorkBesideTheDrawingThread) {
    struct Case {
        const char* renderer;
        const char* lpNumThreads;
        int processors;
        bool handsOver;
    };
    const char* llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const Case cases[] = {
        {llvmpipe, nullptr, 15, true},
        {llvmpipe, "", 15, true},
        {llvmpipe, "2", 15, true},
        {llvmpipe, "1", 2, true},
        {llvmpipe, "0", 15, false},  // rasterised on the drawing thread
        {llvmpipe, nullptr, 2, true},
        {llvmpipe, nullptr, 1, false},  // one processor: nothing runs beside the drawing
        {llvmpipe, "15", 1, false},
        {llvmpipe, "lots", 15, true},  // not a number: llvmpipe's own default
        {llvmpipe, "-4", 1, false},
        // Kept as an unsigned int: a negative number starts the most threads it can, one
        // of 2^32 none.
        {llvmpipe, "-1", 15, true},
        {llvmpipe, "4294967296", 15, false},
        {llvmpipe, "-4294967296", 15, false},
        {llvmpipe, "99999999999999999999", 15, true},
        {llvmpipe, "0x10", 15, true},
        {"softpipe", nullptr, 15, false},
        {"AMD Radeon RX 6600 (radeonsi, navi23)", nullptr, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dx::gl::HandsOverEarly(c.renderer, c.lpNumThreads, c.processors), c.handsOver)
            << c.renderer << " LP_NUM_THREADS=" << (c.lpNumThreads ? c.lpNumThreads : "(unset)")
            << " on " << c.processors << " processors";
    }
}

TEST(GLContext, ObjectsFreeThemselvesAndMove) {
    ASSERT_TRUE(dx::gl::MakeCurrent());
    GLuint id = 0;
    {
        dx::gl::Buffer a = dx::gl::MakeBuffer();
        id = a.get();
        ASSERT_TRUE(glIsBuffer(id));
        dx::gl::Buffer b = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), id);
    }
    EXPECT_FALSE(glIsBuffer(id));
}

TEST(GLContext, BadShaderGivesLogNotProgram) {
    ASSERT_TRUE(dx::gl::MakeCurrent());
    std::string log;
    dx::gl::Program p = dx::gl::MakeProgram("#version 450 core\nvoid main(){ nonsense; }",
                                            "#version 450 core\nvoid main(){}", &log);
    EXPECT_FALSE(p);
    EXPECT_FALSE(log.empty());
}

// Flat shading takes the first vertex's colour (Direct3D's rule) for every renderer, also
// for one that never sets the convention itself.
TEST(GLContext, FlatShadingTakesTheFirstVertexColour) {
    ASSERT_TRUE(dx::gl::MakeCurrent());
    std::string log;
    dx::gl::Program p = dx::gl::MakeProgram(R"(#version 450 core
flat out vec4 colour;
void main() {
    const vec2 corners[3] = vec2[](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    const vec4 colours[3] = vec4[](vec4(1, 0, 0, 1), vec4(0, 1, 0, 1), vec4(0, 0, 1, 1));
    colour = colours[gl_VertexID];
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
})",
                                            R"(#version 450 core
flat in vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour; })",
                                            &log);
    ASSERT_TRUE(p) << log;
    EXPECT_EQ(FirstPixelDrawn(p), 0xFF0000FFu);  // red, the first vertex's
}

}  // namespace
