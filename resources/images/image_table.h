#pragma once
// The table of the compiled images, written by the build from the list of files.
#include <cstddef>

namespace resources {

struct ImageEntry {
    const char* name;    // the file's name without its suffix
    const char* format;  // its suffix: "jpg", "png", "bmp"
    const unsigned char* begin;
    const unsigned char* end;
};

extern const ImageEntry kImageTable[];
extern const std::size_t kImageCount;

}  // namespace resources
