#include "models/Tileset.h"

#include <map>

#include "models/DataAccess.h"
#include "models/EngineConfig.h"

namespace zentrel {

AutotileFormat::AutotileFormat(std::string name, int id, int tilesAcross, int tilesDown,
                               std::vector<std::shared_ptr<Corners>> corners)
    : name(std::move(name)), id(id), tilesAcross(tilesAcross), tilesDown(tilesDown) {
    std::map<const Corners*, int> seen;
    for (int flag = 0; flag < 256; ++flag) {
        std::shared_ptr<Corners> c = static_cast<size_t>(flag) < corners.size() ? corners[flag] : nullptr;
        auto it = seen.find(c.get());
        if (it == seen.end()) {
            it = seen.emplace(c.get(), static_cast<int>(animCorners.size())).first;
            animCorners.push_back(c);
        }
        animIndex[static_cast<size_t>(flag)] = it->second;
    }
    autotileArrayLength = static_cast<int>(animCorners.size());
    defaultAnimationIndex = animIndex[255];
}

Tile::Tile(int tileID, int collisionID, std::string metadata, int frameIndex, std::vector<int> durations,
           AutotileFormat* autotileFormat, std::optional<OrderedTable<int, int>> autotileMergeSet,
           Tileset* parent)
    : tileID(tileID),
      collisionID(collisionID),
      metadata(std::move(metadata)),
      frameIndex(frameIndex),
      durations(std::move(durations)),
      autotileFormat(autotileFormat),
      autotileMergeSet(std::move(autotileMergeSet)),
      parent(parent) {}

Tileset::Tileset(int ID, int atlasID, std::string name, int framesAcross, int framesDown, int tileWidth,
                 int tileHeight)
    : Resource(ID, std::move(name), atlasID),
      framesAcross(framesAcross),
      framesDown(framesDown),
      tileWidth(tileWidth),
      tileHeight(tileHeight) {
    if (isAtlasActive()) loadGraphics();
}

std::string Tileset::assetPath() const {
    return "assets/graphics/" + EngineConfig::IMG_BASE + "/tileset-" + std::to_string(ID) + ".png";
}

void Tileset::loadGraphics() {
    if (DataAccess* data = DataAccess::current()) graphics = data->getGraphicAsset(assetKey(), assetPath());
}

void Tileset::unloadGraphics() {
    graphics.reset();
    if (DataAccess* data = DataAccess::current()) data->removeAsset(assetKey());
}

}  // namespace zentrel
