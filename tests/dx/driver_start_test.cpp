// The driver made on a thread of its own while the program starts: the thread that draws
// takes the context over and draws real pixels with it. Its own binary, so that the
// context does not exist yet when a case begins.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/dx/driver.h"
#include "platform/dx/gl_context_gl.h"

namespace {

// Clears a small framebuffer to a colour and reads one pixel back (R, G, B, A bytes).
std::uint32_t ClearAndRead(float r, float g, float b) {
    dx::gl::Renderbuffer colour = dx::gl::MakeRenderbuffer();
    glNamedRenderbufferStorage(colour.get(), GL_RGBA8, 4, 4);
    dx::gl::Framebuffer fbo = dx::gl::MakeFramebuffer();
    glNamedFramebufferRenderbuffer(fbo.get(), GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour.get());
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.get());
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::uint32_t pixel = 0;
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixel;
}

TEST(DriverStart, TheContextMadeAheadDrawsOnTheThreadThatUsesIt) {
    dx::PrepareDriver();
    dx::PrepareDriver();  // a second call starts nothing more
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    EXPECT_FALSE(dx::gl::Renderer().empty());
    EXPECT_EQ(ClearAndRead(1, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(ClearAndRead(0, 0, 1), 0xFFFF0000u);
}

TEST(DriverStart, PreparingOnceTheDriverIsInUseKeepsItsContext) {
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    dx::gl::Buffer buffer = dx::gl::MakeBuffer();
    dx::PrepareDriver();
    ASSERT_TRUE(dx::gl::MakeCurrent());
    EXPECT_TRUE(glIsBuffer(buffer.get()));
    EXPECT_EQ(ClearAndRead(0, 1, 0), 0xFF00FF00u);
}

}  // namespace
