// registry_write KEY NAME TEXT: writes one text value through the store, standing in for
// another program (a browser) that owns keys okvrun only reads.
#include <cstdio>
#include <string>

#include "platform/sys/store/registry.h"

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    std::string name = argv[1];
    size_t cut = name.find('\\');
    sys::RegRoot root;
    if (cut == std::string::npos || !sys::ParseRegRoot(name.substr(0, cut), &root))
        return 2;
    auto registry = sys::Registry::Open(sys::Registry::DefaultFile());
    sys::RegKey key;
    if (!registry || registry->CreateKey(root, name.substr(cut + 1), &key) != sys::RegStatus::Ok ||
        registry->SetString(key, argv[2], argv[3]) != sys::RegStatus::Ok) {
        std::fprintf(stderr, "registry_write failed\n");
        return 1;
    }
    return 0;
}
