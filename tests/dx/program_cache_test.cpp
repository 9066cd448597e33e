// Programs kept as the driver's binaries between processes: one comes back working, with
// its uniforms where they were, and a file that is not the whole binary of the same
// sources on the same driver is never taken for it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>

#include "platform/dx/gl_context_gl.h"
#include "platform/dx/gl_program_cache.h"
#include "tests/dx/first_pixel.h"

namespace {

const char* const kVertex = kWholeTargetVertexShader;
const char* const kFragment = kColourFragmentShader;
// The same length, so only the sources themselves tell the two apart.
const char* kOtherFragment = R"(#version 450 core
uniform float uUnuseD;
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; })";

class ProgramCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const char* was = std::getenv("TESSARY_PROGRAM_CACHE");
        hadFolder = was != nullptr;
        if (hadFolder)
            oldFolder = was;
        setenv("TESSARY_PROGRAM_CACHE", dir.path().toUtf8().constData(), 1);
        ASSERT_TRUE(dx::gl::MakeCurrent());
    }
    void TearDown() override {
        if (hadFolder)
            setenv("TESSARY_PROGRAM_CACHE", oldFolder.c_str(), 1);
        else
            unsetenv("TESSARY_PROGRAM_CACHE");
    }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }
    QString OnlyFile() const {
        const QStringList files = Files();
        EXPECT_EQ(files.size(), 1) << files.join(' ').toStdString();
        return files.isEmpty() ? QString() : dir.filePath(files.first());
    }

    QTemporaryDir dir;
    bool hadFolder = false;
    std::string oldFolder;
};

// The pixel a program draws with uColour set to red.
std::uint32_t Draws(const dx::gl::Program& p) {
    return FirstPixelDrawn(p, [](GLuint program) {
        glUniform4f(glGetUniformLocation(program, "uColour"), 1.0f, 0.0f, 0.0f, 1.0f);
    });
}

constexpr std::uint32_t kRed = 0xFF0000FFu;  // as glReadPixels gives RGBA bytes

TEST_F(ProgramCacheTest, ALinkedProgramComesBackFromItsBinary) {
    EXPECT_FALSE(dx::gl::LoadCachedProgram(kVertex, kFragment)) << "nothing kept yet";
    dx::gl::Program compiled = dx::gl::MakeProgram(kVertex, kFragment, nullptr);
    ASSERT_TRUE(compiled);
    EXPECT_EQ(Draws(compiled), kRed);
    ASSERT_FALSE(OnlyFile().isEmpty());
    dx::gl::Program cached = dx::gl::LoadCachedProgram(kVertex, kFragment);
    ASSERT_TRUE(cached);
    EXPECT_EQ(glGetUniformLocation(cached.get(), "uColour"),
              glGetUniformLocation(compiled.get(), "uColour"));
    EXPECT_EQ(Draws(cached), kRed);
    EXPECT_FALSE(dx::gl::LoadCachedProgram(kVertex, kOtherFragment)) << "other sources";
    dx::gl::Program again = dx::gl::MakeProgram(kVertex, kFragment, nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(Draws(again), kRed);
    EXPECT_EQ(Files().size(), 1) << "the same program is one file";
}

// A file that is not the whole binary of these sources is left, the program compiled and
// its binary written again.
TEST_F(ProgramCacheTest, AFileNotOfTheseSourcesOrNotWholeIsNotTaken) {
    struct Case {
        const char* file;
        std::function<QByteArray(const QByteArray& stored, const QByteArray& other)> make;
    } cases[] = {
        {"empty", [](const QByteArray&, const QByteArray&) { return QByteArray(); }},
        {"cut short", [](const QByteArray& s, const QByteArray&) { return s.left(s.size() - 7); }},
        {"the binary's last byte changed",
         [](const QByteArray& s, const QByteArray&) {
             QByteArray b = s;
             b[b.size() - 1] = static_cast<char>(b[b.size() - 1] ^ 0x5A);
             return b;
         }},
        {"another program's, under this one's name",
         [](const QByteArray&, const QByteArray& other) { return other; }},
        {"garbage", [](const QByteArray&, const QByteArray&) { return QByteArray(4096, 'x'); }},
    };
    auto contents = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_TRUE(dx::gl::MakeProgram(kVertex, kOtherFragment, nullptr));
    const QString otherPath = OnlyFile();
    const QByteArray other = contents(otherPath);
    ASSERT_FALSE(other.isEmpty());
    ASSERT_TRUE(QFile::remove(otherPath));
    ASSERT_TRUE(dx::gl::MakeProgram(kVertex, kFragment, nullptr));
    const QString path = OnlyFile();
    const QByteArray stored = contents(path);
    ASSERT_FALSE(stored.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.make(stored, other));
        f.close();
        EXPECT_FALSE(dx::gl::LoadCachedProgram(kVertex, kFragment));
        dx::gl::Program p = dx::gl::MakeProgram(kVertex, kFragment, nullptr);
        ASSERT_TRUE(p);
        EXPECT_EQ(Draws(p), kRed);
        EXPECT_TRUE(dx::gl::LoadCachedProgram(kVertex, kFragment)) << "written again";
        EXPECT_EQ(Files().size(), 1) << "nothing left aside";
    }
}

TEST_F(ProgramCacheTest, AnEmptyFolderSettingKeepsNothing) {
    setenv("TESSARY_PROGRAM_CACHE", "", 1);
    dx::gl::Program p = dx::gl::MakeProgram(kVertex, kFragment, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(Draws(p), kRed);
    EXPECT_FALSE(dx::gl::LoadCachedProgram(kVertex, kFragment));
    EXPECT_TRUE(Files().isEmpty());
}

// A folder that does not exist yet is made, with the folders above it.
TEST_F(ProgramCacheTest, TheFolderIsMadeWhenFirstNeeded) {
    const QString deep = dir.filePath("a/b/gl-programs");
    setenv("TESSARY_PROGRAM_CACHE", deep.toUtf8().constData(), 1);
    ASSERT_TRUE(dx::gl::MakeProgram(kVertex, kFragment, nullptr));
    EXPECT_EQ(QDir(deep).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(dx::gl::LoadCachedProgram(kVertex, kFragment));
}

// The folder and its files are the user's alone, whatever the umask: others can neither
// read the binaries nor put their own in their place.
TEST_F(ProgramCacheTest, TheFolderAndItsFilesAreTheUsersAlone) {
    const QString deep = dir.filePath("made/gl-programs");
    setenv("TESSARY_PROGRAM_CACHE", deep.toUtf8().constData(), 1);
    const mode_t was = umask(0);
    dx::gl::Program p = dx::gl::MakeProgram(kVertex, kFragment, nullptr);
    umask(was);
    ASSERT_TRUE(p);
    auto mode = [](const QString& path) {
        struct stat s {};
        EXPECT_EQ(stat(path.toUtf8().constData(), &s), 0) << path.toStdString();
        return s.st_mode & 0777;
    };
    EXPECT_EQ(mode(dir.filePath("made")), 0700u);
    EXPECT_EQ(mode(deep), 0700u);
    const QStringList files = QDir(deep).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(mode(QDir(deep).filePath(files.first())), 0600u);
    EXPECT_TRUE(dx::gl::LoadCachedProgram(kVertex, kFragment));
}

// A folder that others may write could hold anyone's file under a program's name, or a
// link that a write would follow: it is neither read nor written. A file that others may
// write is not read either.
TEST_F(ProgramCacheTest, WhatOthersMayWriteIsNotTaken) {
    ASSERT_TRUE(dx::gl::MakeProgram(kVertex, kFragment, nullptr));
    const QString path = OnlyFile();
    ASSERT_TRUE(dx::gl::LoadCachedProgram(kVertex, kFragment));
    const QString folder = dir.path();
    for (mode_t shared : {0777, 0770, 01777}) {
        SCOPED_TRACE(shared);
        ASSERT_EQ(chmod(folder.toUtf8().constData(), shared), 0);
        EXPECT_FALSE(dx::gl::LoadCachedProgram(kVertex, kFragment)) << "a file in it is not read";
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(dx::gl::MakeProgram(kVertex, kOtherFragment, nullptr));
        EXPECT_TRUE(Files().isEmpty()) << "nothing is written there";
        ASSERT_EQ(chmod(folder.toUtf8().constData(), 0700), 0);
        ASSERT_TRUE(dx::gl::MakeProgram(kVertex, kFragment, nullptr));
        ASSERT_EQ(Files().size(), 1);
    }
    ASSERT_EQ(chmod(path.toUtf8().constData(), 0622), 0);
    EXPECT_FALSE(dx::gl::LoadCachedProgram(kVertex, kFragment)) << "a file others may write";
}

// A pipe under a program's name is not a binary: it is passed over at once, not waited on
// for a writer.
TEST_F(ProgramCacheTest, APipeUnderAProgramsNameIsPassedOver) {
    ASSERT_TRUE(dx::gl::MakeProgram(kVertex, kFragment, nullptr));
    const QString path = OnlyFile();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(mkfifo(path.toUtf8().constData(), 0600), 0);
    // Should the read wait for a writer, a writer comes after a while and lets it go.
    std::promise<void> read;
    std::future<bool> released = std::async(std::launch::async, [&path, done = read.get_future()] {
        if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
            return false;
        const int writer = open(path.toUtf8().constData(), O_WRONLY);
        if (writer >= 0)
            close(writer);
        return true;
    });
    EXPECT_FALSE(dx::gl::LoadCachedProgram(kVertex, kFragment));
    read.set_value();
    EXPECT_FALSE(released.get()) << "the read waited for a writer";
}

}  // namespace
