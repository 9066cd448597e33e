// The headless context: it exists without a window and draws real pixels.
#include <gtest/gtest.h>

#include "platform/dx/gl_context_gl.h"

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

}  // namespace
