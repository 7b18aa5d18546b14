#pragma once
// Tilesets, their tiles and the autotile formats tiles refer to, with the pictures they are drawn
// from: the tileset's padded tile sheet, the frame strips of animated tiles and the autotile
// variants cut from quarter pieces. The tile layer (graphics) draws them.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/OrderedTable.h"
#include "models/Resource.h"
#include "models/Shapes.h"
#include "platform/BitmapData.h"
#include "platform/Members.h"
#include "platform/Rectangle.h"
#include "platform/Tilesheet.h"

namespace zentrel {

// The neighbour flags of an autotile cell: a bit is set for a neighbour inside the layer that does
// not hold the very same tile. Corners take the low bits clockwise from the top-left, sides the
// high bits in the order left, top, right, bottom.
struct Autotile {
    static constexpr int NO_AUTOTILE_DATA = 0;
    static constexpr int CORNER_TL = 1;
    static constexpr int CORNER_TR = 2;
    static constexpr int CORNER_BR = 4;
    static constexpr int CORNER_BL = 8;
    static constexpr int SIDE_L = 16;
    static constexpr int SIDE_T = 32;
    static constexpr int SIDE_R = 64;
    static constexpr int SIDE_B = 128;
};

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

class Tile : public platform::MemberObject {
public:
    // An autotile gets one plain variant tile per variant of its format. The pictures are loaded
    // at once when the tileset's atlas is active.
    Tile(int tileID, int collisionID, std::string metadata, int frameIndex, std::vector<int> durations,
         AutotileFormat* autotileFormat, std::optional<OrderedTable<int, int>> autotileMergeSet,
         Tileset* parent);

    // Advances the animation by `elapsed` milliseconds (truncated): the frame changes once the
    // time spent on it is strictly above its duration, keeping the surplus; at most one change
    // per call. Sets updateSource on a change.
    void update(double elapsed);
    // The current frame in the tile's own strip (frames side by side, no padding), in image pixels.
    platform::Rectangle getSource(int width, int height) const;
    // Loads the frame strip of an animated tile or autotile ("tileset-S-T.png") into the tile
    // or its variants. Still tiles are drawn from the tileset's sheet and load nothing.
    void loadGraphics();
    void unloadGraphics();
    // Takes `image` as the tile's strip and makes its sheet, one entry per duration. Null: nothing.
    void loadAnimationPixels(std::shared_ptr<platform::BitmapData> image);
    // One strip per variant of `format`, assembled from quarter pieces of `image`; empty when the
    // image or the format's grid cannot be cut.
    std::vector<std::shared_ptr<platform::BitmapData>> createAutotileAnimations(
        const std::shared_ptr<platform::BitmapData>& image, const AutotileFormat& format) const;
    // The piece at `piece` (half-cell units) of the current piece size, shifted by offsetX.
    static platform::Rectangle sourceRect(const Vec2& piece, int offsetX, double pieceWidth,
                                          double pieceHeight);
    bool hasAutotiles() const { return autotileFormat != nullptr; }
    bool isAnimated() const { return durations.size() > 1; }
    std::string stripKey() const;
    std::string stripPath() const;

    int tileID;
    int collisionID;  // -1: no collision shape
    std::string metadata;
    int frameIndex;
    std::vector<int> durations;                              // more than one entry: an animated tile
    AutotileFormat* autotileFormat;                          // owned by the game model; null when none
    std::optional<OrderedTable<int, int>> autotileMergeSet;  // tile ids this autotile joins with
    Tileset* parent;
    std::vector<std::unique_ptr<Tile>> autotiles;  // one per variant; empty unless an autotile
    std::shared_ptr<platform::BitmapData> pixels;  // own frame strip, or null
    std::shared_ptr<platform::Tilesheet> data;     // own sheet, one entry per frame, or null
    int currFrame = 0;
    int currTime = 0;           // milliseconds on the current frame
    bool updateSource = false;  // the frame changed; the tile layer clears it after refreshing

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.scene.Tile"; }
};

class Tileset : public Resource, public platform::MemberObject {
public:
    // Loads the tileset image at once when the atlas is active.
    Tileset(int ID, int atlasID, std::string name, int framesAcross, int framesDown, int tileWidth,
            int tileHeight);

    // Called once by the reader after the last tile is in: builds the padded sheet from `pixels`,
    // one entry per tile in id order, and `sheetMap`. Leaves `tilesheet` null without an image.
    virtual void setupTilesheet();
    // Where tile `id`'s picture lies in the padded image (at (0, 0) for an unknown id).
    platform::Rectangle getImageSourceForTile(int id, int width, int height) const;
    // A copy of `image` with a one-pixel border around every tile that repeats the tile's edge
    // pixels, so that smoothed or scaled drawing never picks up the neighbouring tile. Null when
    // the tile size is not positive.
    std::shared_ptr<platform::BitmapData> convertPixels(const platform::BitmapData& image) const;
    void loadGraphics() override;
    void unloadGraphics() override;
    // The sheet entry of the tile, 0 when it has none.
    int sheetIndex(int tileID) const {
        return tileID >= 0 && static_cast<size_t>(tileID) < sheetMap.size() && sheetMap[tileID] >= 0
                   ? sheetMap[tileID]
                   : 0;
    }
    std::string assetKey() const { return std::to_string(ID) + ".png"; }
    std::string assetPath() const;

    int framesAcross;
    int framesDown;
    int tileWidth;
    int tileHeight;
    std::vector<std::unique_ptr<Tile>> tiles;        // by tile id; null where the data has no tile
    std::shared_ptr<platform::BitmapData> pixels;    // the tileset image, null while not loaded
    std::shared_ptr<platform::Tilesheet> tilesheet;  // the padded image's sheet; null while not loaded
    std::vector<double> data{0, 0, 0};               // draw record: x, y, sheet entry
    std::vector<int> sheetMap;                       // tile id -> sheet entry; -1 for none

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "com.zentrel.models.scene.Tileset"; }
};

}  // namespace zentrel
