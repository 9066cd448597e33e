#include "platform/dx/gl_program_cache.h"

#include <QFile>
#include <QSaveFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sys/private_files.h"

namespace dx::gl {
namespace {

// A file: the length of the key and the key (driver and sources, compared whole), the
// driver's binary format, the binary's length and the binary.
constexpr std::uint32_t kLargestFile = 16u << 20;

std::string Text(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s != nullptr ? s : "";
}

std::string Key(const char* vertexSource, const char* fragmentSource) {
    std::string key = "tessary gl program 1\n";
    key += Text(GL_VENDOR) + '\n' + Text(GL_RENDERER) + '\n' + Text(GL_VERSION) + '\n';
    key += vertexSource;
    key += '\0';
    key += fragmentSource;
    return key;
}

std::string FileName(const std::string& key) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return name;
}

// Reads exactly n bytes.
bool ReadAll(QFile& file, void* to, std::size_t n) {
    return file.read(static_cast<char*>(to), static_cast<qint64>(n)) == static_cast<qint64>(n);
}

bool WriteAll(QSaveFile& file, const void* from, std::size_t n) {
    return file.write(static_cast<const char*>(from), static_cast<qint64>(n)) ==
           static_cast<qint64>(n);
}

// The binaries are handed to the driver, whose own checks are no defence against a file
// made to mislead it: only a folder that the user alone can write is read or written (a
// shared one could hold anyone's file under a program's name, or a link that a write
// follows), and only a regular file of the user's that no one else may write is read.
bool OpenCached(QFile& file, const std::string& path) {
    const int fd = sys::OpenPrivateFile(path);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        sys::CloseFile(fd);
        return false;
    }
    return true;
}

}  // namespace

std::string ProgramCacheFolder() {
    if (const char* set = std::getenv("TESSARY_PROGRAM_CACHE"))
        return set;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/tessary/gl-programs";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/tessary/gl-programs";
    return "";
}

Program LoadCachedProgram(const char* vertexSource, const char* fragmentSource) {
    const std::string folder = ProgramCacheFolder();
    if (folder.empty() || !sys::IsPrivateFolder(folder))
        return {};
    const std::string key = Key(vertexSource, fragmentSource);
    QFile file;
    if (!OpenCached(file, folder + '/' + FileName(key)))
        return {};
    std::uint32_t keyLength = 0, format = 0, length = 0;
    std::string stored;
    std::vector<char> binary;
    bool read = ReadAll(file, &keyLength, sizeof keyLength) && keyLength == key.size();
    if (read) {
        stored.resize(keyLength);
        read = ReadAll(file, stored.data(), keyLength) && stored == key &&
               ReadAll(file, &format, sizeof format) && ReadAll(file, &length, sizeof length) &&
               length > 0 && length <= kLargestFile;
    }
    if (read) {
        binary.resize(length);
        read = ReadAll(file, binary.data(), length) && file.atEnd();
    }
    if (!read)
        return {};
    Program program(glCreateProgram());
    glProgramBinary(program.get(), format, binary.data(), static_cast<GLsizei>(length));
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    // A format the driver does not know is an error of the call: it is not the caller's.
    while (glGetError() != GL_NO_ERROR) {
    }
    return {};
}

void StoreCachedProgram(const Program& program, const char* vertexSource,
                        const char* fragmentSource) {
    const std::string folder = ProgramCacheFolder();
    if (folder.empty() || !program)
        return;
    GLint length = 0;
    glGetProgramiv(program.get(), GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > kLargestFile)
        return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei got = 0;
    glGetProgramBinary(program.get(), length, &got, &format, binary.data());
    if (got <= 0 || !sys::MakePrivateFolder(folder))
        return;
    const std::string key = Key(vertexSource, fragmentSource);
    // Written aside and renamed into place: another process reading it meanwhile finds
    // the old file or the whole new one.
    QSaveFile file(QString::fromStdString(folder + '/' + FileName(key)));
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return;
    }
    const auto keyLength = static_cast<std::uint32_t>(key.size());
    const auto binaryLength = static_cast<std::uint32_t>(got);
    const auto formatValue = static_cast<std::uint32_t>(format);
    if (WriteAll(file, &keyLength, sizeof keyLength) && WriteAll(file, key.data(), key.size()) &&
        WriteAll(file, &formatValue, sizeof formatValue) &&
        WriteAll(file, &binaryLength, sizeof binaryLength) &&
        WriteAll(file, binary.data(), binaryLength))
        file.commit();
    else
        file.cancelWriting();
}

}  // namespace dx::gl
