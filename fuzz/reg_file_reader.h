#pragma once
// Reads back the registry editor's text that the store exports, strictly: every line must
// be a header, a key, a value or a continuation, the whole file UTF-8. The checks of the
// export (its tests and its fuzz target) compare what it gives with what the store holds.
#include <cstdint>
#include <string>
#include <vector>

namespace regfile {

struct Value {
    std::string name;  // "" for the default value (@)
    std::uint32_t type = 1;
    std::vector<unsigned char> data;
};

struct Key {
    std::vector<std::string> path;  // the root's name, then each key name, decoded
    std::vector<Value> values;
};

// False, with the line and what is wrong in *error, when text is not a well-formed export.
bool ReadExport(const std::string& text, std::vector<Key>* keys, std::string* error);

// A name as written in the export (%HH decoded).
std::string DecodedName(const std::string& written);

}  // namespace regfile
