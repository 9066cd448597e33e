#pragma once
// The programs' texts are Big5 (code page 950); Qt and the file system speak UTF-8.
#include <string>
#include <string_view>

namespace sys {

// Converts Big5 bytes to UTF-8. A byte sequence that is not Big5 becomes U+FFFD and the
// conversion goes on with the next byte, so the rest of the text is kept.
std::string Big5ToUtf8(std::string_view big5);

// Converts UTF-8 to Big5. A character that Big5 cannot hold, or a malformed UTF-8
// sequence, becomes '?' and the conversion goes on.
std::string Utf8ToBig5(std::string_view utf8);

// True when every byte sequence of text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace sys
