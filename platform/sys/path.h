#pragma once
// The programs name their data files with backslashes ("planet_names\\vorel.x").
#include <string>
#include <string_view>

namespace sys {

// Maps a program path to a POSIX one: every backslash becomes a slash.
std::string MapPath(std::string_view path);

}  // namespace sys
