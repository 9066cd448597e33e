// On inih, fed line by line by our own reader: a line longer than the buffer would
// otherwise be cut into pieces and its tail read as a line of its own (which could then
// pass for a key), so such a line is dropped whole and its number kept.
#include "platform/sys/store/ini_file.h"

#include <fcntl.h>
#include <ini.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace sys {
namespace {

// More than any launch script needs; a larger file is read only this far.
constexpr size_t kMaxFileBytes = 64 << 20;
// Room for the longest line read, its line break (\r\n) and the terminator.
constexpr int kLineBuffer = static_cast<int>(IniFile::kMaxLineBytes) + 3;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

struct LineSource {
    std::string_view text;
    size_t pos = 0;
    size_t line = 0;
    std::vector<size_t>* overlong = nullptr;
};

char* ReadLine(char* buffer, int size, void* stream) {
    auto* source = static_cast<LineSource*>(stream);
    if (source->pos >= source->text.size() || size < 2)
        return nullptr;
    size_t end = source->text.find('\n', source->pos);
    size_t next = end == std::string_view::npos ? source->text.size() : end + 1;
    std::string_view line = source->text.substr(source->pos, next - source->pos);
    source->pos = next;
    ++source->line;
    std::string_view content = line;
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
        content.remove_suffix(1);
    if (content.size() > IniFile::kMaxLineBytes || line.size() + 1 > static_cast<size_t>(size)) {
        source->overlong->push_back(source->line);
        line = "\n";
    }
    line.copy(buffer, line.size());
    buffer[line.size()] = '\0';
    return buffer;
}

using Values = std::map<std::pair<std::string, std::string>, std::string>;

int Store(void* user, const char* section, const char* name, const char* value) {
    auto* values = static_cast<Values*>(user);
    std::string_view text = value ? value : "";
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    values->emplace(std::make_pair(Lower(section), Lower(name)), std::string(text));
    return 1;  // keep going whatever the line held
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    // A profile line ends at its end: no continuation lines, no comments after a value.
    ini_allow_multiline = false;
    ini_allow_inline_comments = false;
    // The packaged library's line buffer is small; ours is on the heap and of our size
    // (the library sizes it by its initial allocation; our lines always fit, so it never
    // grows).
    ini_use_stack = false;
    ini_allow_realloc = true;
    ini_initial_alloc = kLineBuffer;
    ini_max_line = kLineBuffer;
    LineSource source{text, 0, 0, &file.overlong_};
    ini_parse_stream(ReadLine, &source, Store, &file.values_);
    return file;
}

namespace {

bool LooksLikeText(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return false;
    // A UTF-16 file without NUL bytes still starts with its byte-order mark.
    return !(text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"));
}

}  // namespace

IniRead IniFile::Read(const std::string& path, IniFile* file) {
    // Not blocking: a pipe or a device put in the script's place must not hang the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? IniRead::Missing : IniRead::Unreadable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return IniRead::NotAFile;
    }
    std::string text;
    text.resize(std::min<size_t>(static_cast<size_t>(st.st_size), kMaxFileBytes));
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return IniRead::Unreadable;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    if (!LooksLikeText(text))
        return IniRead::NotText;
    *file = Parse(text);
    return IniRead::Ok;
}

bool IniFile::Load(const std::string& path, IniFile* file) {
    return Read(path, file) == IniRead::Ok;
}

std::string IniFile::Get(std::string_view section, std::string_view key,
                         std::string_view fallback) const {
    auto it = values_.find(std::make_pair(Lower(section), Lower(key)));
    return it == values_.end() ? std::string(fallback) : it->second;
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback) {
    IniFile file;
    if (!IniFile::Load(path, &file))
        return std::string(fallback);
    return file.Get(section, key, fallback);
}

}  // namespace sys
