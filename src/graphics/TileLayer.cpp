/*
 * Holds a grid of tile pointers and a parallel grid of variant indices, and paints the cells the
 * camera sees. Tiles enter through setTileAt, which resets the cell's variant and, where an
 * autotile is involved, recomputes the block around it; fromScene takes the variants from its
 * source instead. draw reads both grids and sends each cell to the tile's own sheet or to its
 * tileset's. The source rectangle cache is static, so all layers share it.
 */
#include "graphics/TileLayer.h"

#include <algorithm>
#include <cmath>

#include "graphics/Numbers.h"
#include "io/MyAssets.h"
#include "models/EngineConfig.h"
#include "models/Scene.h"
#include "models/SceneTileLayer.h"
#include "models/SceneView.h"
#include "models/Tileset.h"
#include "platform/Tilesheet.h"

namespace zentrel {

using namespace platform;

// One non-positive dimension makes both 0, so the product cannot wrap to a huge size. The vectors
// are sized from members declared before them, and autotileData takes its size from rows, so that
// declaration order must stay.
TileLayer::TileLayer(int layerID, int zOrder, const Scene* scene, int numCols, int numRows)
    : layerID(layerID),
      zOrder(zOrder),
      scene(scene),
      numRows(numCols > 0 && numRows > 0 ? numRows : 0),
      numCols(numCols > 0 && numRows > 0 ? numCols : 0),
      rows(static_cast<size_t>(this->numRows) * static_cast<size_t>(this->numCols), nullptr),
      autotileData(rows.size(), 0) {}

std::shared_ptr<TileLayer> TileLayer::fromScene(const Scene* scene, const SceneTileLayer& source) {
    auto layer =
        std::make_shared<TileLayer>(source.layerID, source.zOrder, scene, source.numCols, source.numRows);
    if (source.cells.size() < static_cast<size_t>(layer->numRows) * static_cast<size_t>(layer->numCols))
        return layer;  // an inconsistent grid: keep the layer empty rather than read past it
    for (int r = 0; r < layer->numRows; ++r) {
        for (int c = 0; c < layer->numCols; ++c) {
            const TileCell& cell = source.at(r, c);
            if (!cell.tile) continue;
            // setTileAt zeroes the cell's variant, so the stored one has to be written after it.
            // Recomputing is off because the neighbours to the right and below are not placed yet.
            layer->setTileAt(r, c, cell.tile, false);
            layer->setAutotileData(r, c, cell.autotileFlag);
        }
    }
    return layer;
}

Tile* TileLayer::getTileAt(int row, int col) const {
    return inside(row, col) ? rows[index(row, col)] : nullptr;
}

int TileLayer::getAutotileData(int row, int col) const {
    return inside(row, col) ? autotileData[index(row, col)] : 0;
}

void TileLayer::setAutotileData(int row, int col, int value) {
    if (inside(row, col)) autotileData[index(row, col)] = value;
}

void TileLayer::setTileAt(int row, int col, Tile* tile, bool updateAutotiles) {
    if (!inside(row, col)) return;
    // noTiles is not set back when tiles are removed: while it is true draw returns before its
    // clear, so the removed tile would stay on screen.
    if (noTiles && tile) noTiles = false;
    Tile* old = rows[index(row, col)];
    // Must read the old tile before it is overwritten. Swapping plain tiles needs no update, since
    // a mask only records whether neighbours are the same autotile.
    if (updateAutotiles) updateAutotiles = (old && old->hasAutotiles()) || (tile && tile->hasAutotiles());
    rows[index(row, col)] = tile;
    autotileData[index(row, col)] = 0;
    if (updateAutotiles) updateAutotilesNear(row, col);
}

void TileLayer::updateAutotilesNear(int row, int col) {
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (inside(r, c)) updateAutotile(r, c);
}

// Collects a flag for each neighbour that is a different tile or none, compared by pointer, and
// looks the variant up by that mask. An autotile with only its left neighbour different gets mask
// SIDE_L; one with eight empty neighbours inside the grid gets all eight flags.
void TileLayer::updateAutotile(int row, int col) {
    Tile* t = getTileAt(row, col);
    if (!t || !t->hasAutotiles()) return;
    int mask = 0;
    for (const FlagOffset& f : autotileFlagPointMap) {
        const int r = row + f.dy, c = col + f.dx;
        if (!inside(r, c)) continue;  // the layer's edge counts as the same tile
        if (rows[index(r, c)] == t) continue;
        mask |= f.flag;
    }
    autotileData[index(row, col)] = t->autotileFormat->animIndex[static_cast<size_t>(mask)];
}

int TileLayer::blendFlags(const std::string& name) {
    if (name == "ADD") return Tilesheet::TILE_BLEND_ADD;
    if (name == "MULTIPLY") return Tilesheet::TILE_BLEND_MULTIPLY;
    if (name == "SCREEN") return Tilesheet::TILE_BLEND_SCREEN;
    return 0;
}

void TileLayer::draw(int cameraX, int cameraY) {
    if (noTiles) return;
    graphics.clear();
    cellsDrawn = 0;
    const int tw = scene ? scene->tileWidth : 0;
    const int th = scene ? scene->tileHeight : 0;
    const double scale = EngineConfig::SCALE;
    if (tw <= 0 || th <= 0 || !(scale > 0)) return;  // no cell size: nothing can be placed
    const double x0 = std::floor(std::fabs(static_cast<double>(cameraX)));
    const double y0 = std::floor(std::fabs(static_cast<double>(cameraY)));
    // A camera offset of 150 at scale 2 with 32-pixel tiles gives 150 / 2 / 32 = 2.3, so column 2
    // is the first drawn.
    const int sx = truncToInt(x0 / scale / tw);
    const int sy = truncToInt(y0 / scale / th);
    const SceneView view = SceneView::current();
    // The 2 extra columns cover a partly hidden first cell and the remainder of the division:
    // width 650 over 32 gives 20, but up to 22 cells can show. The sum is 64-bit so that a far
    // camera cannot overflow it.
    const int ex = std::min<int64_t>(numCols, int64_t{sx} + view.screenWidth / tw + 2);
    const int ey = std::min<int64_t>(numRows, int64_t{sy} + view.screenHeight / th + 2);
    const int flags = blendFlags(blendName);
    for (int y = sy; y < ey; ++y) {
        for (int x = sx; x < ex; ++x) {
            Tile* t = rows[index(y, x)];
            if (!t || !t->parent) continue;
            // Tileset 3, tile 17 gives 3000017. Tile IDs must stay below the multiplier, or keys
            // of two tilesets would meet; a 32-bit key would overflow at tileset 2148.
            const int64_t key = int64_t{t->parent->ID} * TILESET_CACHE_MULTIPLIER + t->tileID;
            auto cached = cacheSource.find(key);
            if (cached == cacheSource.end() || t->updateSource) {
                if (t->pixels || t->hasAutotiles()) {
                    cacheSource[key] = t->getSource(tw, th);
                    t->updateSource = false;
                } else {
                    cacheSource[key] = t->parent->getImageSourceForTile(t->tileID, tw, th);
                }
            }
            // Variants are not advanced by the engine; an animated autotile shows its base tile's frame.
            int frame = t->currFrame;
            if (t->hasAutotiles()) {
                const int variant = autotileData[index(y, x)];
                // A stored index beyond the variants (a stale or faulty tile file) has nothing to show.
                if (variant < 0 || static_cast<size_t>(variant) >= t->autotiles.size()) continue;
                // From here on t is the variant, which supplies pixels, sheet and parent, while
                // frame was taken from the base tile above.
                t = t->autotiles[static_cast<size_t>(variant)].get();
            }
            pixels = t->pixels ? t->pixels : t->parent->pixels;
            flashPoint = {x * tw * scale, y * th * scale};
            std::vector<double>& record = t->parent->data;
            record.resize(3);
            record[0] = flashPoint.x;
            record[1] = flashPoint.y;
            if (t->data) {
                record[2] = frame;
                t->data->drawTiles(graphics, record, MyAssets::antialias, flags);
            } else if (t->parent->tilesheet) {
                record[2] = t->parent->sheetIndex(t->tileID);
                t->parent->tilesheet->drawTiles(graphics, record, MyAssets::antialias, flags);
            } else {
                // Neither sheet exists, so nothing was drawn and cellsDrawn must not count the
                // cell.
                continue;
            }
            ++cellsDrawn;
        }
    }
}

const MemberTable& TileLayer::members() {
    static const MemberTable table(platform::Sprite::members(),
                                   {
                                       field<&TileLayer::layerID>("layerID"),
                                       field<&TileLayer::zOrder>("zOrder"),
                                       field<&TileLayer::numRows>("numRows"),
                                       field<&TileLayer::numCols>("numCols"),
                                       field<&TileLayer::blendName>("blendName"),
                                       field<&TileLayer::noTiles>("noTiles"),
                                       operation<&TileLayer::draw>("draw"),
                                       operation<&TileLayer::updateAutotile>("updateAutotile"),
                                       operation<&TileLayer::updateAutotilesNear>("updateAutotilesNear"),
                                   });
    return table;
}

}  // namespace zentrel
