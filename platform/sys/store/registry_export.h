#pragma once
// The registry as text in the format of a registry editor's export (version 5.00), so a
// user or a test can read what was written. The file is valid UTF-8 with one entry a line
// whatever the store holds: a text value that is not printable UTF-8 is written in its hex
// form (hex(1): with its bytes as stored), and in key and value names a byte that cannot
// stand as text is written %HH, a '%' that is followed by two hex digits as %25.
#include <string>

#include "platform/sys/store/registry.h"

namespace sys {

// The whole store: every key below the five roots, and a root itself when it holds values.
// False when the store failed while being read (its reason is in registry.LastError()).
bool ExportRegistry(Registry& registry, std::string* text);

// One key with its subkeys: NotFound when the key does not exist, Refused when the store
// failed.
RegStatus ExportRegistryKey(Registry& registry, RegRoot root, const std::string& path,
                            std::string* text);

// A key or value name as the export writes it (before the quoting of value names).
std::string ExportedName(const std::string& name);

}  // namespace sys
