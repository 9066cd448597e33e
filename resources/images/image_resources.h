// The programs' image resources: the earth and planet maps and the two icons, compiled into
// the programs as the files' bytes; the platform layer decodes them.
#pragma once

#include <cstddef>

namespace resources {

// The bytes of the image file called name, compared without regard to case ("xearth",
// "XMOON", "SFERION"), there for as long as the program runs; their count goes to *size and
// the file's format ("jpg", "png", "bmp") to *format where those are given. nullptr when the
// programs have no such image.
const unsigned char* FindImageResource(const char* name, std::size_t* size = nullptr,
                                       const char** format = nullptr);

}  // namespace resources
