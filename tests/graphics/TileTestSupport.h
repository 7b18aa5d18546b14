#pragma once
// Small builders for the tile and layer tests: tilesets with made-up images, autotile formats,
// and guards that restore the engine settings the graphics code reads.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "models/DataAccess.h"
#include "models/EngineConfig.h"
#include "models/Resource.h"
#include "models/SceneView.h"
#include "models/Tileset.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"

namespace tiletest {

// Sets the asset scale and the screen/scene view for one test and restores both after.
class ViewGuard {
public:
    explicit ViewGuard(zentrel::SceneView view, double scale = 1) : oldScale(zentrel::EngineConfig::SCALE) {
        zentrel::EngineConfig::SCALE = scale;
        zentrel::SceneView::source = [view] { return view; };
    }
    ~ViewGuard() {
        zentrel::EngineConfig::SCALE = oldScale;
        zentrel::SceneView::source = nullptr;
    }

private:
    double oldScale;
};

// A stand-in for the game data: resources by id and images by key; missing keys give null.
class FakeData : public zentrel::DataAccess {
public:
    FakeData() { install(this); }
    ~FakeData() override { install(nullptr); }

    std::shared_ptr<platform::BitmapData> getGraphicAsset(const std::string& key,
                                                          const std::string&) override {
        auto it = images.find(key);
        return it == images.end() ? nullptr : it->second;
    }
    void removeAsset(const std::string& key) override { removed.push_back(key); }
    const std::string* assetText(const std::string&) override { return nullptr; }
    zentrel::Atlas* findAtlas(int) override { return nullptr; }
    zentrel::Resource* findResource(int ID) override {
        auto it = resources.find(ID);
        return it == resources.end() ? nullptr : it->second.get();
    }
    bool loadScene(zentrel::Scene&, const zentrel::SceneDescription*) override { return false; }
    zentrel::Scene* findScene(int) override { return nullptr; }

    std::map<int, std::unique_ptr<zentrel::Resource>> resources;
    std::map<std::string, std::shared_ptr<platform::BitmapData>> images;
    std::vector<std::string> removed;
};

// An image of across × down tiles of w × h pixels, tile i filled with colours[i] (opaque).
inline std::shared_ptr<platform::BitmapData> solidTiles(int across, int down, int w, int h,
                                                        const std::vector<uint32_t>& colours) {
    auto image = std::make_shared<platform::BitmapData>(across * w, down * h, true, 0);
    for (int i = 0; i < across * down && i < static_cast<int>(colours.size()); ++i)
        image->fillRect({static_cast<double>(i % across * w), static_cast<double>(i / across * h),
                         static_cast<double>(w), static_cast<double>(h)},
                        colours[i]);
    return image;
}

// A tileset (no atlas, so nothing is loaded by itself) with a still tile at each given id,
// showing picture frameIndex = id.
inline std::unique_ptr<zentrel::Tileset> tileset(int ID, int across, int down, int tw, int th,
                                                 const std::vector<int>& ids) {
    auto ts = std::make_unique<zentrel::Tileset>(ID, -1, "tiles", across, down, tw, th);
    for (int id : ids) {
        if (static_cast<size_t>(id) >= ts->tiles.size()) ts->tiles.resize(id + 1);
        ts->tiles[id] = std::make_unique<zentrel::Tile>(id, -1, "", id, std::vector<int>{100}, nullptr,
                                                        std::nullopt, ts.get());
    }
    return ts;
}

// A format in which every neighbour mask is its own variant (variant index = mask), so a
// cell's stored variant shows its mask directly.
inline std::unique_ptr<zentrel::AutotileFormat> maskFormat() {
    std::vector<std::shared_ptr<zentrel::Corners>> corners;
    for (int i = 0; i < 256; ++i)
        corners.push_back(std::make_shared<zentrel::Corners>(zentrel::Vec2{0, 0}, zentrel::Vec2{1, 0},
                                                             zentrel::Vec2{0, 1}, zentrel::Vec2{1, 1}));
    return std::make_unique<zentrel::AutotileFormat>("masks", 1, 1, 1, corners);
}

}  // namespace tiletest
