#pragma once
// The tiles of one layer as the scene's tile-layer file gives them: a grid of cells, row by row,
// and the layer's collision grid. The graphics code mounts it into its TileLayer when it builds
// the scene's layers (the seam: TileLayer is made from a SceneTileLayer); in the simple-collision
// mode the engine mounts `solid` as the layer's terrain grid.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrel {

class Tile;

struct TileCell {
    int tilesetID = -1;    // resource id of the tileset; -1 for an empty cell
    int tileID = -1;       // index into the tileset's tiles; -1 for an empty cell
    int autotileFlag = 0;  // 0 to 255
    Tile* tile = nullptr;  // the resolved tile (owned by its tileset); null for an empty cell
};

struct SceneTileLayer {
    // An empty grid of numCols × numRows cells.
    SceneTileLayer(int layerID, int zOrder, int numCols, int numRows)
        : layerID(layerID),
          zOrder(zOrder),
          numCols(numCols),
          numRows(numRows),
          cells(cellCount(numCols, numRows)),
          solid(cellCount(numCols, numRows), 0) {}

    TileCell& at(int row, int col) { return cells[static_cast<size_t>(row) * numCols + col]; }
    const TileCell& at(int row, int col) const { return cells[static_cast<size_t>(row) * numCols + col]; }
    bool isSolid(int row, int col) const { return solid[static_cast<size_t>(row) * numCols + col] != 0; }

    int layerID;
    int zOrder;  // as the file gives it; the engine orders layers by the description's "order"
    int numCols;
    int numRows;
    std::vector<TileCell> cells;  // row-major
    // The collision grid: 1 where the cell's tile has a collision shape.
    std::vector<uint8_t> solid;

private:
    static size_t cellCount(int cols, int rows) {
        return cols > 0 && rows > 0 ? static_cast<size_t>(cols) * static_cast<size_t>(rows) : 0;
    }
};

}  // namespace zentrel
