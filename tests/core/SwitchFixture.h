#pragma once
// An engine after its first start on the fixture data set (scene 10), on a fake clock and
// without a stage, whose scene loads and teardowns, steps and transitions write into one trace.
// Scene 24 gets a small description of its own; scene 53 has no files.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../fixtures/FixtureLibrary.h"
#include "behavior/Script.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "io/Data.h"
#include "io/GameModel.h"
#include "models/Scene.h"
#include "motion/Actuate.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace switchtest {

// The fixture game's tileset, "Cave".
constexpr int kCaveTileset = 63;

class SwitchEngine : public zentrel::Engine {
public:
    SwitchEngine(platform::DisplayObjectContainer& root, std::vector<std::string>& trace)
        : Engine(root, false), trace(trace) {}
    void loadScene(int sceneID) override {
        trace.push_back("load " + std::to_string(sceneID));
        Engine::loadScene(sceneID);
    }
    void cleanup() override {
        trace.push_back("cleanup");
        Engine::cleanup();
    }
    // Puts a scene's own content up (tests draw each scene in its own colour).
    std::function<void(SwitchEngine&)> content;

protected:
    void updateWorld(double) override { trace.push_back("step"); }
    void loadActors() override {
        if (content) content(*this);
    }

private:
    std::vector<std::string>& trace;
};

// A transition whose end the test decides (stop()), recording what the engine does with it.
class RecordingTransition : public zentrel::Transition {
public:
    RecordingTransition(std::string name, std::vector<std::string>& trace, double duration = 1)
        : Transition(duration), name(std::move(name)), trace(&trace) {}
    void start() override {
        active = true;
        trace->push_back(name + " start");
    }
    void deactivate() override {
        Transition::deactivate();
        trace->push_back(name + " deactivate");
    }
    void cleanup() override { trace->push_back(name + " cleanup"); }
    void update(double) override { trace->push_back(name + " update"); }
    std::string name;
    std::vector<std::string>* trace;
};

inline const char* kScene24 =
    R"(<scene depth="1" width="864" height="480" tilew="16" tileh="16" gravx="0" gravy="0">)"
    R"(<actors/><snippets/><joints/><regions/><terrainRegions/><terrain/><layers>)"
    R"(<layer id="4" name="Only" order="0" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="NORMAL"/>)"
    R"(</layers><atlases retainAtlases="false" members=""/></scene>)";

// One layer block (id 4, z 0) without tiles, after its length.
inline const std::string kScene24Tiles("\0\0\0\x08\0\0\0\x04\0\0\0\0", 12);

// One layer of a scene made by SwitchTest::loadLayers; `order` as the scene file writes it (0 is
// the front).
struct LayerSpec {
    int id;
    std::string name;
    int order;
    bool background = false;
};

class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        zentrel::Data::reset();
        zentrel::Input::resetState();
        lib = &fixtures::installLibrary(ZENTREL_FIXTURES "/game");
        lib->overrides["assets/data/scene-24.xml"] = std::string(kScene24);
        lib->overrides["assets/data/scene-24.scn"] = kScene24Tiles;
        clock.install();
        zentrel::Engine::stage = nullptr;
        zentrel::Engine::paused = false;
        zentrel::Engine::NO_PHYSICS = false;
        zentrel::Engine::createFadeIn = [] { return nullptr; };
        start();
    }
    // A new engine after its first start on scene 10.
    void start() {
        engine.reset();
        root.removeChildren();
        engine = std::make_unique<SwitchEngine>(root, trace);
        engine->content = content;
        engine->begin(10);
        trace.clear();
    }
    void TearDown() override {
        engine.reset();
        zentrel::motion::Actuate::reset();
        zentrel::Engine::createFadeIn = nullptr;
        zentrel::Engine::paused = false;
        zentrel::Data::reset();
        zentrel::Input::resetState();
        platform::Assets::reset();
    }
    // One frame `ms` after the previous one.
    void frame(int ms) {
        clock.advance(ms);
        engine->onUpdate();
    }
    // A frame that runs exactly one step.
    void frame() { frame(engine->acc > 0 ? 10 : 11); }
    // Switches to scene 24 with these layers (one empty tile block per tile layer), cells of
    // `tile` pixels and the scene size given.
    void loadLayers(const std::vector<LayerSpec>& specs, int tile = 16, int width = 864, int height = 480) {
        std::string xml, scn, table;
        int depth = 0;
        for (const LayerSpec& l : specs) {
            const std::string common =
                " id=\"" + std::to_string(l.id) + "\" name=\"" + l.name + "\" order=\"" +
                std::to_string(l.order) +
                R"(" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="NORMAL")";
            if (l.background) {
                xml += "<background" + common + R"( rid="50" customScrollFactor="false"/>)";
            } else {
                xml += "<layer" + common + "/>";
                table += be32(8);
                scn += be32(l.id) + be32(depth++);
            }
        }
        const std::string t = std::to_string(tile);
        lib->overrides["assets/data/scene-24.xml"] =
            "<scene depth=\"" + std::to_string(depth) + "\" width=\"" + std::to_string(width) +
            "\" height=\"" + std::to_string(height) + "\" tilew=\"" + t + "\" tileh=\"" + t +
            R"(" gravx="0" gravy="0">)"
            R"(<actors/><snippets/><joints/><regions/><terrainRegions/><terrain/><layers>)" +
            xml + "</layers></scene>";
        lib->overrides["assets/data/scene-24.scn"] = table + scn;
        engine->switchScene(24, nullptr, nullptr);
        frame();
        ASSERT_EQ(sceneID(), 24);
    }
    static std::string be32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    }
    // The trace since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> t;
        t.swap(trace);
        return t;
    }
    int sceneID() const { return engine->scene ? engine->scene->ID : -100; }

    platform::FakeClock clock{1000};
    platform::LogCapture log;
    fixtures::FixtureLibrary* lib = nullptr;
    platform::Sprite root;
    std::vector<std::string> trace;
    std::function<void(SwitchEngine&)> content;  // each scene's own display content
    std::unique_ptr<SwitchEngine> engine;
};

}  // namespace switchtest
