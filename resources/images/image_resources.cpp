#include "resources/images/image_resources.h"

#include <cctype>

#include "resources/images/image_table.h"

namespace {

bool SameNameIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

}  // namespace

namespace resources {

const unsigned char* FindImageResource(const char* name, std::size_t* size, const char** format) {
    if (name == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < kImageCount; ++i) {
        const ImageEntry& image = kImageTable[i];
        if (!SameNameIgnoringCase(image.name, name))
            continue;
        if (size != nullptr)
            *size = static_cast<std::size_t>(image.end - image.begin);
        if (format != nullptr)
            *format = image.format;
        return image.begin;
    }
    return nullptr;
}

}  // namespace resources
