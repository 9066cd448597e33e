#include "platform/sys/big5.h"

#include <iconv.h>

#include <cerrno>

namespace sys {
namespace {

// One conversion with iconv; a sequence iconv refuses is replaced by `replacement` and
// skipped by `skip(rest)` bytes, so one bad byte never ends the text.
template <typename Skip>
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, Skip skip) {
    std::string out;
    if (in.empty())
        return out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter on this system: keep what is ASCII in both, mark the rest.
        for (char c : in)
            out += static_cast<unsigned char>(c) < 0x80 ? std::string_view(&c, 1) : replacement;
        return out;
    }
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ (invalid or unmappable) or EINVAL (cut short at the end).
        out.append(replacement);
        size_t n = skip(std::string_view(src, srcLeft));
        src += n;
        srcLeft -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    iconv_close(cd);
    return out;
}

// Length of the UTF-8 sequence at the front of s, 0 when it is malformed.
size_t Utf8SequenceLength(std::string_view s) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > s.size())
        return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80)
            return 0;
    if (n == 2 && c < 0xC2)
        return 0;  // overlong
    if (n == 3 && c == 0xE0 && b(1) < 0xA0)
        return 0;  // overlong
    if (n == 3 && c == 0xED && b(1) >= 0xA0)
        return 0;  // surrogate
    if (n == 4 && c == 0xF0 && b(1) < 0x90)
        return 0;  // overlong
    if (n == 4 && (c > 0xF4 || (c == 0xF4 && b(1) >= 0x90)))
        return 0;  // beyond U+10FFFF
    return n;
}

}  // namespace

std::string Big5ToUtf8(std::string_view big5) {
    // A lead byte with a bad trail byte: skip only the lead, the trail may be ASCII.
    return Convert("UTF-8", "CP950", big5, "\xEF\xBF\xBD", [](std::string_view) { return 1; });
}

std::string Utf8ToBig5(std::string_view utf8) {
    return Convert("CP950", "UTF-8", utf8, "?", [](std::string_view rest) {
        size_t n = Utf8SequenceLength(rest);
        if (n != 0)
            return n;  // valid UTF-8 that Big5 cannot hold
        // A malformed sequence: its lead byte and the continuation bytes that belong to it
        // make one '?', as a cut-off character should.
        unsigned char lead = static_cast<unsigned char>(rest[0]);
        size_t expected = (lead >> 5) == 0x6    ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
        size_t skip = 1;
        while (skip < expected && skip < rest.size() &&
               (static_cast<unsigned char>(rest[skip]) & 0xC0) == 0x80)
            ++skip;
        return skip;
    });
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        size_t n = Utf8SequenceLength(text);
        if (n == 0)
            return false;
        text.remove_prefix(n);
    }
    return true;
}

}  // namespace sys
