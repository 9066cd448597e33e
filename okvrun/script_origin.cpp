#include "okvrun/script_origin.h"

#include <charconv>
#include <cstring>

int ScriptLevelFrom(const char* value) {
    if (value == nullptr)
        return 0;
    int level = 0;
    const char* end = value + std::strlen(value);
    auto [rest, error] = std::from_chars(value, end, level);
    if (error != std::errc() || rest != end || level < 0 || level > kMaxScriptLevels)
        return kMaxScriptLevels;
    return level;
}

std::string ChildScriptLevel(int level) {
    return std::to_string(level + 1);
}
