#include <gtest/gtest.h>

#include "platform/sys/tick.h"

TEST(Tick, AdvancesAcrossASleepByAboutItsLength) {
    DWORD before = GetTickCount();
    Sleep(120);
    DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 119u);
    EXPECT_LT(elapsed, 5000u);  // a loaded machine may be slow, never this slow
}

TEST(Tick, NeverGoesBackwards) {
    DWORD last = GetTickCount();
    for (int i = 0; i < 2000; ++i) {
        DWORD now = GetTickCount();
        ASSERT_LT(now - last, 0x80000000u) << "tick went back at step " << i;
        last = now;
    }
}

TEST(Tick, ElapsedTimeSurvivesTheWrap) {
    // The way callers measure: unsigned difference, correct across the 32-bit wrap.
    DWORD start = 0xFFFFFF00u;
    DWORD later = start + 0x200u;
    EXPECT_EQ(later, 0x100u);
    EXPECT_EQ(later - start, 0x200u);
}
