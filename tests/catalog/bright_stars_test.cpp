// The bright-star table and the constellations' lists of it, against an independent copy
// of the catalogue positions.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>

#include "resources/catalog/catalog.h"
#include "tests/catalog/sphere_test_util.h"

namespace {

struct CatalogueStar {
    const char* english;
    const char* constellation;  // abbreviation as the panel's list shows it
    double ra, dec;             // J2000 degrees, from the Hipparcos catalogue
};

// One row per row of the table, in its order.
const CatalogueStar kRows[catalog::kBrightStarCount] = {
    {"Sirius", "CMa", 101.2872, -16.7161},
    {"Canopus", "Car", 95.988, -52.6957},
    {"Rigel Kentaurus", "Cen", -140.0979, -60.834},
    {"Arcturus", "Boo", -146.0847, 19.1824},
    {"Vega", "Lyr", -80.7653, 38.7837},
    {"Capella", "Aur", 79.1723, 45.998},
    {"Rigel", "Ori", 78.6345, -8.2016},
    {"Procyon", "CMi", 114.8255, 5.225},
    {"Betelgeuse", "Ori", 88.7929, 7.4071},
    {"Achernar", "Eri", 24.4285, -57.2368},
    {"Hadar", "Cen", -149.0441, -60.373},
    {"Altair", "Aql", -62.3042, 8.8683},
    {"Acrux", "Cru", -173.3504, -63.0991},
    {"Aldebaran", "Tau", 68.9802, 16.5093},
    {"Spica", "Vir", -158.7018, -11.1613},
    {"Antares", "Sco", -112.6481, -26.432},
    {"Pollux", "Gem", 116.329, 28.0262},
    {"Fomalhaut", "PsA", -15.5873, -29.6222},
    {"Deneb", "Cyg", -49.642, 45.2803},
    {"Mimosa", "Cru", -168.0697, -59.6888},
    {"Regulus", "Leo", 152.093, 11.9672},
    {"Adhara", "CMa", 104.6565, -28.9721},
    {"Castor", "Gem", 113.6494, 31.8883},
    {"Gacrux", "Cru", -172.2085, -57.1132},
    {"Shaula", "Sco", -96.5978, -37.1038},
    {"Bellatrix", "Ori", 81.2828, 6.3497},
    {"Elnath", "Tau", 81.573, 28.6075},
    {"Miaplacidus", "Car", 138.2999, -69.7172},
    {"Alnilam", "Ori", 84.0534, -1.2019},
    {"Al Nair", "Gru", -27.9417, -46.961},
    {"Alioth", "UMa", -166.4927, 55.9598},
    {"Dubhe", "UMa", 165.932, 61.751},
    {"Mirfak", "Per", 51.0807, 49.8612},
    {"Regor", "Vel", 122.3831, -47.3366},
    {"Kaus Australis", "Sgr", -83.957, -34.3846},
    {"Wezen", "CMa", 107.0979, -26.3932},
    {"Avior", "Car", 125.6285, -59.5095},
    {"Alkaid", "UMa", -153.1148, 49.3133},
    {"Sargas", "Sco", -95.6703, -42.9978},
    {"Menkalinan", "Aur", 89.8822, 44.9474},
    {"Atria", "TrA", -107.8338, -69.0277},
    {"Alhena", "Gem", 99.4279, 16.3993},
    {"Peacock", "Pav", -53.5881, -56.7351},
    {"Mirzam", "CMa", 95.6749, -17.9559},
    {"Alphard", "Hya", 141.8968, -8.6586},
    {"Hamal", "Ari", 31.7934, 23.4624},
    {"Polaris", "UMi", 37.9545, 89.2641},
    {"Nunki", "Sgr", -76.1836, -26.2967},
    {"Diphda", "Cet", 10.8974, -17.9866},
    {"Alnitak", "Ori", 85.1897, -1.9426},
};

// The constellation whose list names row r, or -1 with the count of lists that do.
int NamingConstellation(int row, int* lists) {
    int found = -1;
    *lists = 0;
    for (int i = 0; i < catalog::kConstellationCount; ++i) {
        const int* b = catalog::constellationTable[i].brightStars;
        for (int k = 1; k <= b[0]; ++k) {
            if (b[k] == row) {
                found = i;
                ++*lists;
            }
        }
    }
    return found;
}

// A fixed-size name field: text, then zeros to the end, with room for the terminator.
bool ZeroPadded(const char* field, size_t size) {
    size_t n = strnlen(field, size);
    if (n == 0 || n == size)
        return false;
    for (size_t k = n; k < size; ++k) {
        if (field[k] != 0)
            return false;
    }
    return true;
}

TEST(BrightStarTable, RecordLayout) {
    EXPECT_EQ(sizeof(catalog::BrightStarRecord), 44u);
    EXPECT_EQ(offsetof(catalog::BrightStarRecord, chineseName), 4u);
    EXPECT_EQ(offsetof(catalog::BrightStarRecord, englishName), 20u);
}

TEST(BrightStarTable, EachRowIsNamedByExactlyItsConstellationAndPointsAtItsStar) {
    for (int row = 0; row < catalog::kBrightStarCount; ++row) {
        const catalog::BrightStarRecord& s = catalog::brightStarTable[row];
        const CatalogueStar& want = kRows[row];
        SCOPED_TRACE(want.english);
        EXPECT_STREQ(s.englishName, want.english);
        EXPECT_TRUE(ZeroPadded(s.englishName, sizeof s.englishName));
        EXPECT_TRUE(ZeroPadded(s.chineseName, sizeof s.chineseName));
        int lists = 0;
        int c = NamingConstellation(row, &lists);
        ASSERT_EQ(lists, 1);
        EXPECT_EQ(catalog_test::ListAbbrev(catalog::kConstellationListFirst + c),
                  want.constellation);
        const catalog::ConstellationRecord& r = catalog::constellationTable[c];
        ASSERT_GE(s.starIndex, 0);
        ASSERT_LT(s.starIndex, r.starCount);
        // Tighter than any pair of list stars: Rigil Kentaurus's companion, also in the
        // list, stands 0.004 degrees away.
        EXPECT_LT(catalog_test::AngleDeg(catalog_test::FromFloats(r.stars[s.starIndex]),
                                         catalog_test::FromRaDec(want.ra, want.dec)),
                  0.001);
    }
}

TEST(BrightStarTable, ListsHoldValidRowsOnce) {
    std::set<int> named;
    for (int i = 0; i < catalog::kConstellationCount; ++i) {
        const int* b = catalog::constellationTable[i].brightStars;
        ASSERT_GE(b[0], -1) << i;
        for (int k = 1; k <= b[0]; ++k) {
            EXPECT_GE(b[k], 0) << i;
            EXPECT_LT(b[k], catalog::kBrightStarCount) << i;
            EXPECT_TRUE(named.insert(b[k]).second) << "row " << b[k] << " named twice";
        }
    }
    // Altair (row 11) too: a row no list names would never be written.
    EXPECT_EQ(named.size(), static_cast<size_t>(catalog::kBrightStarCount));
}

}  // namespace
