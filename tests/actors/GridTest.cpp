// The tile collision grid: its cells, the scan under a box, and what a hit records. Cell
// coordinates under a box are taken with floor and pixel positions are divided before the bounds
// test, so a box left of the grid meets nothing and every pixel of the grid reaches its cell.

#include <gtest/gtest.h>

#include "MaskFixture.h"
#include "actors/Grid.h"
#include "actors/Hitbox.h"
#include "core/ScriptError.h"

using namespace zentrel;

namespace {

class GridTest : public MaskFixture {
protected:
    // A 32 × 32 box whose actor's corner is at (x, y), tested against a 4 × 4 grid of 32-pixel
    // cells where only `solid` is set.
    bool boxHits(double x, double y, std::pair<int, int> solid, double w = 32, double h = 32) {
        Grid grid(128, 128, 32, 32);
        grid.assignTo(&owner(0, 0, 128, 128, 1));
        grid.setTile(solid.first, solid.second);
        Hitbox box(static_cast<int>(w), static_cast<int>(h));
        box.assignTo(&owner(x, y, w, h));
        return box.collide(grid);
    }
};

TEST_F(GridTest, SizeAndCells) {
    Grid grid(100, 50, 32, 32);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ(grid.groupID, GameModel::TERRAIN_ID);
    EXPECT_TRUE(grid.checkTile(2, 0));
    EXPECT_FALSE(grid.checkTile(3, 0));
    EXPECT_FALSE(grid.checkTile(0, 1));
    grid.setTile(5, 0);
    EXPECT_FALSE(grid.getTile(5, 0));
    grid.setTile(2, 0);
    EXPECT_TRUE(grid.getTile(2, 0));
    EXPECT_FALSE(grid.getTile(1, 0));
    grid.clearTile(2, 0);
    EXPECT_FALSE(grid.getTile(2, 0));
    EXPECT_THROW(Grid(100, 50, 32, 0), ScriptError);
    Grid negative(-100, 50, 32, 32);
    EXPECT_LT(negative.columns, 0);
    negative.setTile(0, 0);
    EXPECT_FALSE(negative.getTile(0, 0));
    EXPECT_FALSE(negative.checkTile(0, 0));
}

TEST_F(GridTest, PositionsAreDividedBeforeTheBoundsTest) {
    Grid small(64, 32, 32, 32);  // 2 × 1 cells
    small.usePositions = true;
    small.setTile(40, 10);
    EXPECT_TRUE(small.getTile(40, 10));
    small.usePositions = false;
    EXPECT_TRUE(small.getTile(1, 0));
    EXPECT_FALSE(small.getTile(0, 0));
    // A rectangle in positions is cut into cells once.
    Grid wide(256, 64, 32, 32);
    wide.usePositions = true;
    wide.setRect(64, 0, 64, 32);
    wide.usePositions = false;
    EXPECT_EQ(
        (std::vector<bool>{wide.getTile(1, 0), wide.getTile(2, 0), wide.getTile(3, 0), wide.getTile(4, 0)}),
        (std::vector<bool>{false, true, true, false}));
    wide.setRect(6, 1, 5, 5);  // cut at the grid's edge
    EXPECT_TRUE(wide.getTile(7, 1));
    wide.clearRect(0, 0, 8, 2);
    EXPECT_FALSE(wide.getTile(7, 1));
}

TEST_F(GridTest, TheScanCoversOnlyTheCellsUnderTheBox) {
    struct Case {
        double x, y;
        std::pair<int, int> solid;
        bool hit;
    } cases[] = {
        {32, 0, {1, 0}, true},   {32, 0, {0, 0}, false}, {32, 0, {2, 0}, false},  // cell (1, 0) only
        {1, 0, {0, 0}, true},    {1, 0, {1, 0}, true},   {1, 0, {2, 0}, false},   // columns 0 and 1
        {0.5, 0, {1, 0}, false}, {0.5, 0, {0, 0}, true},                          // far edge left + w - 1
        {0, 32, {0, 0}, false},  {0, 32, {0, 1}, true},                           // row 1 only
        {-20, 0, {0, 0}, false},  // left of the grid: column -1, outside
        {96, 96, {3, 3}, true},  {120, 0, {3, 0}, true}, {130, 0, {3, 0}, false},
    };
    for (const Case& c : cases) {
        const double w = c.x == -20 ? 10 : 32;
        EXPECT_EQ(boxHits(c.x, c.y, c.solid, w), c.hit)
            << "box at " << c.x << ", " << c.y << " with cell " << c.solid.first << ", " << c.solid.second;
    }
}

TEST_F(GridTest, WhatAHitRecords) {
    Grid grid(128, 128, 32, 32);
    grid.assignTo(&owner(0, 0, 128, 128, 1));
    grid.setTile(2, 1);
    grid.setTile(3, 1);
    Hitbox box(40, 20, 5, 5);
    box.assignTo(&owner(60, 30, 50, 30));  // the box covers (65, 35) to (105, 55)
    ASSERT_TRUE(box.collide(grid));
    EXPECT_EQ(grid.lastBounds.x, 64);  // the first solid cell from the top left
    EXPECT_EQ(grid.lastBounds.y, 32);
    EXPECT_EQ(grid.lastBounds.width, 32);
    EXPECT_EQ(box.lastColID, GameModel::TERRAIN_ID);
    EXPECT_EQ(grid.lastCheckedMask, nullptr);
    // A plain mask is tested by its actor's box, relative to the grid's actor; nothing recorded.
    Grid other(128, 128, 32, 32);
    other.assignTo(&owner(0, 0, 128, 128, 1));
    other.setTile(0, 0);
    Mask plain;
    plain.assignTo(&owner(10, 10, 5, 5));
    ASSERT_TRUE(plain.collide(other));
    EXPECT_EQ(other.lastBounds.width, 1);  // as construction left it
    EXPECT_EQ(plain.lastCheckedMask, nullptr);
}

TEST_F(GridTest, SquareProjection) {
    platform::Point p;
    Grid::squareProjection({1, 2}, p);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    Grid::squareProjection({3, 2}, p);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);
}

}  // namespace
