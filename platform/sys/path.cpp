#include "platform/sys/path.h"

#include <algorithm>

namespace sys {

std::string MapPath(std::string_view path) {
    std::string mapped(path);
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    return mapped;
}

}  // namespace sys
