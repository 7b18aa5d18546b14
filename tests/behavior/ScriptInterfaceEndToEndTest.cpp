// End to end through the data and the scripting interface: a scene's event script, named by the
// behaviours file, hears a mouse release, finds the tile under the pointer, puts a recycled actor
// on it, plays a sound on the first free channel and, 900 ms later, switches scene with a
// crossfade. The stage is drawn before and after: the actor shows on its tile, then the other
// scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../core/SwitchFixture.h"
#include "actors/Actor.h"
#include "behavior/GameScript.h"
#include "behavior/Script.h"
#include "behavior/ScriptRegistry.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "models/Scene.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "models/Tileset.h"
#include "platform/Audio.h"
#include "platform/BitmapData.h"
#include "platform/Stage.h"

using namespace zentrel;

namespace {

constexpr int kHero = 30, kSound = 40, kCell = 32;

// The scene script under test, as a game script would be written.
class Placer : public GameScript<SceneScript> {
public:
    void init() override {
        addMouseReleasedListener(guarded([](auto&) {
            const int col = getTilePosition(0, getMouseX()), row = getTilePosition(1, getMouseY());
            if (!getTileAt(row, col, 0, "2")) return;
            placed = createRecycledActor(getActorType(kHero), col * kCell, row * kCell, FRONT);
            playSound(getSound(kSound));
            runLater(900, [](TimedTask&) { switchScene(10, createCrossfadeTransition(0.3)); });
        }));
    }
    static inline Actor* placed = nullptr;
};

class ScriptInterfaceEndToEnd : public switchtest::SwitchTest {
protected:
    void SetUp() override {
        ScriptRegistry::add({"scripts.TestPlacer", &makeScript<Placer>});
        Placer::placed = nullptr;
        SwitchTest::SetUp();
        auto backend = std::make_unique<platform::FakeAudioBackend>();
        ASSERT_TRUE(platform::Audio::installBackend(std::move(backend)));
        // Half a second of silence in the fake back end's raw format.
        lib->overrides["assets/sfx/sound-40.ogg"] = std::string(size_t(500) * 441 / 10 * 4, '\0');
        lib->overrides["assets/data/behaviors.xml"] = R"(<?xml version="1.0" encoding="utf-8"?>
<behaviors>
  <behavior id="20" name="Placer" class="scripts.TestPlacer" type="scene"/>
</behaviors>
)";
        // Scene 24: one tile layer of 32-pixel cells on the whole screen, with the script.
        lib->overrides["assets/data/scene-24.xml"] =
            R"(<scene depth="1" width="864" height="480" tilew="32" tileh="32" gravx="0" gravy="0" eventsnippetid="20">)"
            R"(<actors/><snippets><snip id="20" enabled="true"/></snippets><joints/><regions/>)"
            R"(<terrainRegions/><terrain/><layers>)"
            R"(<layer id="2" name="tile" order="0" scrollFactorX="1" scrollFactorY="1" opacity="100" blendMode="NORMAL"/>)"
            R"(</layers></scene>)";
        lib->overrides["assets/data/scene-24.scn"] = be32(8) + be32(2) + be32(0);
        Data::reset();
        start();  // a new engine on the new data
        engine->createChannels();

        platform::StageOptions o;
        o.width = 864;
        o.height = 480;
        o.frameRate = 65;
        o.backgroundColor = 0x000000;
        o.title = "The Vorrim";
        stage = platform::Stage::create(o);
        ASSERT_NE(stage, nullptr) << "no stage: SDL or OpenGL did not start";
        stage->addChild(std::shared_ptr<platform::DisplayObject>(std::shared_ptr<void>(), &root));
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        stage.reset();
        if (engine) engine->channels.clear();
        platform::Audio::shutdown();
        Input::resetState();
        SwitchTest::TearDown();
    }
    std::unique_ptr<platform::Stage> stage;
};

TEST_F(ScriptInterfaceEndToEnd, AReleaseOnATilePlacesAnActorPlaysASoundAndSwitchesWithACrossfade) {
    engine->switchScene(24, nullptr, nullptr);
    frame();
    ASSERT_EQ(sceneID(), 24);
    // A floor of tiles along row 10; the pointer goes to column 5 of it.
    for (int col = 0; col < 27; ++col) Script::setTileAt(10, col, 0, "2", switchtest::kCaveTileset, 0);
    frame();
    const int x = 5 * kCell + 10, y = 10 * kCell + 12;
    const auto before = stage->readPixels();

    // A release over an empty cell does nothing; over the floor it places the actor.
    Input::onMouseDown(x, y - 3 * kCell);
    Input::onMouseUp(x, y - 3 * kCell);
    frame();  // the press
    frame();  // the release
    EXPECT_EQ(Placer::placed, nullptr);
    Input::onMouseDown(x, y);
    frame();
    Input::onMouseUp(x, y);
    frame();
    ASSERT_NE(Placer::placed, nullptr);
    EXPECT_EQ(Placer::placed->getX(true), 5 * kCell);
    EXPECT_EQ(Placer::placed->getY(true), 10 * kCell);
    EXPECT_NE(engine->channels[0]->currentSound, nullptr) << "played on the first free channel";

    // The actor shows on its tile.
    const auto placedShot = stage->readPixels();
    int changed = 0;
    for (int py = 10 * kCell; py < 11 * kCell; ++py)
        for (int px = 5 * kCell; px < 6 * kCell; ++px)
            changed += before->getPixel32(px, py) != placedShot->getPixel32(px, py);
    EXPECT_GT(changed, kCell * kCell / 4);

    // 900 ms later the crossfade starts; once it is over, scene 10 shows.
    for (int ms = 0; ms < 850; ms += 10) frame();
    EXPECT_EQ(sceneID(), 24);
    bool crossfading = false;
    for (int ms = 0; ms < 1000 && (sceneID() != 10 || engine->isTransitioning()); ms += 10) {
        frame();
        crossfading = crossfading || engine->isTransitioning();
    }
    EXPECT_TRUE(crossfading);
    EXPECT_EQ(sceneID(), 10);
    const auto after = stage->readPixels();
    int differ = 0;
    for (int py = 0; py < 480; py += 4)
        for (int px = 0; px < 864; px += 4)
            differ += after->getPixel32(px, py) != placedShot->getPixel32(px, py);
    EXPECT_GT(differ, 100) << "the other scene shows";

    // Kept for a look: <build>/e2e-shots/placed.png and switched.png.
    const std::filesystem::path shots = std::filesystem::path(ZENTREL_BINARY_DIR) / "e2e-shots";
    std::filesystem::create_directories(shots);
    placedShot->savePNG((shots / "placed.png").string());
    after->savePNG((shots / "switched.png").string());
}

}  // namespace
