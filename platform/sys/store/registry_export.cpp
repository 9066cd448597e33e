#include "platform/sys/store/registry_export.h"

#include <cstdio>

namespace sys {
namespace {

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n";
constexpr size_t kLineWidth = 80;
constexpr DWORD kHexText = 1;  // the type number of text, for its hex form

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of the printable UTF-8 character at text[at], 0 when the byte there cannot stand
// as text (a control character, or not part of a well-formed sequence).
size_t PrintableLength(const std::string& text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x20 || lead == 0x7f)
        return 0;
    if (lead < 0x80)
        return 1;
    size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                    : lead >= 0xe0 && lead <= 0xef ? 3
                    : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
    }
    unsigned char second = byte(at + 1);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f)) {
        return 0;
    }
    // C1 control characters (U+0080..U+009F) break lines in some readers.
    if (lead == 0xc2 && second < 0xa0)
        return 0;
    return length;
}

bool Printable(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        size_t length = PrintableLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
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

std::string TypedHex(const std::string& name, DWORD type, const std::vector<BYTE>& data) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "=hex(%x):", static_cast<unsigned>(type));
    return HexData(name + prefix, data);
}

std::string ValueLine(const RegValue& value) {
    std::string name = value.name.empty() ? "@" : Quoted(ExportedName(value.name));
    if (value.type == REG_SZ && Printable(value.Text()))
        return name + "=" + Quoted(value.Text()) + "\n";
    if (value.type == REG_SZ)
        return TypedHex(name, kHexText, value.data) + "\n";
    if (value.type == REG_BINARY)
        return HexData(name + "=hex:", value.data) + "\n";
    return TypedHex(name, value.type, value.data) + "\n";
}

bool ExportKey(Registry& registry, const RegKey& key, const std::string& fullName,
               bool skipWhenEmpty, std::string* out) {
    std::vector<RegValue> values;
    if (registry.EnumValues(key, &values) != RegStatus::Ok)
        return false;
    if (!(skipWhenEmpty && values.empty())) {
        *out += "\n[" + fullName + "]\n";
        for (const RegValue& value : values) *out += ValueLine(value);
    }
    std::vector<std::string> children;
    if (registry.EnumSubkeys(key, &children) != RegStatus::Ok)
        return false;
    for (const std::string& child : children) {
        RegKey sub;
        std::string path = key.path.empty() ? child : key.path + "\\" + child;
        if (registry.OpenKey(key.root, path, &sub) != RegStatus::Ok ||
            !ExportKey(registry, sub, fullName + "\\" + ExportedName(child), false, out)) {
            return false;
        }
    }
    return true;
}

std::string ExportedPath(const std::string& path) {
    std::string out;
    size_t start = 0;
    for (size_t end; (end = path.find('\\', start)) != std::string::npos; start = end + 1)
        out += ExportedName(path.substr(start, end - start)) + "\\";
    return out + ExportedName(path.substr(start));
}

}  // namespace

std::string ExportedName(const std::string& name) {
    std::string out;
    for (size_t at = 0; at < name.size();) {
        size_t length = PrintableLength(name, at);
        bool escapedPercent = name[at] == '%' && at + 2 < name.size() && IsHexDigit(name[at + 1]) &&
                              IsHexDigit(name[at + 2]);
        if (length == 0 || escapedPercent) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(name[at]));
            out += hex;
            ++at;
            continue;
        }
        out.append(name, at, length);
        at += length;
    }
    return out;
}

bool ExportRegistry(Registry& registry, std::string* text) {
    std::string out = kHeader;
    for (RegRoot root : kAllRegRoots) {
        RegKey key;
        if (registry.OpenKey(root, "", &key) != RegStatus::Ok ||
            !ExportKey(registry, key, RegRootName(root), true, &out)) {
            return false;
        }
    }
    *text = out + "\n";
    return true;
}

RegStatus ExportRegistryKey(Registry& registry, RegRoot root, const std::string& path,
                            std::string* text) {
    RegKey key;
    RegStatus opened = registry.OpenKey(root, path, &key);
    if (opened != RegStatus::Ok)
        return opened;
    std::string name = RegRootName(root);
    if (!key.path.empty()) {
        name += '\\';  // in steps: GCC 12 -O3 warns -Wrestrict on "literal" + temporary
        name += ExportedPath(key.path);
    }
    std::string out = kHeader;
    if (!ExportKey(registry, key, name, false, &out))
        return RegStatus::Refused;
    *text = out + "\n";
    return RegStatus::Ok;
}

}  // namespace sys
