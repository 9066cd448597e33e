#pragma once
// The registry as text in the format of a registry editor's export (version 5.00), so a
// user or a test can read what was written.
#include <string>

#include "platform/sys/store/registry.h"

namespace sys {

// The whole store: every key below the five roots, and a root itself when it holds values.
std::string ExportRegistry(Registry& registry);

// One key with its subkeys; false when the key does not exist.
bool ExportRegistryKey(Registry& registry, RegRoot root, const std::string& path,
                       std::string* text);

}  // namespace sys
