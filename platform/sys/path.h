#pragma once
// The programs name their data files with backslashes ("planet_names\\vorel.x"); and what
// a launch script names must stay inside the course folder.
#include <string>
#include <string_view>

namespace sys {

// Maps a program path to a POSIX one: every backslash becomes a slash.
std::string MapPath(std::string_view path);

// True when the absolute, normalised path file lies below folder (not folder itself).
bool IsBelow(const std::string& folder, const std::string& file);

// True when path (relative to the current folder) names an existing file below folder,
// both taken with every link followed, so that neither ".." nor a link can reach out.
bool ResolvesInside(const std::string& folder, const std::string& path);

}  // namespace sys
