// tessary-registry [KEY]: prints the registry store, or one key with its subkeys, in the
// text format of a registry editor's export.
#include <iostream>
#include <string>

#include "platform/sys/store/registry.h"
#include "platform/sys/store/registry_export.h"

int main(int argc, char** argv) {
    if (argc > 2 ||
        (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "用法：tessary-registry [HKEY_CLASSES_ROOT\\機碼]\n"
                     "列出登錄資料庫 "
                  << sys::Registry::DefaultFile() << " 的內容。\n";
        return argc > 2 ? 2 : 0;
    }
    std::string error;
    // Read-only use: no desktop projection is needed.
    std::unique_ptr<sys::Registry> registry =
        sys::Registry::Open(sys::Registry::DefaultFile(), &error);
    if (!registry) {
        std::cerr << "tessary-registry: " << error << "\n";
        return 1;
    }
    std::string text;
    if (argc == 1) {
        if (!sys::ExportRegistry(*registry, &text)) {
            std::cerr << "tessary-registry: " << registry->LastError() << "\n";
            return 1;
        }
        std::cout << text;
        return 0;
    }
    std::string name = argv[1];
    size_t cut = name.find('\\');
    sys::RegRoot root;
    if (!sys::ParseRegRoot(name.substr(0, cut), &root)) {
        std::cerr << "tessary-registry: 不認得的根機碼「" << name.substr(0, cut) << "」\n";
        return 2;
    }
    sys::RegStatus status = sys::ExportRegistryKey(
        *registry, root, cut == std::string::npos ? "" : name.substr(cut + 1), &text);
    if (status == sys::RegStatus::NotFound) {
        std::cerr << "tessary-registry: 找不到機碼「" << name << "」\n";
        return 1;
    }
    if (status != sys::RegStatus::Ok) {
        std::cerr << "tessary-registry: " << registry->LastError() << "\n";
        return 1;
    }
    std::cout << text;
    return 0;
}
