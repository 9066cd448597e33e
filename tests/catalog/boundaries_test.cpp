// The boundary pool and the constellations' closed polylines over it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "resources/catalog/catalog.h"

namespace {

using catalog::constellationTable;
using catalog::kConstellationCount;

TEST(CatalogLayout, RecordsTileTheFlatArraysInTableOrder) {
    // The scene numbers its star frames across the whole table in this order.
    int indices = 0, stars = 0, figureInts = 0, brightInts = 0;
    for (int i = 0; i < kConstellationCount; ++i) {
        const catalog::ConstellationRecord& r = constellationTable[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.boundaryIndices, catalog::constellationBoundaryIndices + indices);
        EXPECT_EQ(r.stars, catalog::constellationStars + stars);
        EXPECT_EQ(r.starClasses, catalog::constellationStarClasses + stars);
        EXPECT_EQ(r.figurePairs, catalog::constellationFigurePairs + figureInts);
        EXPECT_EQ(r.brightStars, catalog::constellationBrightStarLists + brightInts);
        indices += r.boundaryIndexCount;
        stars += r.starCount;
        figureInts += r.figureIntCount;
        brightInts += 1 + std::max(0, r.brightStars[0]);
    }
    EXPECT_EQ(indices, catalog::kBoundaryIndexTotal);
    EXPECT_EQ(stars, catalog::kStarTotal);
    EXPECT_EQ(figureInts, 2 * catalog::kFigureSegmentTotal);
    EXPECT_EQ(brightInts, catalog::kBrightStarListTotal);
    // The view scales the name anchors and the scene the stars in place.
    static_assert(!std::is_const_v<std::remove_reference_t<decltype(constellationTable[0])>>);
    static_assert(std::is_same_v<decltype(catalog::ConstellationRecord::stars), float(*)[3]>);
}

TEST(BoundaryPool, PointsAreUnitVectorsWithZeroNormalsAndTextureCoordinates) {
    for (int k = 0; k < catalog::kBoundaryPointCount; ++k) {
        const D3DVERTEX& p = catalog::boundaryPointPool[k];
        SCOPED_TRACE(k);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0, 1e-6);
        EXPECT_EQ(p.nx, 0.0f);
        EXPECT_EQ(p.ny, 0.0f);
        EXPECT_EQ(p.nz, 0.0f);
        EXPECT_EQ(p.tu, 0.0f);
        EXPECT_EQ(p.tv, 0.0f);
    }
}

TEST(BoundaryPolylines, IndicesAreInThePoolAndEveryPolylineIsClosed) {
    std::vector<bool> used(catalog::kBoundaryPointCount, false);
    for (int i = 0; i < kConstellationCount; ++i) {
        const catalog::ConstellationRecord& r = constellationTable[i];
        SCOPED_TRACE(i);
        ASSERT_GE(r.boundaryIndexCount, 5);  // at least four corners and the return
        EXPECT_EQ(r.boundaryIndices[0], r.boundaryIndices[r.boundaryIndexCount - 1]);
        for (int k = 0; k < r.boundaryIndexCount; ++k) {
            ASSERT_LT(r.boundaryIndices[k], catalog::kBoundaryPointCount) << "index " << k;
            used[r.boundaryIndices[k]] = true;
            if (k > 0) {
                EXPECT_NE(r.boundaryIndices[k], r.boundaryIndices[k - 1]) << "index " << k;
            }
        }
    }
    for (int k = 0; k < catalog::kBoundaryPointCount; ++k) EXPECT_TRUE(used[k]) << "point " << k;
}

TEST(BoundaryPolylines, EveryEdgeIsDrawnByTheConstellationsOnBothSides) {
    // A border separates two constellations, so both polylines walk it over the same pool
    // points; an edge only one of them walks is a wrong index or an unshared point.
    std::map<std::pair<int, int>, std::set<int>> owners;
    for (int i = 0; i < kConstellationCount; ++i) {
        const catalog::ConstellationRecord& r = constellationTable[i];
        for (int k = 0; k + 1 < r.boundaryIndexCount; ++k) {
            int a = r.boundaryIndices[k], b = r.boundaryIndices[k + 1];
            owners[{std::min(a, b), std::max(a, b)}].insert(i);
        }
    }
    for (const auto& [edge, who] : owners) {
        EXPECT_GE(who.size(), 2u) << "edge " << edge.first << "-" << edge.second << " of "
                                  << *who.begin();
    }
}

}  // namespace
