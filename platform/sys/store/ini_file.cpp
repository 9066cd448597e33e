// On inih, fed line by line by our own reader: a line longer than inih's buffer would
// otherwise be cut into pieces and its tail read as a line of its own (which could then
// pass for a key), so such a line is dropped whole.
#include "platform/sys/store/ini_file.h"

#include <ini.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace sys {
namespace {

// More than any launch script needs; a larger file is read only this far.
constexpr std::streamsize kMaxFileBytes = 64 << 20;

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
};

char* ReadLine(char* buffer, int size, void* stream) {
    auto* source = static_cast<LineSource*>(stream);
    if (source->pos >= source->text.size() || size < 2)
        return nullptr;
    size_t end = source->text.find('\n', source->pos);
    size_t next = end == std::string_view::npos ? source->text.size() : end + 1;
    std::string_view line = source->text.substr(source->pos, next - source->pos);
    source->pos = next;
    if (line.size() + 1 > static_cast<size_t>(size))
        line = "\n";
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
    LineSource source{text, 0};
    ini_parse_stream(ReadLine, &source, Store, &file.values_);
    return file;
}

bool IniFile::Load(const std::string& path, IniFile* file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text;
    text.resize(static_cast<size_t>(std::min<std::uintmax_t>(
        std::filesystem::file_size(path, ec), static_cast<std::uintmax_t>(kMaxFileBytes))));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return false;
    text.resize(static_cast<size_t>(in.gcount()));
    *file = Parse(text);
    return true;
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
