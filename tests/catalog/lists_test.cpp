// The sphere panel's constellation and magnitude lists, the zodiac table and the link
// between list items and table rows.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "resources/catalog/catalog.h"
#include "tests/catalog/sphere_test_util.h"

namespace {

using catalog::constellationList;
using catalog::kConstellationListFirst;

// As the programs read them: code page 950.
std::optional<std::string> Big5ToUtf8(const char* text) {
    iconv_t cd = iconv_open("UTF-8", "CP950");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(text), out(4 * in.size() + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t srcLeft = in.size(), dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || srcLeft != 0)
        return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
}

// Each label point of the catalogue's constellations (J2000 degrees), by IAU abbreviation.
struct Anchor {
    const char* abbrev;
    double ra, dec;
};
const Anchor kAnchors[] = {
    {"And", 0.75, 43},    {"Ant", 156, -36},     {"Aps", -120, -74},    {"Aqr", -22.5, -5},
    {"Aql", -69, 8},      {"Ara", -102, -56},    {"Ari", 42, 22},       {"Aur", 82.5, 37},
    {"Boo", -136.5, 35},  {"Cae", 73.5, -42},    {"Cam", 84, 72},       {"Cnc", 128.25, 27},
    {"CVn", -168, 43},    {"CMa", 97.5, -26},    {"CMi", 109.5, 5},     {"Cap", -45, -22},
    {"Car", 144, -66},    {"Cas", -6, 55.5},     {"Cen", -160.5, -40},  {"Cep", -22.5, 71},
    {"Cet", 28.5, -5},    {"Cha", -171, -81},    {"Cir", -142.5, -67},  {"Col", 85.5, -39},
    {"Com", -166.5, 24},  {"CrA", -78, -40},     {"CrB", -121.5, 32},   {"Crv", -174, -19.5},
    {"Crt", 174.75, -15}, {"Cru", -166.5, -62},  {"Cyg", -52.5, 50},    {"Del", -51, 6},
    {"Dor", 76.5, -64},   {"Dra", -91.5, 64},    {"Equ", -39.75, 11.5}, {"Eri", 52.5, -18},
    {"For", 40.5, -28},   {"Gem", 107.25, 23.5}, {"Gru", -18, -41.5},   {"Her", -106.5, 35},
    {"Hor", 51, -52},     {"Hya", 150, -22},     {"Hyi", 34.5, -72},    {"Ind", -42, -55.5},
    {"Lac", -18, 47},     {"Leo", 159, 15},      {"LMi", 157.5, 30},    {"Lep", 88.5, -25},
    {"Lib", -129, -26},   {"Lup", -131.25, -35}, {"Lyn", 121.5, 49},    {"Lyr", -81, 30},
    {"Men", 82.5, -80},   {"Mic", -43.5, -37},   {"Mon", 114.75, -6},   {"Mus", -165, -73},
    {"Nor", -117, -52},   {"Oct", -60, -80},     {"Oph", -102, 3},      {"Ori", 84, 13},
    {"Pav", -63, -62},    {"Peg", -25.5, 16},    {"Per", 66, 45},       {"Phe", 16.5, -43},
    {"Pic", 82.5, -50},   {"Psc", 19.5, 15},     {"PsA", -27, -29},     {"Pup", 111, -46},
    {"Pyx", 132, -24},    {"Ret", 55.5, -61},    {"Sge", -69, 18},      {"Sgr", -67.5, -34},
    {"Sco", -111, -38},   {"Scl", 1.5, -33},     {"Sct", -78, -12.5},   {"Ser", -127.5, 5},
    {"Sex", 157.5, -7},   {"Tau", 54, 15},       {"Tel", -82.5, -54},   {"Tri", 27, 34},
    {"TrA", -120, -67.5}, {"Tuc", -12, -64},     {"UMa", 165, 48},      {"UMi", -133.5, 68},
    {"Vel", 143.25, -46}, {"Vir", -160.5, -4},   {"Vol", 111, -73},     {"Vul", -64.5, 21},
};

// The two abbreviations the list spells its own way.
std::string IauAbbrev(const std::string& listAbbrev) {
    if (listAbbrev == "Cac")
        return "Cnc";
    if (listAbbrev == "Cov")
        return "Crv";
    return listAbbrev;
}

bool IsBig5Char(unsigned char lead, unsigned char trail) {
    return lead >= 0x81 && lead <= 0xFE &&
           ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

void ExpectNameItem(int item) {
    SCOPED_TRACE(item);
    const auto* b = reinterpret_cast<const unsigned char*>(constellationList[item]);
    ASSERT_EQ(std::strlen(constellationList[item]), 10u);
    for (int k = 0; k < catalog::kListChineseBytes; k += 2) EXPECT_TRUE(IsBig5Char(b[k], b[k + 1]));
    EXPECT_EQ(b[6], ' ');
    for (int k = catalog::kListAbbrevOffset; k < 10; ++k) EXPECT_TRUE(std::isalpha(b[k]));
    std::optional<std::string> utf8 = Big5ToUtf8(constellationList[item]);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->size(), 3u * 3 + 1 + 3);  // three CJK characters, a blank, three letters
}

TEST(ConstellationList, ItemsHaveTheFixedLayout) {
    for (int item = 4; item < 16; ++item) ExpectNameItem(item);
    for (int item = kConstellationListFirst; item < catalog::kConstellationListCount; ++item) {
        ExpectNameItem(item);
    }
    EXPECT_STREQ(constellationList[3], "**********");
    EXPECT_STREQ(constellationList[16], "**********");
}

TEST(ConstellationList, TextsAreBig5) {
    const std::pair<int, const char*> samples[] = {
        {0, "隱藏所有星座"},
        {1, "顯示所有星座"},
        {2, "黃道十二宮"},
        {kConstellationListFirst, "仙女座 And"},
        {kConstellationListFirst + 21, "堰蜓座 Cha"},
        {kConstellationListFirst + 87, "狐狸座 Vul"},
    };
    for (const auto& [item, text] : samples) EXPECT_EQ(Big5ToUtf8(constellationList[item]), text);
    const char* magnitudes[] = {"一等星", "二等星", "三等星", "四等星", "五等星"};
    for (int k = 0; k < catalog::kMagnitudeListCount; ++k) {
        EXPECT_EQ(Big5ToUtf8(catalog::magnitudeList[k]), magnitudes[k]);
    }
    EXPECT_EQ(Big5ToUtf8(catalog::brightStarTable[11].chineseName), "牛郎星");
    for (const catalog::BrightStarRecord& s : catalog::brightStarTable) {
        EXPECT_TRUE(Big5ToUtf8(s.chineseName)) << s.englishName;
    }
}

TEST(ConstellationList, ShowsCancerAndCorvusWithItsOwnSpelling) {
    std::map<std::string, int> items;
    for (int i = 0; i < catalog::kConstellationCount; ++i) {
        EXPECT_TRUE(items.emplace(catalog_test::ListAbbrev(kConstellationListFirst + i), i).second)
            << "abbreviation shown twice at " << i;
    }
    EXPECT_TRUE(items.count("Cac"));
    EXPECT_TRUE(items.count("Cov"));
    EXPECT_FALSE(items.count("Cnc"));
    EXPECT_FALSE(items.count("Crv"));
}

TEST(ConstellationList, EachItemMatchesItsTableRow) {
    // The table has no names of its own: the row behind list item 17 + i must be the
    // constellation the item names, which its label point and boundary show.
    std::map<std::string, const Anchor*> byAbbrev;
    for (const Anchor& a : kAnchors) byAbbrev[a.abbrev] = &a;
    ASSERT_EQ(byAbbrev.size(), static_cast<size_t>(catalog::kConstellationCount));
    for (int i = 0; i < catalog::kConstellationCount; ++i) {
        std::string abbrev = IauAbbrev(catalog_test::ListAbbrev(kConstellationListFirst + i));
        SCOPED_TRACE(abbrev);
        ASSERT_TRUE(byAbbrev.count(abbrev));
        catalog_test::Vec anchor =
            catalog_test::FromRaDec(byAbbrev[abbrev]->ra, byAbbrev[abbrev]->dec);
        EXPECT_LT(catalog_test::AngleDeg(
                      catalog_test::FromFloats(catalog::constellationTable[i].nameAnchor), anchor),
                  0.001);
        EXPECT_TRUE(catalog_test::InsideBoundary(i, anchor));
    }
}

TEST(ZodiacTable, NamesTheTwelveSignsInOrder) {
    const char* signs[catalog::kZodiacCount] = {"Ari", "Tau", "Gem", "Cac", "Leo", "Vir",
                                                "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"};
    for (int k = 0; k < catalog::kZodiacCount; ++k) {
        int c = catalog::zodiacTable[k];
        ASSERT_GE(c, 0);
        ASSERT_LT(c, catalog::kConstellationCount);
        EXPECT_EQ(catalog_test::ListAbbrev(kConstellationListFirst + c), signs[k]);
        // The sign's own item in the zodiac part of the list is the same text.
        EXPECT_STREQ(constellationList[catalog::kZodiacListFirst + k],
                     constellationList[kConstellationListFirst + c]);
    }
}

}  // namespace
