#include "platform/sys/path.h"

#include <algorithm>
#include <filesystem>

namespace sys {

namespace fs = std::filesystem;

std::string MapPath(std::string_view path) {
    std::string mapped(path);
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    return mapped;
}

bool IsBelow(const std::string& folder, const std::string& file) {
    fs::path f(folder), p(file);
    auto fi = f.begin();
    auto pi = p.begin();
    for (; fi != f.end(); ++fi, ++pi) {
        if (fi->empty())
            continue;  // the trailing empty part of "/a/b/"
        if (pi == p.end() || *fi != *pi)
            return false;
    }
    return pi != p.end();
}

bool ResolvesInside(const std::string& folder, const std::string& path) {
    std::error_code ec;
    fs::path home = fs::canonical(folder, ec);
    if (ec)
        return false;
    fs::path real = fs::canonical(path, ec);
    return !ec && IsBelow(home.string(), real.string());
}

}  // namespace sys
