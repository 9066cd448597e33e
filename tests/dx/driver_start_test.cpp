// The driver made on a thread of its own while the program starts: the thread that draws
// takes the context over and draws real pixels with it. Cases about the start run in a
// process of their own, so that the context does not exist yet when they begin.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/dx/driver.h"
#include "platform/dx/gl_context_gl.h"

namespace {

// Runs body in a process of its own: this binary started again for the calling case
// alone, whose driver has not started yet whatever the cases before it in this process
// did with theirs (the driver starts once a process). Its failures fail the case.
void InAProcessOfItsOwn(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(120);  // a wait that never ends ends the child all the same
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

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

const char* kVertex = R"(#version 450 core
out vec2 uv;
void main() { uv = vec2(0.5); gl_Position = vec4(0.0, 0.0, 0.0, 1.0); })";
const char* kFragment = R"(#version 450 core
in vec2 uv;
out vec4 colour;
void main() { colour = vec4(uv, 0.0, 1.0); })";

void ContextMadeAheadDrawsOnTheThreadThatUsesIt() {
    dx::PrepareProgram(kVertex, kFragment);
    dx::PrepareProgram("#version 450 core\nvoid main() { nonsense; }", kFragment);  // left out
    dx::PrepareDriver();
    dx::PrepareDriver();                     // a second call starts nothing more
    dx::PrepareProgram(kVertex, kFragment);  // too late: nothing happens
    // Ours and the immediate-mode pass's are drawn ahead when the context is not asked for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dx::gl::ProgramsDrawnAhead() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(dx::gl::ProgramsDrawnAhead(), 2);
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    EXPECT_EQ(dx::gl::ProgramsDrawnAhead(), 2);
    EXPECT_FALSE(dx::gl::Renderer().empty());
    // The programs drawn ahead leave the context as a new one is.
    GLint program = -1, framebuffer = -1, arrays = -1, viewport[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &arrays);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(arrays, 0);
    EXPECT_EQ(viewport[2], 0);
    EXPECT_EQ(viewport[3], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(ClearAndRead(1, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(ClearAndRead(0, 0, 1), 0xFFFF0000u);
}

TEST(DriverStart, TheContextMadeAheadDrawsOnTheThreadThatUsesIt) {
    InAProcessOfItsOwn(ContextMadeAheadDrawsOnTheThreadThatUsesIt);
}

// Work given while the driver loads is done by the thread that first needs the driver,
// before that returns; work given once the driver is in use is not done at all.
void WorkGivenWhileTheDriverLoadsIsDoneBeforeItIsUsed() {
    const std::thread::id self = std::this_thread::get_id();
    int done = 0;
    dx::WhileDriverLoads([&] { ++done; });  // no driver loading yet: left
    dx::PrepareDriver();
    dx::WhileDriverLoads([&] {
        EXPECT_EQ(std::this_thread::get_id(), self);
        done += 10;
    });
    dx::WhileDriverLoads([&] { done += 100; });
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    EXPECT_EQ(done, 110);
    dx::WhileDriverLoads([&] { done += 1000; });
    ASSERT_TRUE(dx::gl::MakeCurrent());
    EXPECT_EQ(done, 110);
}

TEST(DriverStart, WorkGivenWhileTheDriverLoadsIsDoneBeforeItIsUsed) {
    InAProcessOfItsOwn(WorkGivenWhileTheDriverLoadsIsDoneBeforeItIsUsed);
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

// The driver lent to work that draws ahead: the work draws on a thread of its own with the
// context current there, and the lender's next use of the driver finds what it drew.
TEST(DriverStart, WorkDrawingAheadDrawsOnItsOwnThreadBeforeTheLenderGoesOn) {
    ASSERT_TRUE(dx::gl::MakeCurrent()) << dx::gl::Error();
    dx::gl::Renderbuffer colour = dx::gl::MakeRenderbuffer();
    glNamedRenderbufferStorage(colour.get(), GL_RGBA8, 4, 4);
    dx::gl::Framebuffer fbo = dx::gl::MakeFramebuffer();
    glNamedFramebufferRenderbuffer(fbo.get(), GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour.get());
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id drewOn;
    bool nestedDone = false;
    GLuint made = 0;
    dx::DrawAhead([&] {
        drewOn = std::this_thread::get_id();
        // Its own uses of the driver, and work it draws ahead in turn, go on at once.
        ASSERT_TRUE(dx::gl::MakeCurrent());
        dx::DrawAhead([&] { nestedDone = std::this_thread::get_id() == drewOn; });
        dx::FinishDrawingAhead();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the lender must wait
        const GLfloat blue[4] = {0, 0, 1, 1};
        glClearNamedFramebufferfv(fbo.get(), GL_COLOR, 0, blue);
        glCreateBuffers(1, &made);
    });
    dx::FinishDrawingAhead();
    EXPECT_NE(drewOn, self);
    EXPECT_NE(drewOn, std::thread::id());
    EXPECT_TRUE(nestedDone);
    dx::FinishDrawingAhead();  // nothing under way: returns at once
    ASSERT_TRUE(dx::gl::MakeCurrent());
    EXPECT_TRUE(glIsBuffer(made));
    std::uint32_t pixel = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo.get());
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_EQ(pixel, 0xFFFF0000u);
    glDeleteBuffers(1, &made);

    // Without FinishDrawingAhead, the next use of the driver is what waits.
    bool cleared = false;
    dx::DrawAhead([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const GLfloat red[4] = {1, 0, 0, 1};
        glClearNamedFramebufferfv(fbo.get(), GL_COLOR, 0, red);
        cleared = true;
    });
    ASSERT_TRUE(dx::gl::MakeCurrent());
    EXPECT_TRUE(cleared);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo.get());
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_EQ(pixel, 0xFF0000FFu);
}

// A program that ends while the driver is still being made ahead (its window could not be
// made, say) ends as any other does: the thread compiling the programs drawn ahead runs in
// the driver's libraries, which must not be torn down under it.
TEST(DriverStartDeathTest, AProgramEndingWhileTheDriverIsMadeAheadEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing kept from earlier runs: every program drawn ahead is compiled.
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    std::optional<std::string> was;
    if (const char* set = std::getenv("TESSARY_PROGRAM_CACHE"))
        was = set;
    setenv("TESSARY_PROGRAM_CACHE", cache.path().toUtf8().constData(), 1);
    EXPECT_EXIT(
        {
            alarm(120);  // an end that never comes ends the child all the same
            for (int i = 0; i < 30; ++i) {
                const std::string vertex =
                    "#version 450 core\nout vec2 uv;\nvoid main() { uv = vec2(" +
                    std::to_string(i) + ".0); gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }";
                dx::PrepareProgram(vertex.c_str(), kFragment);
            }
            dx::PrepareDriver();
            // The first program is drawn: the driver is loaded and goes on compiling.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (dx::gl::ProgramsDrawnAhead() < 1 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            std::exit(dx::gl::ProgramsDrawnAhead() < 1 ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    if (was)
        setenv("TESSARY_PROGRAM_CACHE", was->c_str(), 1);
    else
        unsetenv("TESSARY_PROGRAM_CACHE");
}
