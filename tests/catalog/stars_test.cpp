// The constellations' star lists, magnitude classes and stick figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "resources/catalog/catalog.h"
#include "tests/catalog/sphere_test_util.h"

namespace {

using catalog::constellationTable;
using catalog::kConstellationCount;
using catalog_test::FromFloats;

// Stars that a figure uses may lie outside the constellation; all others must be inside.
std::set<int> FigureStars(const catalog::ConstellationRecord& r) {
    return std::set<int>(r.figurePairs, r.figurePairs + r.figureIntCount);
}

TEST(ConstellationStars, AreUnitVectorsWithClassesBrightestFirst) {
    std::array<int, 6> perClass{};
    for (int i = 0; i < kConstellationCount; ++i) {
        const catalog::ConstellationRecord& r = constellationTable[i];
        SCOPED_TRACE(i);
        ASSERT_GT(r.starCount, 0);
        for (int j = 0; j < r.starCount; ++j) {
            const float* v = r.stars[j];
            EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1.0, 1e-6) << j;
            ASSERT_GE(r.starClasses[j], 1) << j;
            ASSERT_LE(r.starClasses[j], 5) << j;
            if (j > 0) {
                EXPECT_LE(r.starClasses[j - 1], r.starClasses[j]) << j;
            }
            ++perClass[r.starClasses[j]];
        }
    }
    // Classes of 844 entries by the magnitude limits 1.5, 2.5, 3.5 and 4.5.
    EXPECT_EQ(perClass[1], 22);
    EXPECT_EQ(perClass[2], 78);
    EXPECT_EQ(perClass[3], 195);
    EXPECT_EQ(perClass[4], 423);
    EXPECT_EQ(perClass[5], 126);
}

TEST(ConstellationFigures, PairsNameDistinctStarsOfTheirOwnConstellation) {
    int segments = 0;
    for (int i = 0; i < kConstellationCount; ++i) {
        const catalog::ConstellationRecord& r = constellationTable[i];
        SCOPED_TRACE(i);
        EXPECT_GT(r.figureIntCount, 0);
        ASSERT_EQ(r.figureIntCount % 2, 0);
        std::set<std::pair<int, int>> seen;
        for (int k = 0; k < r.figureIntCount; k += 2) {
            int a = r.figurePairs[k], b = r.figurePairs[k + 1];
            EXPECT_GE(a, 0);
            EXPECT_GE(b, 0);
            EXPECT_LT(a, r.starCount);
            EXPECT_LT(b, r.starCount);
            EXPECT_NE(a, b) << "segment " << k / 2;
            EXPECT_TRUE(seen.insert({std::min(a, b), std::max(a, b)}).second)
                << "segment " << k / 2 << " drawn twice";
        }
        segments += r.figureIntCount / 2;
    }
    EXPECT_EQ(segments, 743);
}

TEST(ConstellationFigures, SegmentsAreStickFigureSized) {
    // A pair pointing at the wrong star of the list draws a line across the sky.
    for (int i = 0; i < kConstellationCount; ++i) {
        const catalog::ConstellationRecord& r = constellationTable[i];
        for (int k = 0; k < r.figureIntCount; k += 2) {
            double d = catalog_test::AngleDeg(FromFloats(r.stars[r.figurePairs[k]]),
                                              FromFloats(r.stars[r.figurePairs[k + 1]]));
            EXPECT_LT(d, 30.0) << i << " segment " << k / 2;
        }
    }
}

// Stars within this distance of a border may fall either way under the chords.
constexpr double kBorderToleranceDeg = 0.05;

// Calls f(constellation, star number, direction) for every star that only the boundary
// brings into its constellation's list.
template <typename F>
void ForEachStarOutsideTheFigure(F f) {
    for (int i = 0; i < kConstellationCount; ++i) {
        const catalog::ConstellationRecord& r = constellationTable[i];
        std::set<int> figure = FigureStars(r);
        for (int j = 0; j < r.starCount; ++j) {
            if (!figure.count(j))
                f(i, j, FromFloats(r.stars[j]));
        }
    }
}

TEST(ConstellationStars, EveryStarIsInsideItsBoundaryOrAFigureStar) {
    ForEachStarOutsideTheFigure([](int i, int j, const catalog_test::Vec& p) {
        EXPECT_TRUE(catalog_test::InsideBoundary(i, p) ||
                    catalog_test::DistanceToBoundaryDeg(i, p) < kBorderToleranceDeg)
            << "constellation " << i << " star " << j;
        // Stars that only the boundary brings in go down to magnitude 4.0.
        EXPECT_LE(constellationTable[i].starClasses[j], 4)
            << "constellation " << i << " star " << j;
    });
}

TEST(ConstellationStars, NoStarOutsideAFigureLiesInAnotherConstellation) {
    // Also proves the inside test above can say no.
    ForEachStarOutsideTheFigure([](int i, int j, const catalog_test::Vec& p) {
        for (int k = 0; k < kConstellationCount; ++k) {
            if (k == i)
                continue;
            EXPECT_FALSE(catalog_test::InsideBoundary(k, p) &&
                         catalog_test::DistanceToBoundaryDeg(k, p) >= kBorderToleranceDeg)
                << "star " << j << " of " << i << " lies in " << k;
        }
    });
}

TEST(ConstellationNames, AnchorsLieInsideTheirBoundaries) {
    for (int i = 0; i < kConstellationCount; ++i) {
        EXPECT_TRUE(catalog_test::InsideBoundary(i, FromFloats(constellationTable[i].nameAnchor)))
            << i;
    }
}

}  // namespace
