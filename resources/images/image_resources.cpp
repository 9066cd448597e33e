#include "resources/images/image_resources.h"

#include <QtCore/qglobal.h>

#include <cctype>
#include <mutex>

// The compiled resources live in a static library: nothing would pull them into a program
// unless something calls their initializer (which must not be called from a namespace).
static void InitImages() {
    Q_INIT_RESOURCE(images);
}

namespace {

bool SameNameIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

struct ImageResource {
    const char* name;
    const char* path;
};

const ImageResource kImages[] = {
    {"xearth", ":/images/xearth.jpg"},     {"xmoon", ":/images/xmoon.jpg"},
    {"xmercury", ":/images/xmercury.png"}, {"xvenus", ":/images/xvenus.png"},
    {"xmars", ":/images/xmars.png"},       {"xjupiter", ":/images/xjupiter.png"},
    {"xsaturn", ":/images/xsaturn.png"},   {"xuranus", ":/images/xuranus.png"},
    {"xneptune", ":/images/xneptune.png"}, {"xpluto", ":/images/xpluto.png"},
    {"sferion", ":/images/sferion.png"},   {"solvane", ":/images/solvane.png"},
};

}  // namespace

namespace resources {

const char* FindImageResource(const char* name) {
    static std::once_flag registered;
    std::call_once(registered, InitImages);
    if (name == nullptr)
        return nullptr;
    for (const ImageResource& image : kImages) {
        if (SameNameIgnoringCase(image.name, name))
            return image.path;
    }
    return nullptr;
}

}  // namespace resources
