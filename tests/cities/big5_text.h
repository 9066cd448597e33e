#pragma once
// Big5 to UTF-8 for checking stored texts against what a reader should see.
#include <iconv.h>

#include <string>

inline std::string Big5ToUtf8(const std::string& big5) {
    iconv_t cd = iconv_open("UTF-8", "BIG5");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    std::string out(big5.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(big5.data());
    size_t inLeft = big5.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        return "<not Big5>";
    out.resize(out.size() - outLeft);
    return out;
}
