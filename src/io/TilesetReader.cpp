/*
 * Builds a Tileset whose tiles sit in a list at the index given by their id. The tileset is
 * created first because each tile keeps a pointer to it, and setupTilesheet runs once the list is
 * filled. Autotile formats are looked up in GameModel, so they must be registered there before a
 * tileset that names them is read.
 */
#include "io/TilesetReader.h"

#include "io/DurationList.h"
#include "io/GameModel.h"
#include "io/NumberParse.h"
#include "io/SlotList.h"
#include "models/Tileset.h"
#include "platform/Log.h"

namespace zentrel {

std::unique_ptr<Resource> TilesetReader::read(int ID, int atlasID, const std::string&,
                                              const std::string& name, const XmlView& xml) {
    int across = xml.intAttr("across");
    int down = xml.intAttr("down");
    int tw = xml.intAttr("tw");
    int th = xml.intAttr("th");
    auto tileset = std::make_unique<Tileset>(ID, atlasID, name, across, down, tw, th);
    for (const XmlView& e : xml.children()) {
        int id = e.intAttr("id");
        std::unique_ptr<Tile> tile = readTile(e, *tileset);
        if (id < 0) continue;  // a negative id drops the tile
        if (id > MAX_LIST_INDEX) {
            platform::trace(e.where() + ": tile id " + std::to_string(id) +
                            " is too large, the tile is dropped");
            continue;
        }
        auto& tiles = tileset->tiles;
        // Grows the list only when needed: id 9 in a list of 4 makes it 10 long, with slots 4 to 8
        // null. A repeated id replaces the earlier tile.
        if (static_cast<size_t>(id) >= tiles.size()) tiles.resize(static_cast<size_t>(id) + 1);
        tiles[static_cast<size_t>(id)] = std::move(tile);
    }
    tileset->setupTilesheet();
    return tileset;
}

std::unique_ptr<Tile> TilesetReader::readTile(const XmlView& xml, Tileset& parent) {
    int id = xml.intAttr("id");
    int collision = xml.intAttr("collision");
    std::string data = xml.attr("data");
    int frames = xml.intAttr("frames");
    std::vector<int> durations = readDurations(xml.attr("durations"), true);
    // Stays null both without the attribute and when GameModel knows no such format.
    AutotileFormat* format = nullptr;
    if (xml.has("autotile")) {
        auto* f = GameModel::get().autotileFormats.find(xml.intAttr("autotile"));
        format = f ? f->get() : nullptr;
    }
    // Left unset when the attribute is absent. The table serves as a set, each number mapped to
    // itself: "3,7" gives 3 to 3 and 7 to 7.
    std::optional<OrderedTable<int, int>> merge;
    if (auto text = xml.optAttr("autotileMerge")) {
        merge.emplace();
        for (const std::string& piece : splitText(*text, ",")) {
            int k = parseInt(piece);
            merge->set(k, k);
        }
    }
    return std::make_unique<Tile>(id, collision, std::move(data), frames, std::move(durations), format,
                                  std::move(merge), &parent);
}

}  // namespace zentrel
