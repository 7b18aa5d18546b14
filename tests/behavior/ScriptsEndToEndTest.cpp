// End to end through the data: a behaviours file names two script classes; the fixture game's
// hero carries the actor script and the scene the scene script. The hero falls onto the floor
// and its script shouts its landing to the scene script, which raises a game attribute and saves
// "mySave"; a new engine loads it back. The hero script's mouse listener on the engine stops when
// the hero dies; the scene script's goes on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../actors/FloorFixture.h"
#include "../actors/TypeArgs.h"
#include "actors/Actor.h"
#include "actors/physics/PhysicsWorld.h"
#include "behavior/BehaviorManager.h"
#include "behavior/GameScript.h"
#include "behavior/ScriptRegistry.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "models/Scene.h"
#include "models/Sprite.h"
#include "platform/Clock.h"
#include "platform/Sprite.h"

using namespace zentrel;
using platform::Value;

namespace {

// The hero's script. Its first collision is passed on as a shout, addressed by method name, to the
// scene script, and mouse presses are counted. Physics and input reach it through listeners
// registered in init, so nothing happens before init has run.
class Lander : public GameScript<ActorScript> {
public:
    // Pairs the display names with the names of the fields; "_Height" is also the name in the
    // behaviours file and in the member table.
    explicit Lander(Actor* actor) : GameScript(actor) { names({{"Actor", "actor"}, {"Height", "_Height"}}); }
    void init() override {
        addCollisionListener(actor, guarded([this](Collision&, auto&) {
                                 // The hero can touch the floor more than once. Without this latch
                                 // each further contact would add the bonus and save again, giving
                                 // 6 instead of 3.5 after a second one.
                                 if (landed) return;
                                 landed = true;
                                 shoutToScene("_customEvent_landed");
                             }));
        addMousePressedListener(guarded([](auto&) { ++clicks; }));
    }
    double _Height = 0;
    bool landed = false;
    // Static, so the test can still read the count after the hero has died. SetUp sets it back to
    // zero.
    static inline int clicks = 0;

    // The table extends the one of ActorScript and is built once, on first use. It is what lets
    // the value from the data find _Height by its text name.
    static const platform::MemberTable& members() {
        static const platform::MemberTable table(ActorScript::members(),
                                                 {platform::field<&Lander::_Height>("_Height")});
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

// The scene's script receives the landing, adds its bonus to a game attribute and saves. The shout
// finds its method by text through the member table, so the name there must match the one Lander
// shouts.
class Keeper : public GameScript<SceneScript> {
public:
    Keeper() { names({{"Bonus", "_Bonus"}}); }
    void init() override {
        addMousePressedListener(guarded([](auto&) { ++clicks; }));
    }
    void _customEvent_landed() {
        // An attribute that is not set or not a number counts as 0. In the test it starts at 1 and
        // the bonus is 2.5, which makes 3.5.
        const auto before = numberOf(getGameAttribute("landings"));
        setGameAttribute("landings", before.value_or(0) + _Bonus);
        // The attribute is set before saving; the other way round the file would hold the old
        // value.
        saveGame("mySave", [this](bool ok) { saved = ok; });
    }
    double _Bonus = 0;
    bool saved = false;
    static inline int clicks = 0;

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(
            SceneScript::members(),
            {platform::field<&Keeper::_Bonus>("_Bonus"),
             platform::operation<&Keeper::_customEvent_landed>("_customEvent_landed")});
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }
};

// Builds the game from fixture data with two extra script classes. The replacement files and the
// registered classes have to be in place before load, and the scene is fetched from the loaded
// model only afterwards. A fake clock drives the frames.
class ScriptsEndToEndTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        // The process ID in the name keeps test processes running at the same time out of each
        // other's saves. A leftover directory from an earlier process with the same ID is deleted
        // next.
        saveDir = std::filesystem::temp_directory_path() / ("vorrim-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saveDir);
        ::setenv("VORRIM_SAVE_DIR", saveDir.c_str(), 1);
        // The names must equal the class attributes in the behaviours file below, which is how an
        // entry finds its factory.
        ScriptRegistry::add({"scripts.TestLander", &makeScript<Lander>});
        ScriptRegistry::add({"scripts.TestKeeper", &makeScript<Keeper>});
        // These three are static in Engine and are changed below, so they are kept for TearDown.
        saved = {Engine::SCALE, Engine::screenWidth, Engine::screenHeight};
        Engine::stage = nullptr;
        Engine::NO_PHYSICS = false;
        Engine::SCALE = 1;
        Engine::paused = false;
        Engine::DEBUG_DRAW = false;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::screenWidth = 864;
        Engine::screenHeight = 480;
        Input::resetState();
        // The defaults 1 and 0 differ from the 5 and 2.5 the test expects, so a value that was
        // never attached would show up.
        setFile("assets/data/behaviors.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<behaviors>
  <behavior id="7" name="Lander" class="scripts.TestLander" type="actor">
    <number id="0" name="_Height" fullname="Height" hidden="false" defaultValue="1"/>
  </behavior>
  <behavior id="12" name="Keeper" class="scripts.TestKeeper" type="scene">
    <number id="0" name="_Bonus" fullname="Bonus" hidden="false" defaultValue="0"/>
  </behavior>
</behaviors>
)");
        // The scene keeps only the scene script.
        useFloorData([](std::string scene) {
            scene = replaced(scene, R"(<snip id="7" enabled="true"><attr id="0" val="4"/></snip>)", "");
            return replaced(scene, R"(eventsnippetid="12")", R"(eventsnippetid="-1")");
        });
        load();
        scene = GameModel::get().scenes.find(10)->get();
        scene->load();
        clock.install();
        Lander::clicks = Keeper::clicks = 0;
    }
    void TearDown() override {
        ::unsetenv("VORRIM_SAVE_DIR");
        std::filesystem::remove_all(saveDir);
        Input::resetState();
        Engine::SCALE = saved.scale;
        Engine::screenWidth = saved.w;
        Engine::screenHeight = saved.h;
        FloorFixture::TearDown();
    }
    // The clock has to move first, because the update takes its elapsed time from it.
    void frame(Engine& engine, int ms) {
        clock.advance(ms);
        engine.onUpdate();
    }

    struct Saved {
        double scale;
        int w, h;
    } saved{};
    std::filesystem::path saveDir;
    Scene* scene = nullptr;
    platform::FakeClock clock{1000};
};

// The using line makes initPhysics callable from the test, which sets up the scene by hand.
class PlayEngine : public Engine {
public:
    explicit PlayEngine(platform::DisplayObjectContainer& root) : Engine(root, false) {}
    using Engine::initPhysics;
};

TEST_F(ScriptsEndToEndTest, ALandingIsSavedAndLoadedAndTheDeadHerosListenerStops) {
    platform::Sprite root;
    {
        PlayEngine engine(root);
        // Starts the time measurement at the fake clock's present time, so the first frame lasts
        // 11 ms and not the span since some other start.
        engine.lastTime = clock.time();
        engine.debugLayer = std::make_shared<platform::Sprite>();
        engine.scene = scene;
        engine.initPhysics();
        engine.gameAttributes.set("landings", 1);

        auto terrain = makeFloor(engine, *scene);

        // The scene's behaviours and the hero's, as the data attaches them.
        auto sceneBehaviors = std::make_unique<BehaviorManager>();
        // The manager is moved into the engine on the next line; this reference stays valid
        // because the object itself does not move.
        BehaviorManager& sceneManager = *sceneBehaviors;
        engine.behaviors = std::move(sceneBehaviors);
        Engine::initBehaviors(sceneManager, &scene->behaviorValues, &engine, &engine, true);
        auto* type = dynamic_cast<ActorType*>(Data::get().findResource(30));
        ASSERT_NE(type, nullptr);
        auto hero = Actor::create(typeArgs(engine, *type, 1, 40, 30));
        engine.allActors.set(hero->ID, hero.get());
        auto heroBehaviors = std::make_unique<BehaviorManager>();
        BehaviorManager& heroManager = *heroBehaviors;
        hero->behaviors = std::move(heroBehaviors);
        Engine::initBehaviors(heroManager, &type->behaviorValues, hero.get(), &engine, false);
        // Runs after the behaviours are attached, since it starts their scripts. The count of one
        // collision listener below shows that Lander's init was run.
        hero->initScripts();

        // A cast to a reference throws if the script has another class, so a wrong registration
        // ends the test here.
        auto& keeper = dynamic_cast<Keeper&>(*sceneManager.list().at(0)->script);
        auto& lander = dynamic_cast<Lander&>(*heroManager.list().at(0)->script);
        EXPECT_EQ(keeper._Bonus, 2.5);   // the scene's value
        EXPECT_EQ(lander._Height, 5.0);  // the type's value
        EXPECT_EQ(hero->collisionListenerCount, 1);

        frame(engine, 11);
        // Allows two seconds of fake time, 200 × 10 ms, so a hero that never lands fails the next
        // check instead of looping forever.
        for (int i = 0; i < 200 && !lander.landed; ++i) frame(engine, 10);
        ASSERT_TRUE(lander.landed);
        // Saving reports back during the landing frame itself; no further frame is run before this
        // check.
        EXPECT_TRUE(keeper.saved);
        EXPECT_EQ(engine.getGameAttribute("landings"), Value(3.5));

        // A click reaches both scripts; after the hero dies only the scene script's.
        Input::mousePressed = true;
        frame(engine, 10);
        EXPECT_EQ(Lander::clicks, 1);
        EXPECT_EQ(Keeper::clicks, 1);
        hero->die();
        // The press flag is raised again for the second frame. Keeper's count going up proves that
        // the click arrived, so Lander's unchanged count is due to the hero's death.
        Input::mousePressed = true;
        frame(engine, 10);
        EXPECT_EQ(Lander::clicks, 1);
        EXPECT_EQ(Keeper::clicks, 2);

        // The scene scripts are shut down while the engine, the hero and the floor still exist.
        sceneManager.destroy();
    }
    // The first engine is gone by now, so the value can reach this one only through the save file.
    PlayEngine next(root);
    // Makes sure 3.5 is not there before loading; otherwise the last checks would prove nothing.
    EXPECT_TRUE(next.getGameAttribute("landings").isNull() ||
                next.getGameAttribute("landings") != Value(3.5));
    bool loaded = false;
    // The callback runs before loadGame returns, so the local flag can be checked on the next
    // line.
    Script::loadGame("mySave", [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(next.getGameAttribute("landings"), Value(3.5));
    // The number must also keep its kind through the file: it comes back as a float, not as text.
    EXPECT_EQ(next.getGameAttribute("landings").kind(), Value::Kind::Float);
}

}  // namespace
