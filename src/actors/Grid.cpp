/*
 * Stores the solid cells of a tile layer and answers whether a box lies over one of them. The cell
 * operations turn pixel positions into cells when usePositions is set, then read or write one
 * row-major array sized in the constructor. The collision tests bring the other mask's box into
 * the form that scan expects, and scan limits it to the grid and looks for the first solid cell. A
 * hitbox test leaves its result in lastBounds and in the other mask's lastColID, while a plain
 * mask test returns just the answer.
 */
#include "actors/Grid.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "core/ScriptError.h"
#include "io/GameModel.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// More cells than any scene the reader accepts; a grid asked for more is refused.
constexpr int64_t MAX_GRID_CELLS = int64_t{1} << 26;

}  // namespace

// The base gets a 1 × 1 placeholder box, and the real sizes are stored directly below, so the
// negative-size check in Hitbox's constructor does not touch them.
Grid::Grid(int width, int height, int tileWidth, int tileHeight, int x, int y)
    : Hitbox(Kind::Grid, 1, 1, 0, 0, true, 0) {
    // Must precede the divisions below, which would otherwise divide by zero and convert the
    // result to int.
    if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0)
        throw ScriptError("Illegal Grid, sizes cannot be 0.");
    // The quotient is cut to whole cells: a width of 100 with tiles of 16 gives 6.25, so 6
    // columns, and the last 4 pixels belong to no cell.
    columns = static_cast<int>(static_cast<double>(width) / tileWidth);
    rows = static_cast<int>(static_cast<double>(height) / tileHeight);
    _tile = {0, 0, static_cast<double>(tileWidth), static_cast<double>(tileHeight)};
    _x = x;
    _y = y;
    _width = width;
    _height = height;
    groupID = GameModel::TERRAIN_ID;
    offer(Kind::Mask, Test::Mask);
    offer(Kind::Hitbox, Test::Hitbox);
    offer(Kind::Pixelmask, Test::Pixelmask);
    if (columns > 0 && rows > 0) {
        // The product is taken in 64 bits because 50000 x 50000 would already overflow an int.
        // Exactly MAX_GRID_CELLS, such as 8192 x 8192, is still accepted.
        if (static_cast<int64_t>(columns) * rows > MAX_GRID_CELLS)
            throw ScriptError("Illegal Grid, " + std::to_string(columns) + " x " + std::to_string(rows) +
                              " cells are too many.");
        cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    }
}

int Grid::cellColumn(int position) const {
    // floor, not plain truncation, keeps positions just outside the grid outside: with tiles of
    // 16, position -1 gives cell -1, whereas truncation would give cell 0.
    return usePositions ? static_cast<int>(std::floor(position / _tile.width)) : position;
}

int Grid::cellRow(int position) const {
    return usePositions ? static_cast<int>(std::floor(position / _tile.height)) : position;
}

// Positions are divided before the bounds test, so every pixel of the grid reaches its cell.
void Grid::setTile(int column, int row, bool isSolid) {
    column = cellColumn(column);
    row = cellRow(row);
    if (!checkTile(column, row)) return;
    cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)] = isSolid;
}

bool Grid::getTile(int column, int row) const {
    column = cellColumn(column);
    row = cellRow(row);
    if (!checkTile(column, row)) return false;
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)] != 0;
}

// With positions, the corner and size are turned into cells once; the cells are then set directly.
void Grid::setRect(int column, int row, int width, int height, bool isSolid) {
    if (usePositions) {
        column = cellColumn(column);
        row = cellRow(row);
        width = cellColumn(width);
        height = cellRow(height);
    }
    // The rectangle is cut to the grid, so the loops need no test per cell. With 10 columns,
    // column 8 and width 5 cover cells 8 and 9; column -2 and width 5 cover cells 0 to 2. The
    // 64-bit sum keeps a huge width from overflowing.
    const int r0 = std::max(row, 0), r1 = std::min<int64_t>(int64_t{row} + height, rows);
    const int c0 = std::max(column, 0), c1 = std::min<int64_t>(int64_t{column} + width, columns);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] = isSolid;
}

bool Grid::scan(double left, double top, double width, double height, int& column, int& row) const {
    if (cells.empty()) return false;
    const double tw = _tile.width, th = _tile.height;
    // x0 is the first column and x1 one past the last. The - 1 makes the box's last pixel count,
    // not its far edge: with tiles of 16, left 0 and width 16 give floor(15 / 16) + 1 = 1, so cell
    // 0 alone, while left 10 and width 10 give cells 0 and 1.
    const double x0 = std::floor(left / tw), x1 = std::floor((left + width - 1) / tw) + 1;
    const double y0 = std::floor(top / th), y1 = std::floor((top + height - 1) / th) + 1;
    // Cells outside the grid read empty: the scan is cut to the grid (NaN cuts to nothing).
    const double cx0 = std::max(x0, 0.0), cx1 = std::min(x1, static_cast<double>(columns));
    const double cy0 = std::max(y0, 0.0), cy1 = std::min(y1, static_cast<double>(rows));
    // Written as a negated test so that NaN, for which each comparison is false, also returns
    // here. It has to stay before the casts, since converting NaN to int is undefined.
    if (!(cx0 < cx1 && cy0 < cy1)) return false;
    const int c0 = static_cast<int>(cx0), c1 = static_cast<int>(cx1);
    const int r0 = static_cast<int>(cy0), r1 = static_cast<int>(cy1);
    for (int r = r0; r < r1; ++r) {
        const uint8_t* line = &cells[static_cast<size_t>(r) * static_cast<size_t>(columns)];
        for (int c = c0; c < c1; ++c) {
            if (line[c]) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

bool Grid::collideHitbox(Hitbox& other) {
    // The box is passed on without subtracting the grid actor's corner, unlike in collideMask.
    const platform::Rectangle b = other.box();
    int c = 0, r = 0;
    if (!scan(b.x, b.y, b.width, b.height, c, r)) return false;
    lastBounds = {c * _tile.width, r * _tile.height, _tile.width, _tile.height};
    other.lastColID = groupID;
    return true;
}

bool Grid::collideMask(Mask& other) {
    // The grid actor's corner is subtracted because scan measures from the grid's origin: an actor
    // at 116 against a grid actor at 100 is scanned from 16.
    const platform::Rectangle b = other.parentBox();
    const double ox = parent ? parent->colX : 0, oy = parent ? parent->colY : 0;
    int c = 0, r = 0;
    return scan(b.x - ox, b.y - oy, b.width, b.height, c, r);
}

bool Grid::collidePixelmask(Pixelmask&) {
    platform::trace(
        "Pixelmasks will not work in targets other than flash due to hittest not being implemented in "
        "openfl.");
    return false;
}

void Grid::squareProjection(const platform::Point& axis, platform::Point& point) {
    // The larger component ends up in y: (3, 1) becomes (1, 3), and (1, 3) stays as it is.
    if (axis.y > axis.x) {
        point = axis;
    } else {
        point.x = axis.y;
        point.y = axis.x;
    }
}

const platform::MemberTable& Grid::members() {
    using namespace platform;
    // cells is sized from columns and rows once, and each index is computed with columns. Changing
    // either without rebuilding cells would reach the wrong cell or run past the end.
    static const MemberTable table(Hitbox::members(), {
                                                          field<&Grid::usePositions>("usePositions"),
                                                          property<&Grid::get_tileWidth>("tileWidth"),
                                                          property<&Grid::get_tileHeight>("tileHeight"),
                                                          property<&Grid::columns>("columns"),
                                                          property<&Grid::rows>("rows"),
                                                          operation<&Grid::setTile>("setTile"),
                                                          operation<&Grid::clearTile>("clearTile"),
                                                          operation<&Grid::checkTile>("checkTile"),
                                                          operation<&Grid::getTile>("getTile"),
                                                          operation<&Grid::setRect>("setRect"),
                                                          operation<&Grid::clearRect>("clearRect"),
                                                      });
    return table;
}

}  // namespace zentrel
