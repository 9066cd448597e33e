#include <gtest/gtest.h>

#include "platform/sys/path.h"

TEST(MapPath, BackslashesBecomeSlashes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"planet_names\\vorel.x", "planet_names/vorel.x"},
        {"planet_names\\%d.bmp", "planet_names/%d.bmp"},
        {"xbmp\\earth.bmp", "xbmp/earth.bmp"},
        {"rira.x", "rira.x"},
        {"/course\\help_htm/help_new.htm", "/course/help_htm/help_new.htm"},
        {"a\\\\b", "a//b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::MapPath(c.in), c.out) << c.in;
}
