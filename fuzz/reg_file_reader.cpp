#include "fuzz/reg_file_reader.h"

#include <cstdlib>

#include "platform/sys/big5.h"

namespace regfile {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// A quoted string at line[*at]; *at is left after the closing quote.
bool Unquote(const std::string& line, size_t* at, std::string* out) {
    if (*at >= line.size() || line[*at] != '"')
        return false;
    out->clear();
    for (size_t i = *at + 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            *at = i + 1;
            return true;
        }
        if (line[i] == '\\') {
            if (++i >= line.size() || (line[i] != '\\' && line[i] != '"'))
                return false;
        }
        out->push_back(line[i]);
    }
    return false;
}

// "xx,xx,...", continued on the following lines after a trailing backslash.
bool HexBytes(const std::vector<std::string>& lines, size_t* index, std::string rest,
              std::vector<unsigned char>* data) {
    for (;;) {
        bool continued = !rest.empty() && rest.back() == '\\';
        if (continued)
            rest.pop_back();
        size_t at = 0;
        while (at < rest.size()) {
            if (at + 2 > rest.size() || HexValue(rest[at]) < 0 || HexValue(rest[at + 1]) < 0)
                return false;
            data->push_back(
                static_cast<unsigned char>(HexValue(rest[at]) * 16 + HexValue(rest[at + 1])));
            at += 2;
            if (at < rest.size() && rest[at++] != ',')
                return false;
        }
        if (!continued)
            return true;
        if (++*index >= lines.size() || lines[*index].rfind("  ", 0) != 0)
            return false;
        rest = lines[*index].substr(2);
    }
}

}  // namespace

std::string DecodedName(const std::string& written) {
    std::string out;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '%' && i + 2 < written.size() && HexValue(written[i + 1]) >= 0 &&
            HexValue(written[i + 2]) >= 0) {
            out.push_back(
                static_cast<char>(HexValue(written[i + 1]) * 16 + HexValue(written[i + 2])));
            i += 2;
        } else {
            out.push_back(written[i]);
        }
    }
    return out;
}

bool ReadExport(const std::string& text, std::vector<Key>* keys, std::string* error) {
    keys->clear();
    auto fail = [&](size_t line, const std::string& what) {
        *error = "line " + std::to_string(line + 1) + ": " + what;
        return false;
    };
    if (!sys::IsValidUtf8(text))
        return fail(0, "not UTF-8");
    std::vector<std::string> lines = Lines(text);
    if (lines.empty() || lines[0] != "Windows Registry Editor Version 5.00")
        return fail(0, "no header");
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            continue;
        for (char c : line) {
            if (static_cast<unsigned char>(c) < 0x20)
                return fail(i, "a control character");
        }
        if (line.front() == '[') {
            if (line.back() != ']')
                return fail(i, "key without ]");
            Key key;
            std::string inner = line.substr(1, line.size() - 2);
            size_t start = 0;
            for (size_t end; (end = inner.find('\\', start)) != std::string::npos;
                 start = end + 1) {
                key.path.push_back(DecodedName(inner.substr(start, end - start)));
            }
            key.path.push_back(DecodedName(inner.substr(start)));
            keys->push_back(key);
            continue;
        }
        if (keys->empty())
            return fail(i, "value before any key");
        Value value;
        size_t at = 0;
        if (line[0] == '@') {
            at = 1;
        } else {
            std::string written;
            if (!Unquote(line, &at, &written))
                return fail(i, "bad value name");
            value.name = DecodedName(written);
            if (value.name.empty())
                return fail(i, "empty value name not written as @");
        }
        if (at >= line.size() || line[at++] != '=')
            return fail(i, "no =");
        std::string rest = line.substr(at);
        if (!rest.empty() && rest[0] == '"') {
            size_t q = 0;
            std::string data;
            if (!Unquote(rest, &q, &data) || q != rest.size())
                return fail(i, "bad text data");
            value.data.assign(data.begin(), data.end());
        } else if (rest.rfind("hex:", 0) == 0) {
            value.type = 3;
            if (!HexBytes(lines, &i, rest.substr(4), &value.data))
                return fail(i, "bad hex data");
        } else if (rest.rfind("hex(", 0) == 0 && rest.find("):") != std::string::npos) {
            size_t close = rest.find("):");
            char* end = nullptr;
            std::string number = rest.substr(4, close - 4);
            value.type = static_cast<std::uint32_t>(std::strtoul(number.c_str(), &end, 16));
            if (number.empty() || *end != '\0')
                return fail(i, "bad hex type");
            if (!HexBytes(lines, &i, rest.substr(close + 2), &value.data))
                return fail(i, "bad hex data");
        } else {
            return fail(i, "unknown data");
        }
        keys->back().values.push_back(value);
    }
    return true;
}

}  // namespace regfile
