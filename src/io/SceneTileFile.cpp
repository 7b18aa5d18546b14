/*
 * Turns the big-endian bytes of a scene's tile file into layers of grid cells. readRawLayers reads
 * the whole length table, checks the combined cell count, then passes one ByteInput from block to
 * block, so each readRawLayer call starts where the previous one stopped. Truncated bytes and
 * unusable grids are thrown as SceneFileError, while an oversized flag or an unknown tile is only
 * logged and reading goes on. animatedSeen spans all layers read by one object, so a tile used in
 * several of them joins scene.animatedTiles once.
 */
#include "io/SceneTileFile.h"

#include <algorithm>

#include "io/SceneReader.h"
#include "models/DataAccess.h"
#include "models/Scene.h"
#include "models/Tileset.h"
#include "platform/Log.h"

namespace zentrel {

// The test subtracts instead of adding because pos never passes the size, so the difference cannot
// wrap, whereas pos + n could. The readers advance pos only after this check has passed.
void ByteInput::need(size_t n, const char* what) const {
    if (bytes.size() - pos < n)
        throw SceneFileError("truncated: " + std::string(what) + " needs " + std::to_string(n) +
                             " bytes at offset " + std::to_string(pos) + ", the file has " +
                             std::to_string(bytes.size()));
}

int32_t ByteInput::readInt(const char* what) {
    need(4, what);
    // Each byte is widened to unsigned 32 bits first, since shifting a byte of 128 or more by 24
    // as an int would reach the sign bit. FF FF FF FE comes out as -2.
    uint32_t v = (uint32_t{bytes[pos]} << 24) | (uint32_t{bytes[pos + 1]} << 16) |
                 (uint32_t{bytes[pos + 2]} << 8) | uint32_t{bytes[pos + 3]};
    pos += 4;
    return static_cast<int32_t>(v);
}

int16_t ByteInput::readShort(const char* what) {
    need(2, what);
    uint16_t v = static_cast<uint16_t>((bytes[pos] << 8) | bytes[pos + 1]);
    pos += 2;
    return static_cast<int16_t>(v);
}

SceneTileFile::SceneTileFile(Scene& scene) : scene(scene), file(SceneReader::tileFile(scene.ID)) {
    // Tiles the scene already lists count as seen, so reading layers does not append them again.
    for (Tile* t : scene.animatedTiles) animatedSeen.insert(t);
}

namespace {
std::string sizeText(const Scene& s) {
    return SceneReader::sizeText({s.sceneWidth, s.sceneHeight, s.tileWidth, s.tileHeight});
}
}  // namespace

std::optional<std::string> SceneTileFile::gridFault(const Scene& s) {
    if (s.sceneWidth == 0 || s.sceneHeight == 0 || s.tileWidth == 0 || s.tileHeight == 0)
        return std::string("Illegal Grid, sizes cannot be 0.");
    // A grid without columns would never wrap its cursor to the next row.
    if (s.numCols() < 1 || s.numRows() < 1) return "the tile grid has 0 columns or rows" + sizeText(s);
    return std::nullopt;
}

std::optional<std::string> SceneTileFile::cellsFault(const Scene& s, int64_t grids) {
    // Widened before multiplying so the product cannot overflow an int. For 724 x 724 it is
    // 524176, and 4194304 / 524176 gives 8, so eight grids pass and a ninth is refused.
    const int64_t cells = int64_t{s.numCols()} * s.numRows();
    // Divided, not multiplied: the product of a wild count and a wild grid overflows.
    if (cells <= 0 || grids <= MAX_SCENE_CELLS / cells) return std::nullopt;
    return std::to_string(grids) + " tile grids of " + std::to_string(s.numCols()) + " x " +
           std::to_string(s.numRows()) + " cells are more than the " + std::to_string(MAX_SCENE_CELLS) +
           " cells a scene may hold" + sizeText(s);
}

std::vector<std::shared_ptr<SceneTileLayer>> SceneTileFile::readRawLayers(
    const std::optional<platform::Bytes>& bytes, int count) {
    std::vector<std::shared_ptr<SceneTileLayer>> result;
    if (!bytes) return result;
    ByteInput in(*bytes);
    // One at a time, so a wild count ends at the end of the file instead of in one allocation.
    std::vector<int> lengths;
    for (int i = 0; i < count; ++i) lengths.push_back(in.readInt("the layer length table"));
    // Runs before the first grid is allocated. A grid without cells passes here and is refused by
    // gridFault in readRawLayer.
    if (auto fault = cellsFault(scene, count)) throw SceneFileError(*fault);
    for (int length : lengths) result.push_back(readRawLayer(in, length));
    return result;
}

std::shared_ptr<SceneTileLayer> SceneTileFile::readRawLayer(ByteInput& in, int length) {
    const int32_t layerID = in.readInt("a layer header");
    const int32_t zOrder = in.readInt("a layer header");
    // Checked after the header is read so that the message can name the layer.
    if (auto fault = gridFault(scene))
        throw SceneFileError("layer " + std::to_string(layerID) + ": " + *fault);
    const int cols = scene.numCols(), rows = scene.numRows();
    auto layer = std::make_shared<SceneTileLayer>(layerID, zOrder, cols, rows);

    // The length includes the 8 header bytes: 40 gives (40 - 8) / 8 = 4 records. A length below 16
    // gives zero or a negative number, so the loop does not run.
    const int64_t records = (int64_t{length} - 8) / 8;  // truncated toward zero
    const int64_t cellCount = int64_t{cols} * rows;
    int64_t cursor = 0;  // row * cols + col
    bool flagReported = false;
    bool tileReported = false;
    DataAccess* data = DataAccess::current();
    for (int64_t r = 0; r < records; ++r) {
        int flag = in.readShort("a run record");
        const int tilesetID = in.readShort("a run record");
        const int tileID = in.readShort("a run record");
        const int run = in.readShort("a run record");

        Tileset* tileset = nullptr;
        // Without a DataAccess, or when the id belongs to another kind of resource, tileset stays
        // null and the run is handled like one with an unknown tile.
        if (tilesetID != -1 && data) tileset = dynamic_cast<Tileset*>(data->findResource(tilesetID));
        // Negative flags are folded onto 0 and up: -1 becomes 0 and -6 becomes 5. -32768 becomes
        // 32767, which the next test turns into 0.
        if (flag < 0) flag = -(flag + 1);
        if (flag > 255) {
            // Autotile flags index 256-entry tables.
            if (!flagReported)
                platform::trace(file + ": layer " + std::to_string(layerID) + ": autotile flag " +
                                std::to_string(flag) + " is above 255, read as 0");
            flagReported = true;
            flag = 0;
        }
        // Stays null for an id outside the list and also for a gap in the tileset's ids, whose
        // slot holds no tile.
        Tile* tile = nullptr;
        if (tileset && tileID >= 0 && static_cast<size_t>(tileID) < tileset->tiles.size())
            tile = tileset->tiles[static_cast<size_t>(tileID)].get();
        if (!tile && tilesetID != -1 && run > 0 && !tileReported) {
            // Such cells are left empty; one line per layer names the first of them.
            platform::trace(file + ": layer " + std::to_string(layerID) + ": tile " + std::to_string(tileID) +
                            " of tileset " + std::to_string(tilesetID) +
                            " does not exist; cells naming an unknown tile are left empty");
            tileReported = true;
        }
        // Cells past the last row are not written; the cursor still moves over them.
        const int64_t end = cursor + std::max(run, 0);
        // The insert comes last in the condition, so a tile is marked as seen only when it has
        // several durations and covers at least one cell inside the grid.
        if (tile && cursor < std::min(end, cellCount) && tile->durations.size() > 1 &&
            animatedSeen.insert(tile).second)
            scene.animatedTiles.push_back(tile);
        for (int64_t c = cursor; c < std::min(end, cellCount); ++c) {
            TileCell& cell = layer->cells[static_cast<size_t>(c)];
            if (!tile) {
                cell = TileCell{};
                continue;
            }
            // The cell only borrows the tile; the tileset keeps ownership and must outlive the
            // layer.
            cell.tile = tile;
            cell.tilesetID = tilesetID;
            cell.tileID = tileID;
            cell.autotileFlag = flag;
            if (tile->collisionID >= 0) layer->solid[static_cast<size_t>(c)] = 1;
        }
        cursor = end;
    }
    return layer;
}

}  // namespace zentrel
