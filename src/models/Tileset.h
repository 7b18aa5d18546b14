#pragma once
// Tilesets, their tiles and the autotile formats tiles refer to, as the game data holds them.
// Drawing them (tile sheets, autotile pieces) belongs to the graphics code.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/OrderedTable.h"
#include "models/Resource.h"
#include "models/Shapes.h"
#include "platform/BitmapData.h"

namespace zentrel {

// The four corner points of one autotile piece.
struct Corners {
    Corners(Vec2 tl, Vec2 tr, Vec2 bl, Vec2 br) : tl(tl), tr(tr), bl(bl), br(br) {}
    Vec2 tl, tr, bl, br;
};

class AutotileFormat {
public:
    // corners is indexed by autotile flag value (0 to 255; missing entries are empty). Distinct
    // Corners objects, told apart by identity (one empty entry counts as one), get animation
    // indices in the order of their first flag value.
    AutotileFormat(std::string name, int id, int tilesAcross, int tilesDown,
                   std::vector<std::shared_ptr<Corners>> corners);

    std::string name;
    int id;
    int tilesAcross;
    int tilesDown;
    std::array<int, 256> animIndex{};                   // per flag value
    std::vector<std::shared_ptr<Corners>> animCorners;  // per animation index
    int autotileArrayLength = 0;
    int defaultAnimationIndex = 0;  // index of flag value 255
};

class Tileset;

class Tile {
public:
    Tile(int tileID, int collisionID, std::string metadata, int frameIndex, std::vector<int> durations,
         AutotileFormat* autotileFormat, std::optional<OrderedTable<int, int>> autotileMergeSet,
         Tileset* parent);

    int tileID;
    int collisionID;  // -1: no collision shape
    std::string metadata;
    int frameIndex;
    std::vector<int> durations;                              // more than one entry: an animated tile
    AutotileFormat* autotileFormat;                          // owned by the game model; null when none
    std::optional<OrderedTable<int, int>> autotileMergeSet;  // tile ids this autotile joins with
    Tileset* parent;
};

class Tileset : public Resource {
public:
    // Loads the tileset image at once when the atlas is active.
    Tileset(int ID, int atlasID, std::string name, int framesAcross, int framesDown, int tileWidth,
            int tileHeight);

    // Called once by the reader after the last tile is in. The drawing data of the tile sheet is
    // made by the graphics code from `graphics` and the frame grid.
    virtual void setupTilesheet() {}
    void loadGraphics() override;
    void unloadGraphics() override;
    std::string assetKey() const { return std::to_string(ID) + ".png"; }
    std::string assetPath() const;

    int framesAcross;
    int framesDown;
    int tileWidth;
    int tileHeight;
    std::vector<std::unique_ptr<Tile>> tiles;  // by tile id; null where the data has no tile
    std::shared_ptr<platform::BitmapData> graphics;
};

}  // namespace zentrel
