/*
 * Turns tileset images into tilesheets and advances the frames of animated tiles. A tileset
 * fetches its image, has its tiles load their own strips, then copies the image with a border
 * round each tile and registers one source rectangle per tile. An autotile format reduces 256
 * flags to its distinct corner sets; a tile using it holds one variant tile per set, and each
 * variant's strip is assembled from quarter-tile pieces. The order of the corner sets therefore
 * ties the format, the variants and the strips together.
 */
#include "models/Tileset.h"

#include <cmath>
#include <map>

#include "models/DataAccess.h"
#include "models/EngineConfig.h"
#include "platform/Log.h"

namespace zentrel {

AutotileFormat::AutotileFormat(std::string name, int id, int tilesAcross, int tilesDown,
                               std::vector<std::shared_ptr<Corners>> corners)
    : name(std::move(name)), id(id), tilesAcross(tilesAcross), tilesDown(tilesDown) {
    // Corner sets are compared by pointer, not content. If flags 0 and 1 share object A and flag 2
    // has B, animCorners begins A, B and animIndex begins 0, 0, 1. Flags past the end of the list
    // count as null, and all null flags share one entry.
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
      parent(parent) {
    // One variant is made per distinct corner set, in the order of animCorners. Variants get no
    // format, which ends the recursion. The members are read through this-> because the parameters
    // of the same name have already been moved from.
    if (autotileFormat) {
        for (int i = 0; i < autotileFormat->autotileArrayLength; ++i)
            autotiles.push_back(std::make_unique<Tile>(tileID, collisionID, this->metadata, frameIndex,
                                                       this->durations, nullptr, std::nullopt, parent));
    }
    // This must follow the creation of the variants, since loadGraphics hands them their strips.
    if (parent && parent->isAtlasActive()) loadGraphics();
    // Loading pixels leaves currFrame on the last frame, so the playback state is set after it.
    currFrame = 0;
    currTime = 0;
    updateSource = false;
}

void Tile::update(double elapsed) {
    if (durations.size() == 1) return;
    // The fraction of elapsed is dropped: at currTime 95 with a duration of 100, an elapsed of
    // 16.7 adds 16, giving 111, which leaves 11 and moves to the next frame. At most one frame
    // passes per call, and the last frame wraps to 0.
    currTime += static_cast<int>(std::floor(elapsed));
    const int d =
        currFrame >= 0 && static_cast<size_t>(currFrame) < durations.size() ? durations[currFrame] : 0;
    if (currTime > d) {
        currTime -= d;
        // Raised on a frame change and not lowered here.
        updateSource = true;
        currFrame = currFrame + 1 >= static_cast<int>(durations.size()) ? 0 : currFrame + 1;
    }
}

platform::Rectangle Tile::getSource(int width, int height) const {
    // Frames lie side by side in one row. With a SCALE of 1, frame 3 of a 32-wide tile starts at x
    // = 96.
    const double s = EngineConfig::SCALE;
    // In double: the scene's tile size times a frame index may pass the int range.
    return {width * s * currFrame, 0, width * s, height * s};
}

std::string Tile::stripKey() const {
    return std::to_string(parent ? parent->ID : 0) + "-" + std::to_string(tileID) + ".png";
}

std::string Tile::stripPath() const {
    return "assets/graphics/" + EngineConfig::IMG_BASE + "/tileset-" + stripKey();
}

void Tile::loadGraphics() {
    std::shared_ptr<platform::BitmapData> image;
    // Other tiles have no strip: image stays null, loadAnimationPixels does nothing, and their
    // picture comes from the rectangle in the tileset's sheet.
    if (isAnimated() || autotileFormat) {
        if (DataAccess* access = DataAccess::current())
            image = access->getGraphicAsset(stripKey(), stripPath());
    }
    if (autotileFormat) {
        std::vector<std::shared_ptr<platform::BitmapData>> strips =
            createAutotileAnimations(image, *autotileFormat);
        // Strip i belongs to variant i because both follow animCorners. When the strip could not
        // be cut the list is empty and the variants keep what they had.
        for (size_t i = 0; i < strips.size() && i < autotiles.size(); ++i)
            autotiles[i]->loadAnimationPixels(strips[i]);
    } else {
        loadAnimationPixels(image);
    }
}

void Tile::unloadGraphics() {
    pixels.reset();
    data.reset();
    // Variants are cleared by hand because they share this tile's ID and parent, hence its strip
    // key; the cached strip is removed just once, below.
    for (auto& variant : autotiles) {
        variant->pixels.reset();
        variant->data.reset();
    }
    if (isAnimated() || autotileFormat) {
        if (DataAccess* access = DataAccess::current()) access->removeAsset(stripKey());
    }
}

void Tile::loadAnimationPixels(std::shared_ptr<platform::BitmapData> image) {
    if (!image) return;
    pixels = std::move(image);
    data = std::make_shared<platform::Tilesheet>(pixels);
    const int w = parent ? parent->tileWidth : 0;
    const int h = parent ? parent->tileHeight : 0;
    // getSource reads currFrame, so it is stepped through the frames here. Rectangles are added in
    // frame order, which makes a frame's number its rectangle's index in the sheet.
    for (size_t i = 0; i < durations.size(); ++i) {
        currFrame = static_cast<int>(i);
        data->addTileRect(getSource(w, h));
    }
}

// The piece position counts in pieces, while offsetX is in pixels. Piece (3, 1) of 16 × 16 with an
// offset of 128 starts at x = 176, y = 16.
platform::Rectangle Tile::sourceRect(const Vec2& piece, int offsetX, double pieceWidth, double pieceHeight) {
    return {pieceWidth * piece.x + offsetX, pieceHeight * piece.y, pieceWidth, pieceHeight};
}

std::vector<std::shared_ptr<platform::BitmapData>> Tile::createAutotileAnimations(
    const std::shared_ptr<platform::BitmapData>& image, const AutotileFormat& format) const {
    // The result is either empty or holds exactly one strip per entry of animCorners.
    std::vector<std::shared_ptr<platform::BitmapData>> result;
    const int frames = static_cast<int>(durations.size());
    if (!image || frames <= 0 || format.tilesAcross <= 0 || format.tilesDown <= 0) {
        if (image)
            platform::trace("Tile " + std::to_string(tileID) + " of tileset " + stripKey() +
                            ": its autotile strip cannot be cut (no frames or an empty format grid)");
        return result;
    }
    // The image holds one format grid per frame, side by side. A 256 × 96 image with 2 frames and
    // a 4 × 3 grid gives tiles of 32 × 32 and quarter pieces of 16 × 16.
    const int cw = static_cast<int>(static_cast<double>(image->width()) / frames / format.tilesAcross);
    const int ch = static_cast<int>(static_cast<double>(image->height()) / format.tilesDown);
    const int hw = static_cast<int>(cw * 0.5);
    const int hh = static_cast<int>(ch * 0.5);
    if (cw <= 0 || ch <= 0) {
        platform::trace("Tile strip " + stripKey() + " is too small for its autotile format \"" +
                        format.name + "\"");
        return result;
    }
    for (const std::shared_ptr<Corners>& c : format.animCorners) {
        auto out = std::make_shared<platform::BitmapData>(cw * frames, ch);
        // A null corner set still yields a strip, with nothing copied into it, so that later
        // strips keep their index.
        if (c) {
            for (int f = 0; f < frames; ++f) {
                // Skips the grids of earlier frames: with 4 tiles of 32 across, frame 1 reads from
                // x = 128 on. The output needs only one tile per frame, so it advances by cw.
                const int offset = format.tilesAcross * cw * f;
                const double x0 = f * cw;
                out->copyPixels(*image, sourceRect(c->tl, offset, hw, hh), {x0, 0});
                out->copyPixels(*image, sourceRect(c->tr, offset, hw, hh), {x0 + hw, 0});
                out->copyPixels(*image, sourceRect(c->br, offset, hw, hh),
                                {x0 + hw, static_cast<double>(hh)});
                out->copyPixels(*image, sourceRect(c->bl, offset, hw, hh), {x0, static_cast<double>(hh)});
            }
        }
        result.push_back(std::move(out));
    }
    return result;
}

Tileset::Tileset(int ID, int atlasID, std::string name, int framesAcross, int framesDown, int tileWidth,
                 int tileHeight)
    : Resource(ID, std::move(name), atlasID),
      framesAcross(framesAcross),
      framesDown(framesDown),
      tileWidth(tileWidth),
      tileHeight(tileHeight) {
    // No tiles have been added at this point, so this fetches just the sheet image. The tilesheet
    // needs a later loadGraphics or setupTilesheet once the tiles are in place.
    if (isAtlasActive()) loadGraphics();
}

std::string Tileset::assetPath() const {
    return "assets/graphics/" + EngineConfig::IMG_BASE + "/tileset-" + std::to_string(ID) + ".png";
}

void Tileset::loadGraphics() {
    if (DataAccess* access = DataAccess::current()) pixels = access->getGraphicAsset(assetKey(), assetPath());
    for (auto& tile : tiles)
        if (tile) tile->loadGraphics();
    if (!tiles.empty()) setupTilesheet();
}

void Tileset::unloadGraphics() {
    pixels.reset();
    tilesheet.reset();
    for (auto& tile : tiles)
        if (tile) tile->unloadGraphics();
    if (DataAccess* access = DataAccess::current()) access->removeAsset(assetKey());
}

void Tileset::setupTilesheet() {
    // Maps a tile ID to its rectangle's index in the tilesheet, -1 for none. Empty slots get no
    // rectangle, so the two numberings can differ: tiles 0 and 2 with slot 1 empty give 0, -1, 1.
    sheetMap.assign(tiles.size(), -1);
    data = {0, 0, 0};
    if (!pixels) return;
    tilesheet = std::make_shared<platform::Tilesheet>(convertPixels(*pixels));
    int n = 0;
    for (const auto& tile : tiles) {
        if (!tile) continue;
        // The tile is looked up again by its ID, so a tile has to sit in the slot of that ID to
        // get its own rectangle.
        tilesheet->addTileRect(getImageSourceForTile(tile->tileID, tileWidth, tileHeight));
        if (tile->tileID >= 0 && static_cast<size_t>(tile->tileID) < sheetMap.size())
            sheetMap[tile->tileID] = n;
        ++n;
    }
}

platform::Rectangle Tileset::getImageSourceForTile(int id, int width, int height) const {
    const double s = EngineConfig::SCALE;
    const Tile* t = id >= 0 && static_cast<size_t>(id) < tiles.size() ? tiles[id].get() : nullptr;
    double x = 0, y = 0;
    // An ID without a tile, or a tileset with no columns, gets the rectangle at 0, 0.
    if (t && framesAcross > 0) {
        // Floor division, so that a negative frame index cannot land inside the image by accident.
        const int col = ((t->frameIndex % framesAcross) + framesAcross) % framesAcross;
        const int row = static_cast<int>(std::floor(static_cast<double>(t->frameIndex) / framesAcross));
        // In double: the scene's tile size times a column or row of the tileset may pass the
        // int range.
        x = width * s * col + 2.0 * col + 1;
        // Both positions must match the layout made by convertPixels: 2 extra pixels per tile
        // passed, plus 1 for the tile's own border. With 4 columns, 32-pixel tiles and a SCALE of
        // 1, frame index 6 is column 2, row 1, at x = 69, y = 35.
        y = height * s * row + 2.0 * row + 1;
    }
    return {x, y, width * s, height * s};
}

std::shared_ptr<platform::BitmapData> Tileset::convertPixels(const platform::BitmapData& image) const {
    const int tw = static_cast<int>(tileWidth * EngineConfig::SCALE);
    const int th = static_cast<int>(tileHeight * EngineConfig::SCALE);
    if (tw <= 0 || th <= 0) {
        platform::trace("Tileset " + assetKey() + " has a tile size of " + std::to_string(tileWidth) + " x " +
                        std::to_string(tileHeight) + "; its image cannot be cut into tiles");
        return nullptr;
    }
    // Only whole tiles count; a remainder at the right or bottom edge is not copied. A 128 × 64
    // image of 32-pixel tiles has 4 × 2 tiles and grows to 136 × 68.
    const int across = image.width() / tw;
    const int down = image.height() / th;
    auto out = std::make_shared<platform::BitmapData>(image.width() + 2 * across, image.height() + 2 * down,
                                                      true, 0);
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c)
            out->copyPixels(image,
                            {static_cast<double>(c * tw), static_cast<double>(r * th),
                             static_cast<double>(tw), static_cast<double>(th)},
                            {static_cast<double>(c * (tw + 2) + 1), static_cast<double>(r * (th + 2) + 1)});
    // Extrude each tile's edges into its border, working on the pixel array directly.
    const int ow = out->width();
    // The border repeats the tile's outermost pixels, so sampling just outside a tile's rectangle
    // finds its own edge colour instead of a neighbouring tile's.
    std::vector<uint32_t>& px = out->mutablePixels();
    // Pixels are stored row by row; the cast makes the index multiply in size_t rather than int.
    auto at = [&](int x, int y) -> uint32_t& { return px[static_cast<size_t>(y) * ow + x]; };
    for (int r = 0; r < down; ++r) {
        for (int c = 0; c < across; ++c) {
            const int x0 = c * (tw + 2) + 1, y0 = r * (th + 2) + 1;
            for (int x = x0; x < x0 + tw; ++x) {
                at(x, y0 - 1) = at(x, y0);
                at(x, y0 + th) = at(x, y0 + th - 1);
            }
            // Covers just the tile's own rows, so the four corner pixels of each border keep the
            // fill value 0.
            for (int y = y0; y < y0 + th; ++y) {
                at(x0 - 1, y) = at(x0, y);
                at(x0 + tw, y) = at(x0 + tw - 1, y);
            }
        }
    }
    return out;
}

const platform::MemberTable& Tile::members() {
    using namespace platform;
    // Built on the first call and shared by all tiles. The strings are the lookup names, so
    // renaming a C++ member does not change them.
    static const MemberTable table(MemberObject::members(), {
                                                                field<&Tile::tileID>("tileID"),
                                                                field<&Tile::collisionID>("collisionID"),
                                                                field<&Tile::metadata>("metadata"),
                                                                field<&Tile::frameIndex>("frameIndex"),
                                                                field<&Tile::currFrame>("currFrame"),
                                                                field<&Tile::currTime>("currTime"),
                                                                field<&Tile::updateSource>("updateSource"),
                                                                operation<&Tile::update>("update"),
                                                            });
    return table;
}

const platform::MemberTable& Tileset::members() {
    using namespace platform;
    static const MemberTable table(MemberObject::members(), {
                                                                field<&Tileset::framesAcross>("framesAcross"),
                                                                field<&Tileset::framesDown>("framesDown"),
                                                                field<&Tileset::tileWidth>("tileWidth"),
                                                                field<&Tileset::tileHeight>("tileHeight"),
                                                            });
    return table;
}

}  // namespace zentrel
