#pragma once
// Launch scripts are INI files read the way the other platform's private-profile calls
// read them: section and key names without regard to case, the first of duplicate keys
// wins, blanks around a value and one pair of enclosing quotes are dropped, a missing key
// reads as the default. Damaged files (binary junk, overlong lines) never fail the read:
// what cannot be parsed is skipped.
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace sys {

class IniFile {
  public:
    // False when the file cannot be read (missing, a folder, no permission).
    static bool Load(const std::string& path, IniFile* file);
    static IniFile Parse(std::string_view text);

    std::string Get(std::string_view section, std::string_view key,
                    std::string_view fallback = "") const;

  private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

// One value, reading the file each time; fallback when the file or the key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback = "");

}  // namespace sys
