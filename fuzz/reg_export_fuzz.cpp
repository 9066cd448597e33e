// libFuzzer entry for the registry export: any key name, value names, text and bytes are
// written to a store, and the export must read back, strictly, as exactly what was stored.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/reg_file_reader.h"
#include "platform/sys/store/registry.h"
#include "platform/sys/store/registry_export.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "export check failed: %s\n", what.c_str());
    std::abort();
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The key's names as the store keeps them (its path has no empty part).
std::vector<std::string> Components(const sys::RegKey& key) {
    std::vector<std::string> parts{"HKEY_CURRENT_USER"};
    if (key.path.empty())
        return parts;
    size_t start = 0;
    for (size_t end; (end = key.path.find('\\', start)) != std::string::npos; start = end + 1)
        parts.push_back(key.path.substr(start, end - start));
    parts.push_back(key.path.substr(start));
    return parts;
}

// The input cut into parts: a leading byte gives each part's length (at most limit), the
// last part takes what is left.
class Parts {
  public:
    Parts(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    std::string Next(size_t limit) {
        if (at_ >= size_)
            return "";
        size_t length = std::min<size_t>(data_[at_++] % (limit + 1), size_ - at_);
        std::string part(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return part;
    }
    std::vector<unsigned char> Rest() {
        std::vector<unsigned char> rest(data_ + std::min(at_, size_), data_ + size_);
        at_ = size_;
        return rest;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Parts in(data, size);
    std::string keyPath = in.Next(64);
    std::string textName = in.Next(64);
    std::string text = in.Next(255);
    std::string bytesName = in.Next(64);
    std::vector<unsigned char> bytes = in.Rest();

    std::string error;
    std::unique_ptr<sys::Registry> registry = sys::Registry::Open(":memory:", &error);
    if (!registry)
        Fail("open: " + error);
    // A name with a NUL is refused; the store must then hold nothing of it.
    auto expect = [](sys::RegStatus status, const std::string& name, const std::string& what) {
        bool nul = name.find('\0') != std::string::npos;
        if ((status == sys::RegStatus::Ok) == nul)
            Fail(what);
        return !nul;
    };
    sys::RegKey key;
    if (!expect(registry->CreateKey(sys::RegRoot::CurrentUser, keyPath, &key), keyPath, "key"))
        keyPath.clear(), registry->CreateKey(sys::RegRoot::CurrentUser, "", &key);
    std::vector<regfile::Value> stored;
    if (expect(registry->SetString(key, textName, text), textName, "text"))
        stored.push_back({textName, REG_SZ, std::vector<unsigned char>(text.begin(), text.end())});
    if (Lower(bytesName) != Lower(textName) &&
        expect(registry->SetBinary(key, bytesName, bytes), bytesName, "bytes")) {
        stored.push_back({bytesName, REG_BINARY, bytes});
    }

    std::string exported;
    if (!sys::ExportRegistry(*registry, &exported))
        Fail("export: " + registry->LastError());
    std::vector<regfile::Key> keys;
    if (!regfile::ReadExport(exported, &keys, &error))
        Fail(error + "\n" + exported);
    std::vector<std::string> wanted = Components(key);
    const regfile::Key* found = nullptr;
    for (const regfile::Key& k : keys) {
        if (k.path == wanted)
            found = &k;
    }
    // A root is written only when it holds values.
    if (!found && key.path.empty() && stored.empty())
        return 0;
    if (!found)
        Fail("key not found\n" + exported);
    if (found->values.size() != stored.size())
        Fail("values lost\n" + exported);
    for (size_t i = 0; i < stored.size(); ++i) {
        const regfile::Value& v = found->values[i];
        if (v.name != stored[i].name || v.data != stored[i].data ||
            (v.type == REG_BINARY) != (stored[i].type == REG_BINARY)) {
            Fail("value differs\n" + exported);
        }
    }
    return 0;
}
