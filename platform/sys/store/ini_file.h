#pragma once
// Launch scripts are INI files read the way the other platform's private-profile calls
// read them: section and key names without regard to case, the first of duplicate keys
// wins, blanks around a value and one pair of enclosing quotes are dropped, a missing key
// reads as the default. Damaged text (binary junk, overlong lines) never fails the parse:
// what cannot be parsed is skipped, and an overlong line is listed so that it can be told.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sys {

enum class IniRead {
    Ok,
    Missing,     // no such file
    NotAFile,    // a folder, a device, a pipe ...
    Unreadable,  // no permission, or a read error
    NotText,     // NUL bytes, or a UTF-16 or UTF-32 file
};

class IniFile {
  public:
    // Lines up to this many bytes (line break not counted) are read; a longer one is
    // skipped whole, so that its tail can never pass for a line of its own.
    static constexpr size_t kMaxLineBytes = 4096;

    // Reads without ever blocking on what is not a regular file.
    static IniRead Read(const std::string& path, IniFile* file);
    // True when Read gave Ok.
    static bool Load(const std::string& path, IniFile* file);
    static IniFile Parse(std::string_view text);

    std::string Get(std::string_view section, std::string_view key,
                    std::string_view fallback = "") const;

    // 1-based numbers of the lines longer than kMaxLineBytes, which were skipped.
    const std::vector<size_t>& OverlongLines() const { return overlong_; }

  private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
    std::vector<size_t> overlong_;
};

// One value, reading the file each time; fallback when the file or the key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback = "");

}  // namespace sys
