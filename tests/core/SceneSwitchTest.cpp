// Scene switching frame by frame: the leave and enter transitions, teardown and load, on a fake
// clock.

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "SwitchFixture.h"
#include "behavior/TimedTask.h"
#include "graphics/Layer.h"
#include "models/Group.h"
#include "platform/Shape.h"
#include "transitions/FadeInTransition.h"
#include "transitions/FadeOutTransition.h"

using namespace zentrel;
using switchtest::RecordingTransition;
using Trace = std::vector<std::string>;

namespace {

class SceneSwitchTest : public switchtest::SwitchTest {
protected:
    // Bytes the allocator hands out now; 0 in the sanitizer build, whose allocator does not say.
    static size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
        return 0;
#else
        return mallinfo2().uordblks;
#endif
    }
    int countLines(const std::string& fragment) const {
        int n = 0;
        for (const std::string& t : log.texts()) n += t.find(fragment) != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(SceneSwitchTest, WithoutTransitionsTheNewSceneIsLoadedAtTheNextFrameBeforeItsSteps) {
    engine->switchScene(24, nullptr, nullptr);
    EXPECT_EQ(countLines("Switching to scene 24"), 1);
    EXPECT_EQ(sceneID(), 10);  // the old scene runs on until the frame
    EXPECT_TRUE(take().empty());
    // Until then the switch is under way: a second request (a key held over two steps of one
    // frame) is dropped, not taken as another switch.
    EXPECT_TRUE(engine->isTransitioning());
    engine->switchScene(53, nullptr, nullptr);
    EXPECT_EQ(countLines("Switching to scene"), 1);
    EXPECT_EQ(engine->sceneToEnter, 24);

    frame();
    EXPECT_EQ(take(), (Trace{"cleanup", "load 24", "step"}));
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(engine->leave, nullptr);
    // The default enter transition: inert, never active, never complete, kept until the next switch.
    ASSERT_NE(engine->enter, nullptr);
    EXPECT_EQ(engine->enter->duration, 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(take(), (Trace{"step", "step", "step"}));
    ASSERT_NE(engine->enter, nullptr);
    EXPECT_FALSE(engine->enter->isActive());
    EXPECT_FALSE(engine->enter->isComplete());
    EXPECT_FALSE(engine->isTransitioning());
}

TEST_F(SceneSwitchTest, LeaveThenEnterFrameByFrame) {
    auto leave = std::make_shared<RecordingTransition>("leave", trace);
    auto enter = std::make_shared<RecordingTransition>("enter", trace);
    engine->switchScene(53, leave, enter);
    EXPECT_EQ(take(), (Trace{"leave start"}));
    EXPECT_TRUE(engine->isTransitioning());
    EXPECT_TRUE(engine->isTransitioningOut());

    // The old scene keeps stepping under the leave transition.
    frame();
    EXPECT_EQ(take(), (Trace{"step", "leave update"}));
    EXPECT_EQ(sceneID(), 10);

    // Requests during a transition are dropped whole: no log line, nothing replaced.
    log.clear();
    engine->switchScene(24, nullptr, nullptr);
    EXPECT_EQ(countLines("Switching to scene"), 0);
    EXPECT_EQ(engine->sceneToEnter, 53);
    EXPECT_EQ(engine->leave, leave);
    EXPECT_EQ(engine->enter, enter);
    engine->pause();
    EXPECT_FALSE(engine->isPaused());

    // The leave tween ends; the engine reacts at the next frame, before its steps: the enter
    // transition goes up over the old scene before the teardown.
    leave->stop();
    frame();
    EXPECT_EQ(take(), (Trace{"leave deactivate", "enter start", "leave cleanup", "cleanup", "load 53", "step",
                             "enter update"}));
    EXPECT_EQ(sceneID(), 53);
    EXPECT_EQ(engine->leave, nullptr);
    EXPECT_TRUE(engine->isTransitioning());
    EXPECT_FALSE(engine->isTransitioningOut());

    enter->stop();
    frame();
    EXPECT_EQ(take(), (Trace{"enter deactivate", "enter cleanup", "step"}));
    EXPECT_EQ(engine->enter, nullptr);
    EXPECT_FALSE(engine->isTransitioning());
}

// An enter transition that is complete already is not started; the leave transition's drawing
// still comes down, so the screen is not left covered.
TEST_F(SceneSwitchTest, ACompletedEnterTransitionDoesNotLeaveTheScreenCovered) {
    auto leave = std::make_shared<RecordingTransition>("leave", trace);
    auto enter = std::make_shared<RecordingTransition>("enter", trace);
    enter->stop();
    engine->switchScene(24, leave, enter);
    leave->stop();
    take();
    frame();
    EXPECT_EQ(take(), (Trace{"leave deactivate", "leave cleanup", "cleanup", "load 24", "step"}));
    frame();
    EXPECT_EQ(take(), (Trace{"enter deactivate", "enter cleanup", "step"}));
    EXPECT_EQ(engine->enter, nullptr);
}

TEST_F(SceneSwitchTest, ALeaveTransitionThatRanBeforeIsResetAndPlaysAgain) {
    auto leave = std::make_shared<RecordingTransition>("leave", trace);
    for (int scene : {24, 53}) {
        SCOPED_TRACE(scene);
        engine->switchScene(scene, leave, nullptr);
        EXPECT_FALSE(leave->isComplete());
        frame();
        EXPECT_EQ(sceneID(), scene == 24 ? 10 : 24);  // waits for the leave transition
        leave->stop();
        frame();
        EXPECT_EQ(sceneID(), scene);
        EXPECT_EQ(take(), (Trace{"leave start", "step", "leave update", "leave deactivate", "leave cleanup",
                                 "cleanup", "load " + std::to_string(scene), "step"}));
    }
}

// Durations not above 0 mean no effect; a negative one would never end and keep the engine in
// the transition for good.
TEST_F(SceneSwitchTest, TransitionsWithoutADurationAreReplaced) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Transition(-2).duration, 0);
    EXPECT_TRUE(Transition(-2).isComplete());
    EXPECT_EQ(Transition(nan).duration, 0);
    for (double duration : {0.0, -1.0, nan}) {
        SCOPED_TRACE(duration);
        auto leave = std::make_shared<RecordingTransition>("leave", trace);
        auto enter = std::make_shared<RecordingTransition>("enter", trace);
        leave->duration = duration;  // changed after construction
        enter->duration = duration;
        engine->switchScene(24, leave, enter);
        EXPECT_NE(engine->leave, leave);
        EXPECT_NE(engine->enter, enter);
        frame();
        EXPECT_EQ(take(), (Trace{"cleanup", "load 24", "step"}));
        EXPECT_FALSE(engine->isTransitioning());
    }
}

// Transitions run on the tween clock, so the time a scene load takes counts against the enter
// transition: after a long load a short fade-in ends in the frame's first step, is still drawn
// (in its end state) in that frame, and is dropped at the next one.
TEST_F(SceneSwitchTest, ALongLoadCountsAgainstTheEnterTransition) {
    engine->content = [this](switchtest::SwitchEngine&) { clock.advance(300); };
    auto enter = std::make_shared<FadeInTransition>(0.1);
    engine->switchScene(24, nullptr, enter);
    frame();
    EXPECT_EQ(sceneID(), 24);
    EXPECT_TRUE(enter->isComplete());
    EXPECT_TRUE(engine->isTransitioning());
    ASSERT_NE(enter->rect, nullptr);
    EXPECT_EQ(enter->rect->alpha, 0);
    EXPECT_EQ(enter->rect->parent(), engine->transitionLayer.get());
    engine->content = nullptr;
    frame();
    EXPECT_EQ(engine->enter, nullptr);
    EXPECT_FALSE(engine->isTransitioning());
    EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
}

// A switch without a leave effect is under way until the next frame, as one with an effect is
// until its effect ends: of two requests in one frame the first is carried out, the second dropped.
TEST_F(SceneSwitchTest, OfTwoSwitchesInOneFrameWithoutEffectsTheFirstWins) {
    auto first = std::make_shared<RecordingTransition>("first enter", trace);
    auto second = std::make_shared<RecordingTransition>("second enter", trace);
    engine->switchScene(24, nullptr, first);
    engine->switchScene(53, nullptr, second);
    EXPECT_EQ(engine->enter, first);
    EXPECT_EQ(countLines("Switching to scene"), 1);
    frame();
    EXPECT_EQ(take(), (Trace{"first enter start", "cleanup", "load 24", "step", "first enter update"}));
}

namespace {

// Records the seams that the physics, actor and behaviour code fill, in the order the engine
// runs them, with what exists at that moment.
class SeamEngine : public switchtest::SwitchEngine {
public:
    using SwitchEngine::SwitchEngine;
    std::vector<std::string> seams;

protected:
    void note(const std::string& seam) { seams.push_back(seam); }
    void clearDebugDrawing() override { note("debug drawing"); }
    void destroyBehaviors() override { note("behaviours down"); }
    void destroyCamera() override { note("camera down"); }
    void destroyWorldContents() override { note("world down"); }
    void destroyPooledActors() override { note("pooled actors down"); }
    // The scene description is still loaded here; it is unloaded after the live actors went.
    void destroyLiveActors() override {
        note("live actors down, layers " + std::to_string(scene->layers.size()));
    }
    // The description is read, the atlases, sizes and groups are the new scene's.
    void initPhysics() override {
        note("physics for " + std::to_string(scene->ID) + ", width " + std::to_string(Engine::sceneWidth) +
             (getGroup(GameModel::REGION_ID) ? ", groups" : ""));
    }
    void mountCollisionGrid(Layer& layer) override { note("grid " + std::to_string(layer.ID)); }
    void loadTerrainOutlines() override { note("outlines, layers " + std::to_string(getNumberOfLayers())); }
    void loadRegions() override { note("regions"); }
    void loadTerrainRegions() override { note("terrain regions"); }
    void loadActors() override { note("actors"); }
    void loadCamera() override { note("camera"); }
    void loadJoints() override { note("joints"); }
    void loadDeferredActors() override { note("deferred actors"); }
    void initSceneBehaviors() override { note("scene behaviours"); }
    void initActorScripts() override { note("actor behaviours"); }
};

}  // namespace

// A scene change tears the old scene down and builds the new one through the seams in a fixed
// order: the layers before everything placed on them, the scene's behaviours before the placed
// actors', and no physics world in the simple-collision mode, whose interactive layers get
// their collision grids instead (back to front).
TEST_F(SceneSwitchTest, TheSceneIsTornDownAndBuiltInOrder) {
    const Trace teardown = {"debug drawing", "behaviours down",    "camera down",
                            "world down",    "pooled actors down", "live actors down, layers 4"};
    const Trace build = {"regions", "terrain regions", "actors",           "camera",
                         "joints",  "deferred actors", "scene behaviours", "actor behaviours"};
    auto concat = [](std::initializer_list<Trace> parts) {
        Trace all;
        for (const Trace& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    for (bool noPhysics : {false, true}) {
        SCOPED_TRACE(noPhysics);
        engine.reset();
        root.removeChildren();
        auto seamEngine = std::make_unique<SeamEngine>(root, trace);
        SeamEngine& e = *seamEngine;
        engine = std::move(seamEngine);
        Engine::NO_PHYSICS = noPhysics;
        e.begin(10);
        const Trace grids = noPhysics ? Trace{"grid 7", "grid 1", "grid 2"} : Trace{};
        const Trace physics10 = noPhysics ? Trace{} : Trace{"physics for 10, width 64, groups"};
        EXPECT_EQ(e.seams, concat({physics10, grids, {"outlines, layers 4"}, build}));

        e.seams.clear();
        e.switchScene(24, nullptr, nullptr);
        frame();
        const Trace physics24 = noPhysics ? Trace{} : Trace{"physics for 24, width 864, groups"};
        EXPECT_EQ(
            e.seams,
            concat(
                {teardown, physics24, noPhysics ? Trace{"grid 4"} : Trace{}, {"outlines, layers 1"}, build}));
    }
    Engine::NO_PHYSICS = false;
}

// What a scene change clears and what it keeps.
TEST_F(SceneSwitchTest, TeardownClearsThePerSceneStateAndKeepsTheRest) {
    int calls = 0;
    engine->whenUpdatedListeners.add([&](double, auto&) { ++calls; });
    engine->whenMousePressedListeners.add([&](auto&) { ++calls; });
    engine->hasKeyPressedListeners = true;
    Script::runLater(1000, [&](TimedTask&) { ++calls; });
    engine->setOffscreenTolerance(5, 6, 7, 8);
    engine->setGameAttribute("kept", platform::Value(3));
    auto onTop = std::make_shared<platform::Shape>();
    engine->transitionLayer->addChild(onTop);
    engine->hudLayer->addChild(std::make_shared<platform::Shape>());
    Engine::paused = true;
    engine->groups.remove(4);
    engine->atlasesToLoad.set(3, 3);
    engine->atlasesToUnload.set(3, 3);  // asked for both: not kept

    engine->switchScene(24, nullptr, nullptr);
    frame();
    EXPECT_EQ(sceneID(), 24);
    EXPECT_EQ(calls, 0);  // the step after the load runs none of the old scene's listeners or tasks
    EXPECT_TRUE(engine->tasks.empty());
    EXPECT_EQ(engine->whenUpdatedListeners.size(), 0u);
    EXPECT_FALSE(engine->hasKeyPressedListeners);
    EXPECT_EQ(Engine::paddingTop + Engine::paddingLeft + Engine::paddingBottom + Engine::paddingRight, 0);
    EXPECT_EQ(Engine::sceneWidth, 864);
    EXPECT_EQ(engine->hudLayer->numChildren(), 0);
    // Kept: game attributes, the transition layer's content, the pause flag.
    EXPECT_EQ(engine->getGameAttribute("kept"), platform::Value(3));
    EXPECT_EQ(onTop->parent(), engine->transitionLayer.get());
    EXPECT_TRUE(Engine::paused);
    // The groups are made anew: the game's, then "Regions" under -2.
    ASSERT_NE(engine->getGroup(4), nullptr);
    EXPECT_EQ(engine->getGroup(4)->name, "Enemies");
    ASSERT_NE(engine->getGroup(GameModel::REGION_ID), nullptr);
    EXPECT_EQ(engine->getGroup(GameModel::REGION_ID)->name, "Regions");
    EXPECT_EQ(engine->getGroupByName("Regions"), engine->getGroup(GameModel::REGION_ID));
    EXPECT_EQ(engine->loadedAtlases.find(3), nullptr);
    EXPECT_TRUE(engine->atlasesToLoad.empty());
    EXPECT_TRUE(engine->atlasesToUnload.empty());
}

// The atlases loaded for a scene: those of every scene, the scene's own, the ones asked for;
// a scene that retains atlases keeps every loaded one.
TEST_F(SceneSwitchTest, AtlasesFollowTheScenes) {
    auto loaded = [this] {
        std::vector<int> ids;
        for (const auto& [id, unused] : engine->loadedAtlases) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Scene 10 lists 1, 3 and 2 (besides 0 and an unknown one); the first start asked for 0 and
    // 2, which are for every scene.
    EXPECT_EQ(loaded(), (std::vector<int>{0, 1, 2, 3}));

    // Scene 24 lists none: only the atlases of every scene stay.
    log.clear();
    engine->switchScene(24, nullptr, nullptr);
    frame();
    EXPECT_EQ(loaded(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(log.contains("Unload Atlas: 1"));
    EXPECT_FALSE(log.contains("Unload Atlas: 0"));

    // A scene that retains atlases keeps them, plus the one asked for.
    std::string retaining = switchtest::kScene24;
    retaining.replace(retaining.find("\"false\""), 7, "\"true\"");
    lib->overrides["assets/data/scene-24.xml"] = retaining;
    engine->atlasesToLoad.set(1, 1);
    engine->switchScene(24, nullptr, nullptr);
    frame();
    EXPECT_EQ(loaded(), (std::vector<int>{0, 1, 2}));
}

// A scene whose files are missing or faulty is logged with the file and the fault; the switch
// completes with what could be read and the game runs on.
TEST_F(SceneSwitchTest, FaultySceneFilesAreLoggedAndTheGameRunsOn) {
    struct Case {
        const char* what;
        std::optional<std::string> xml, scn;
        std::string line;
    };
    std::string wrongTyped = switchtest::kScene24;
    wrongTyped.replace(wrongTyped.find("width=\"864\""), 11, "width=\"wide\"");
    const std::vector<Case> cases = {
        {"missing description", std::nullopt, switchtest::kScene24Tiles,
         "assets/data/scene-24.xml: scene 24 not loaded: the description file is missing"},
        {"truncated tile file", switchtest::kScene24, switchtest::kScene24Tiles.substr(0, 6),
         "assets/data/scene-24.scn: scene 24 not loaded: truncated"},
        {"missing tile file", switchtest::kScene24, std::nullopt, "assets/data/scene-24.scn"},
        {"wrong-typed attribute", wrongTyped, switchtest::kScene24Tiles,
         "assets/data/scene-24.xml line 1: scene attribute width is not a number: \"wide\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lib->overrides["assets/data/scene-24.xml"] = c.xml;
        lib->overrides["assets/data/scene-24.scn"] = c.scn;
        log.clear();
        engine->switchScene(24, nullptr, nullptr);
        frame();
        EXPECT_EQ(sceneID(), 24);
        EXPECT_TRUE(log.contains(c.line)) << ::testing::PrintToString(log.texts());
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(take().back(), "step");
        engine->switchScene(10, nullptr, nullptr);
        frame();
        EXPECT_EQ(sceneID(), 10);
    }
}

// A scene whose gravity is no finite number is refused before the switch: one line names the file
// and the attribute, the running scene stays and runs on, and nothing more is logged while it does.
TEST_F(SceneSwitchTest, ASceneWhoseGravityIsNoNumberIsNotEntered) {
    struct Case {
        const char* attribute;
        const char* text;
    };
    for (const Case& c : {Case{"gravx", "nan"}, Case{"gravy", "1e999"}, Case{"gravy", "-inf"}}) {
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.text);
        std::string xml = switchtest::kScene24;
        const std::string sound = std::string(c.attribute) + "=\"0\"";
        xml.replace(xml.find(sound), sound.size(), std::string(c.attribute) + "=\"" + c.text + "\"");
        lib->overrides["assets/data/scene-24.xml"] = xml;
        lib->overrides["assets/data/scene-24.scn"] = switchtest::kScene24Tiles;
        log.clear();
        take();
        engine->switchScene(24, std::make_shared<FadeOutTransition>(0.05),
                            std::make_shared<FadeInTransition>(0.05));
        EXPECT_EQ(engine->leave, nullptr) << "no leave transition started";
        for (int i = 0; i < 10; ++i) frame(20);
        EXPECT_EQ(sceneID(), 10);
        EXPECT_EQ(log.texts(),
                  (std::vector<std::string>{
                      "assets/data/scene-24.xml: scene 24 not loaded: scene attribute " +
                      std::string(c.attribute) + " is not a finite number: \"" + c.text + "\""}));
        const std::vector<std::string> trace = take();
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "cleanup"), 0);
        EXPECT_EQ(trace.back(), "step");
    }
}

// The target's description is read once, by the switch, and the scene is built from that
// reading: a file changed or removed while the old scene is left does not matter.
TEST_F(SceneSwitchTest, TheTargetIsReadOnceAndBuiltFromThatReading) {
    const std::string file = "assets/data/scene-24.xml";
    std::string narrow = switchtest::kScene24, noGravity = switchtest::kScene24;
    narrow.replace(narrow.find("width=\"864\""), 11, "width=\"432\"");
    noGravity.replace(noGravity.find("gravx=\"0\""), 9, "gravx=\"nan\"");
    struct Case {
        const char* what;
        std::optional<std::string> later;
    };
    for (const Case& c :
         {Case{"changed", narrow}, Case{"no gravity", noGravity}, Case{"removed", std::nullopt}}) {
        SCOPED_TRACE(c.what);
        lib->overrides[file] = switchtest::kScene24;
        lib->reads.clear();
        log.clear();
        auto leave = std::make_shared<RecordingTransition>("leave", trace);
        engine->switchScene(24, leave, nullptr);
        lib->overrides[file] = c.later;
        leave->stop();
        frame();
        EXPECT_EQ(sceneID(), 24);
        EXPECT_EQ(Engine::sceneWidth, 864);
        EXPECT_EQ(lib->reads[file], 1);
        EXPECT_EQ(countLines("not loaded"), 0) << ::testing::PrintToString(log.texts());
        engine->switchScene(10, nullptr, nullptr);
        frame();
        ASSERT_EQ(sceneID(), 10);
    }
}

// A scene switched to again and again leaves nothing behind: the display lists, the tween
// library and (outside the sanitizer build, which checks leaks itself) the heap stay as they
// were after the first hundred switches. Every tenth switch fades out and in.
TEST_F(SceneSwitchTest, SwitchingAThousandTimesKeepsMemoryFlat) {
    struct Snapshot {
        int master, hud, transitions;
        size_t tweenTargets;
        size_t heap;
    };
    auto snapshot = [this] {
        return Snapshot{engine->master->numChildren(), engine->hudLayer->numChildren(),
                        engine->transitionLayer->numChildren(), motion::Actuate::targetLibraries.size(),
                        heapInUse()};
    };
    Snapshot first{};
    for (int i = 1; i <= 1000; ++i) {
        const int next = i % 2 ? 24 : 10;
        if (i % 10 == 0) {
            engine->switchScene(next, std::make_shared<FadeOutTransition>(0.05),
                                std::make_shared<FadeInTransition>(0.05));
            while (engine->leave || engine->enter) frame(20);
        } else {
            engine->switchScene(next, nullptr, nullptr);
            frame();
        }
        ASSERT_EQ(sceneID(), next);
        log.clear();
        trace.clear();
        if (i == 100) first = snapshot();
    }
    Snapshot last = snapshot();
    EXPECT_EQ(last.master, first.master);
    EXPECT_EQ(last.hud, 0);
    EXPECT_EQ(last.transitions, 0);
    EXPECT_EQ(last.tweenTargets, first.tweenTargets);
    if (first.heap > 0) {
        EXPECT_LT(last.heap, first.heap + 512 * 1024) << "heap grew by " << last.heap - first.heap;
    }
}

// Scripts reach the switch by name, with transitions as values.
TEST_F(SceneSwitchTest, SwitchingByName) {
    auto leave = std::make_shared<RecordingTransition>("leave", trace);
    engine->callMethod(
        "switchScene",
        {platform::Value(53), platform::Value(std::shared_ptr<platform::Object>(leave)), platform::Value()});
    EXPECT_EQ(engine->leave, leave);
    EXPECT_EQ(engine->sceneToEnter, 53);
    EXPECT_EQ(engine->callMethod("isTransitioningOut", {}), platform::Value(true));
    leave->stop();
    frame();
    EXPECT_EQ(sceneID(), 53);
}

// An unknown scene loads the default one; with the default gone too the game cannot go on: the
// frame reports it (the program ends with the error) instead of running on without a scene.
TEST_F(SceneSwitchTest, AnUnknownSceneFallsBackToTheDefaultOrEndsTheGame) {
    engine->switchScene(999, nullptr, nullptr);
    frame();
    EXPECT_EQ(sceneID(), 10);
    engine->switchScene(24, nullptr, nullptr);
    frame();
    GameModel::get().scenes.remove(10);
    engine->switchScene(999, nullptr, nullptr);
    EXPECT_THROW(frame(), SceneError);
    EXPECT_TRUE(log.contains("Could not load scene: 999"));
    EXPECT_EQ(engine->scene, nullptr);
    EXPECT_EQ(engine->master->numChildren(), 0);
}
