#include "platform/sys/store/registry_export.h"

#include <cstdio>

namespace sys {
namespace {

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n";
constexpr size_t kLineWidth = 80;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// hex:00,00,01,00 wrapped as the editor does: a trailing backslash and two blanks.
std::string HexData(const std::string& prefix, const std::vector<BYTE>& bytes) {
    std::string out = prefix;
    size_t lineStart = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        out += hex;
        if (i + 1 < bytes.size()) {
            out += ',';
            if (out.size() - lineStart > kLineWidth - 4) {
                out += "\\\n  ";
                lineStart = out.size() - 2;
            }
        }
    }
    return out;
}

std::string ValueLine(const RegValue& value) {
    std::string name = value.name.empty() ? "@" : Quoted(value.name);
    if (value.type == REG_SZ)
        return name + "=" + Quoted(value.Text()) + "\n";
    if (value.type == REG_BINARY)
        return HexData(name + "=hex:", value.data) + "\n";
    char type[16];
    std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.type));
    return HexData(name + "=" + type, value.data) + "\n";
}

void ExportKey(Registry& registry, const RegKey& key, const std::string& fullName,
               bool skipWhenEmpty, std::string* out) {
    std::vector<RegValue> values;
    registry.EnumValues(key, &values);
    if (!(skipWhenEmpty && values.empty())) {
        *out += "\n[" + fullName + "]\n";
        for (const RegValue& value : values) *out += ValueLine(value);
    }
    std::vector<std::string> children;
    registry.EnumSubkeys(key, &children);
    for (const std::string& child : children) {
        RegKey sub;
        std::string path = key.path.empty() ? child : key.path + "\\" + child;
        if (registry.OpenKey(key.root, path, &sub) == RegStatus::Ok) {
            ExportKey(registry, sub, fullName + "\\" + child, false, out);
        }
    }
}

}  // namespace

std::string ExportRegistry(Registry& registry) {
    std::string out = kHeader;
    for (RegRoot root : kAllRegRoots) {
        RegKey key;
        if (registry.OpenKey(root, "", &key) == RegStatus::Ok) {
            ExportKey(registry, key, RegRootName(root), true, &out);
        }
    }
    return out + "\n";
}

bool ExportRegistryKey(Registry& registry, RegRoot root, const std::string& path,
                       std::string* text) {
    RegKey key;
    if (registry.OpenKey(root, path, &key) != RegStatus::Ok)
        return false;
    std::string name = RegRootName(root);
    if (!key.path.empty())
        name += "\\" + key.path;
    *text = kHeader;
    ExportKey(registry, key, name, false, text);
    *text += "\n";
    return true;
}

}  // namespace sys
