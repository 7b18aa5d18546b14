#pragma once
// Builders for scene descriptions and tile-layer files in tests.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "io/GameModel.h"
#include "models/Scene.h"

namespace scenetest {

struct Run {
    int16_t flag, tileset, tile, run;
};

inline std::string be32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
}
inline std::string be16(int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    return {char(u >> 8), char(u)};
}
// One layer block: header and records.
inline std::string block(int32_t id, int32_t z, const std::vector<Run>& runs) {
    std::string b = be32(id) + be32(z);
    for (const Run& r : runs) b += be16(r.flag) + be16(r.tileset) + be16(r.tile) + be16(r.run);
    return b;
}
// The length table from the blocks' own sizes, then the blocks.
inline std::string scn(const std::vector<std::string>& blocks) {
    std::string out;
    for (const std::string& b : blocks) out += be32(static_cast<int32_t>(b.size()));
    for (const std::string& b : blocks) out += b;
    return out;
}

// A description with every required element; `layers` and `extra` go inside the scene element.
inline std::string sceneXml(const std::string& rootAttrs, const std::string& layers = "",
                            const std::string& extra = "") {
    return "<scene " + rootAttrs +
           "><actors/><snippets/><joints/><regions/><terrainRegions/><terrain/><layers>" + layers +
           "</layers>" + extra + "</scene>";
}
inline const char* kSize = R"(width="64" height="48" tilew="16" tileh="16" gravx="0" gravy="0")";
inline std::string tileLayer(int id, int order = 0) {
    return "<layer id=\"" + std::to_string(id) + "\" name=\"L" + std::to_string(id) + "\" order=\"" +
           std::to_string(order) +
           R"(" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="NORMAL"/>)";
}

}  // namespace scenetest

// The fixture data set loaded, with scene files replaceable per test.
class SceneFixture : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        load();
    }
    void TearDown() override {
        zentrel::EngineConfig::NO_PHYSICS = false;
        DataFixture::TearDown();
    }
    zentrel::Scene& scene(int id) { return *zentrel::GameModel::get().scenes.find(id)->get(); }
    // Scene 24 with the given files (nullopt: missing).
    zentrel::Scene& withFiles(std::optional<std::string> xml, std::optional<std::string> scnBytes) {
        setFile("assets/data/scene-24.xml", std::move(xml));
        setFile("assets/data/scene-24.scn", std::move(scnBytes));
        return scene(24);
    }
};
