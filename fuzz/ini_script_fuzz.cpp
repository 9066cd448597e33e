// libFuzzer entry for the launch-script reader: any bytes are a script from a web page.
// Besides not crashing, what it reads must be what a line can hold: no value spans a line
// or exceeds the line limit, and the skipped lines are named in order, within the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sys/store/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sys::IniFile script = sys::IniFile::Parse(text);
    for (int i = 1; i <= 9; ++i) {
        for (const char* key : {"exec", "runonce"}) {
            std::string value = script.Get("setup", key + std::to_string(i));
            if (value.find('\n') != std::string::npos || value.size() > sys::IniFile::kMaxLineBytes)
                std::abort();
        }
    }
    const auto& overlong = script.OverlongLines();
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!std::is_sorted(overlong.begin(), overlong.end()) ||
        std::adjacent_find(overlong.begin(), overlong.end()) != overlong.end() ||
        (!overlong.empty() && (overlong.front() < 1 || overlong.back() > lines))) {
        std::abort();
    }
    return 0;
}
