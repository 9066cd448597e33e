// GLSL compiled in a context of its own comes to the context in use as a working program,
// leaves that context current with its objects, and takes the compiler's memory with it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/dx/gl_compile_apart.h"
#include "platform/dx/gl_context_gl.h"
#include "tests/dx/first_pixel.h"

namespace {

const char* const kVertex = kWholeTargetVertexShader;
const char* const kFragment = kColourFragmentShader;

class CompileApartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Nothing kept from earlier runs: every program here is compiled.
        ASSERT_TRUE(cache.isValid());
        if (const char* was = std::getenv("TESSARY_PROGRAM_CACHE"))
            oldFolder = was;
        setenv("TESSARY_PROGRAM_CACHE", cache.path().toUtf8().constData(), 1);
        ASSERT_TRUE(dx::gl::MakeCurrent());
    }
    void TearDown() override {
        if (oldFolder)
            setenv("TESSARY_PROGRAM_CACHE", oldFolder->c_str(), 1);
        else
            unsetenv("TESSARY_PROGRAM_CACHE");
    }
    QTemporaryDir cache;
    std::optional<std::string> oldFolder;
};

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

TEST_F(CompileApartTest, TheProgramDrawsInTheContextInUseWithItsUniformsAndObjects) {
    dx::gl::Buffer before = dx::gl::MakeBuffer();
    const float kept[4] = {1, 2, 3, 4};
    glNamedBufferData(before.get(), sizeof kept, kept, GL_STATIC_DRAW);
    bool apart = false;
    std::string log;
    dx::gl::Program p = dx::gl::CompileApart(kVertex, kFragment, &log, &apart);
    ASSERT_TRUE(apart) << "this driver gives binaries";
    ASSERT_TRUE(p) << log;
    // Still the context of before: its buffer is there with what it held.
    float back[4] = {};
    glGetNamedBufferSubData(before.get(), 0, sizeof back, back);
    EXPECT_EQ(back[3], 4.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::uint32_t pixel = FirstPixelDrawn(p, [](GLuint program) {
        glUniform4f(glGetUniformLocation(program, "uColour"), 0.0f, 1.0f, 0.0f, 1.0f);
    });
    EXPECT_EQ(pixel, 0xFF00FF00u);  // green, as glReadPixels gives RGBA bytes
}

TEST_F(CompileApartTest, SourcesThatDoNotBuildGiveTheirLogAndNoProgram) {
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
    } const cases[] = {
        {"vertex shader", "#version 450 core\nvoid main(){ nonsense; }", kFragment},
        {"fragment shader", kVertex, "#version 450 core\nvoid main(){ nonsense; }"},
        // Each compiles; the link finds the fragment shader's input fed by nothing.
        {"link", kVertex,
         "#version 450 core\nin vec4 vNone;\nout vec4 c;\nvoid main(){ c = vNone; }"},
    };
    for (const Case& c : cases) {
        bool apart = false;
        std::string log;
        dx::gl::Program p = dx::gl::CompileApart(c.vertex, c.fragment, &log, &apart);
        EXPECT_TRUE(apart) << c.what << ": known not to build, not to be compiled again";
        EXPECT_FALSE(p) << c.what;
        EXPECT_FALSE(log.empty()) << c.what;
    }
}

// Compiling in the context in use would keep the driver's compiler in the process for good
// (with llvmpipe about 8 MiB of heap for its first program); compiled apart, the heap holds
// the program and little else. (Where another test of this process compiled in the context
// in use before, the compiler is there already and this shows nothing.)
TEST_F(CompileApartTest, TheCompilersMemoryGoesWithItsContext) {
    const std::size_t before = HeapInUse();
    bool apart = false;
    dx::gl::Program p = dx::gl::CompileApart(kVertex, kFragment, nullptr, &apart);
    ASSERT_TRUE(p);
    const std::size_t after = HeapInUse();
    EXPECT_LT(after, before + (3u << 20)) << "heap in use " << before << " -> " << after;
}

}  // namespace
