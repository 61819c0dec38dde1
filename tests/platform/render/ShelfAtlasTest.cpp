// Where labels go in the texture they share, and how their places are given back.
#include <optional>

#include <gtest/gtest.h>

#include "platform/render/gl/ShelfAtlas.h"

namespace {

using Place = ShelfAtlas::Place;

void ExpectAt(const std::optional<Place>& place, int32_t x, int32_t y) {
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->x, x);
    EXPECT_EQ(place->y, y);
}

TEST(ShelfAtlas, PutsRectanglesSideBySideInShelvesThatFitTheirHeight) {
    ShelfAtlas atlas(100);
    ExpectAt(atlas.Add(30, 20), 0, 0);
    ExpectAt(atlas.Add(30, 16), 30, 0);  // a quarter lower than the shelf: it shares it
    ExpectAt(atlas.Add(30, 15), 0, 20);  // lower still: a shelf of its own
    ExpectAt(atlas.Add(30, 21), 0, 35);  // higher than every shelf
    ExpectAt(atlas.Add(40, 20), 60, 0);  // the rest of the first shelf, exactly
}

TEST(ShelfAtlas, TakesTheShelfNearestTheHeight) {
    ShelfAtlas atlas(100);
    ExpectAt(atlas.Add(10, 20), 0, 0);
    ExpectAt(atlas.Add(10, 24), 0, 20);
    ExpectAt(atlas.Add(10, 20), 10, 0);   // both shelves fit it; the one of its own height wins
    ExpectAt(atlas.Add(10, 19), 20, 0);   // the 24 shelf would waste more than a quarter
    ExpectAt(atlas.Add(10, 21), 10, 20);  // too high for the 20 shelf
}

TEST(ShelfAtlas, RefusesWhatHasNoRoom) {
    ShelfAtlas atlas(64);
    EXPECT_FALSE(atlas.Add(65, 10).has_value());
    EXPECT_FALSE(atlas.Add(10, 65).has_value());
    EXPECT_FALSE(atlas.Add(0, 10).has_value());
    ExpectAt(atlas.Add(64, 40), 0, 0);
    EXPECT_FALSE(atlas.Add(1, 40).has_value());  // the shelf is full
    EXPECT_FALSE(atlas.Add(64, 25).has_value());  // and below it 24 rows are left
    ExpectAt(atlas.Add(64, 24), 0, 40);
}

TEST(ShelfAtlas, ARunGivenBackIsUsedAgainJoinedToItsFreeNeighbours) {
    ShelfAtlas atlas(100);
    ExpectAt(atlas.Add(20, 10), 0, 0);
    ExpectAt(atlas.Add(20, 10), 20, 0);
    ExpectAt(atlas.Add(20, 10), 40, 0);
    ExpectAt(atlas.Add(40, 10), 60, 0);
    ExpectAt(atlas.Add(10, 30), 0, 10);  // a second shelf, so that the first one stays
    atlas.Remove({0, 0}, 20);
    atlas.Remove({40, 0}, 20);
    ExpectAt(atlas.Add(40, 10), 0, 10 + 30);  // two runs of 20, apart: neither takes 40
    atlas.Remove({0, 40}, 40);
    atlas.Remove({20, 0}, 20);  // joins the runs on both sides into one of 60
    ExpectAt(atlas.Add(60, 10), 0, 0);
}

TEST(ShelfAtlas, TheLastShelfOnceEmptyGivesItsRowsToAnyHeight) {
    ShelfAtlas atlas(100);
    ExpectAt(atlas.Add(50, 10), 0, 0);
    ExpectAt(atlas.Add(50, 60), 0, 10);
    ExpectAt(atlas.Add(50, 60), 50, 10);
    EXPECT_FALSE(atlas.Add(50, 40).has_value());
    atlas.Remove({0, 10}, 50);
    EXPECT_FALSE(atlas.Add(50, 40).has_value());  // the shelf still holds one
    atlas.Remove({50, 10}, 50);
    ExpectAt(atlas.Add(50, 40), 0, 10);
    ExpectAt(atlas.Add(50, 50), 0, 50);
}

}  // namespace
