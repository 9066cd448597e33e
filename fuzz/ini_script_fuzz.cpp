// libFuzzer entry for the launch-script reader: any bytes are a script from a web page.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/store/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sys::IniFile script =
        sys::IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int i = 1; i <= 9; ++i) {
        script.Get("setup", "exec" + std::to_string(i));
        script.Get("setup", "runonce" + std::to_string(i));
    }
    return 0;
}
