#pragma once
// The tile grid of one interactive layer: a tile (or none) per cell and, for autotiles, the
// variant that fits the cell's neighbourhood. It draws the cells the camera can see, one
// tile-sheet draw per non-empty cell, into its own graphics, in scene pixels times the asset
// scale; the enclosing Layer moves it with the camera.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/Tileset.h"
#include "platform/Members.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Sprite.h"

namespace zentrel {

class Grid;
class Scene;
class Tile;
struct SceneTileLayer;

class TileLayer : public platform::Sprite {
public:
    static constexpr int64_t TILESET_CACHE_MULTIPLIER = 1000000;
    // Source rectangles by tileset ID × TILESET_CACHE_MULTIPLIER + tile ID, shared by every tile
    // layer for the whole run.
    static inline std::unordered_map<int64_t, platform::Rectangle> cacheSource;
    struct FlagOffset {
        int flag;
        int dx;  // column offset
        int dy;  // row offset
    };
    // The eight neighbour flags of an autotile with their (column, row) offsets.
    static constexpr FlagOffset autotileFlagPointMap[8] = {
        {Autotile::CORNER_TL, -1, -1}, {Autotile::CORNER_TR, 1, -1}, {Autotile::CORNER_BR, 1, 1},
        {Autotile::CORNER_BL, -1, 1},  {Autotile::SIDE_L, -1, 0},    {Autotile::SIDE_T, 0, -1},
        {Autotile::SIDE_R, 1, 0},      {Autotile::SIDE_B, 0, 1}};

    // An empty grid of numCols × numRows cells (none when either is not positive). `scene` gives
    // the tile size; it is not owned and must outlive the layer.
    TileLayer(int layerID, int zOrder, const Scene* scene, int numCols, int numRows);

    // Fills a new layer from a scene's tile file grid: each tile placed without recomputing
    // autotiles, then the file's variant index written for the cell.
    static std::shared_ptr<TileLayer> fromScene(const Scene* scene, const SceneTileLayer& source);

    void reset() { alpha = 1; }
    void clearBitmap() {}
    // The layer calls it every step; the tile layer is not moved by it.
    void setPosition(double x, double y) {}

    // The cell's tile, or null outside the grid.
    Tile* getTileAt(int row, int col) const;
    // Places a tile (null removes it); ignored outside the grid. With updateAutotiles, the
    // variants of the cell and its eight neighbours are recomputed when an autotile left or came.
    void setTileAt(int row, int col, Tile* tile, bool updateAutotiles = true);
    void updateAutotilesNear(int row, int col);
    void updateAutotile(int row, int col);
    // The variant index stored for the cell (0 outside the grid); the scene reader's index is
    // written with setAutotileData.
    int getAutotileData(int row, int col) const;
    void setAutotileData(int row, int col, int index);

    // Redraws the visible cells for the layer's scrolled camera offset (screen pixels).
    void draw(int cameraX, int cameraY);

    // The tile-sheet draw flags of a blend name ("ADD", "MULTIPLY", "SCREEN"; anything else 0).
    static int blendFlags(const std::string& name);

    int layerID;
    int zOrder;
    const Scene* scene;
    int numRows;
    int numCols;
    std::string blendName = "NORMAL";
    std::shared_ptr<platform::BitmapData> pixels;  // the image of the last tile drawn
    platform::Point flashPoint;
    bool noTiles = true;
    // Non-empty cells drawn by the last draw (one tile-sheet draw each).
    int cellsDrawn = 0;
    // The layer's collision grid in the no-physics mode, made when the engine mounts the layer.
    std::shared_ptr<Grid> grid;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.scene.TileLayer"; }

private:
    bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < numRows && col < numCols; }
    size_t index(int row, int col) const {
        return static_cast<size_t>(row) * static_cast<size_t>(numCols) + col;
    }

    std::vector<Tile*> rows;        // row-major, not owned (tiles belong to their tilesets)
    std::vector<int> autotileData;  // row-major variant indices
};

}  // namespace zentrel
