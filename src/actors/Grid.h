#pragma once
// The tile collision grid of one tile layer: columns × rows cells, each solid or empty, in group
// TERRAIN_ID. A box tested against it scans only the cells under the box and stops at the first
// solid one. Cell (c, r) covers c·tileWidth ≤ x < (c + 1)·tileWidth (likewise down) from the
// grid's origin; cells outside the grid read empty. Cell coordinates under a box are taken with
// floor, so a box left of or above the grid meets nothing there.

#include <cstdint>
#include <vector>

#include "actors/Hitbox.h"

namespace zentrel {

class Grid : public Hitbox {
public:
    // Throws ScriptError "Illegal Grid, sizes cannot be 0." when a size is 0. Negative sizes
    // give a grid without cells.
    Grid(int width, int height, int tileWidth, int tileHeight, int x = 0, int y = 0);

    // The cell operations take pixel positions (divided by the tile size before anything else).
    bool usePositions = false;
    int columns = 0;
    int rows = 0;
    platform::Rectangle _tile;

    int get_tileWidth() const { return static_cast<int>(_tile.width); }
    int get_tileHeight() const { return static_cast<int>(_tile.height); }

    // Whether the cell lies inside the grid (cell coordinates, never positions).
    bool checkTile(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows;
    }
    // Outside the grid nothing changes.
    void setTile(int column = 0, int row = 0, bool solid = true);
    void clearTile(int column = 0, int row = 0) { setTile(column, row, false); }
    bool getTile(int column = 0, int row = 0) const;
    void setRect(int column = 0, int row = 0, int width = 1, int height = 1, bool solid = true);
    void clearRect(int column = 0, int row = 0, int width = 1, int height = 1) {
        setRect(column, row, width, height, false);
    }

    // A plain mask's actor box, relative to the grid's actor; records nothing.
    bool collideMask(Mask& other) override;
    // A box in scene coordinates; records the solid cell's box (relative to the grid) in
    // lastBounds and this grid's group in other's lastColID.
    bool collideHitbox(Hitbox& other) override;
    // Pixel masks are not tested against grids: traced, false.
    bool collidePixelmask(Pixelmask& other);
    static void squareProjection(const platform::Point& axis, platform::Point& point);

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

protected:
    bool testPixelmask(Pixelmask& other) override { return collidePixelmask(other); }

private:
    // The first solid cell, in rows from the top, of those under the box (left, top, w, h)
    // measured from the grid's origin; false when none.
    bool scan(double left, double top, double width, double height, int& column, int& row) const;
    int cellColumn(int position) const;
    int cellRow(int position) const;
    std::vector<uint8_t> cells;  // row-major, columns × rows
};

}  // namespace zentrel
