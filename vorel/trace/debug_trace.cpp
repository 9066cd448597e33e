#include "vorel/trace/debug_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void WriteLine(std::FILE* out, const std::string& line) {
    if (out == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

}  // namespace

void DebugTrace(HWND /*window*/, const char* format, ...) {
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(length));
    }
    va_end(args);
    if (line.empty() || line.back() != '\n')
        line += '\n';

    WriteLine(stderr, line);
    if (const char* path = std::getenv("TESSARY_TRACE_LOG"); path != nullptr && *path != '\0') {
        if (std::FILE* log = std::fopen(path, "a")) {
            WriteLine(log, line);
            std::fclose(log);
        }
    }
}
