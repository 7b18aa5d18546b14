// The engine's behaviour steps: attachments made into live behaviours, the scene's behaviours
// started at load and answering messages until the scene is torn down, and an actor's
// behaviours started by its initScripts.

#include <gtest/gtest.h>

#include "../core/EngineFixture.h"
#include "../io/DataFixture.h"
#include "TestScripts.h"
#include "actors/Actor.h"
#include "behavior/BehaviorManager.h"
#include "models/Scene.h"

using namespace zentrel;
using behaviortest::TestBoard;
using behaviortest::TestMover;
using platform::Value;

namespace {

// The engine's scene steps called one at a time.
class StepEngine : public enginetest::TracingEngine {
public:
    using Engine::destroyBehaviors;
    using Engine::initSceneBehaviors;
    using TracingEngine::TracingEngine;
};

// Each test starts with two behaviour definitions put into the loaded data by hand: 41 "Board" for
// scenes and 40 "Mover" for actors. The tests then attach them through BehaviorInstance values
// that carry the same ids, so an attachment with another id, such as 77, has no definition to be
// built from.
class SceneBehaviorsTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        behaviortest::registerTestScripts();
        // A static switch of the script class, so it is set back here in case an earlier test left
        // it raised.
        TestMover::failInit = false;
        // The data must be loaded before the definitions below are added to Data::get().
        load();
        OrderedTable<std::string, Attribute> boardAttrs;
        // The key is the attribute's id as text. An attachment refers to an attribute by this key,
        // while scripts ask for it by its name, "Score".
        boardAttrs.set("1", Attribute(1, "Score", "Score", "0", "int", nullptr, false));
        boardAttrs.set("2", Attribute(2, "Log", "Log", "", "list", nullptr, false));
        Data::get().behaviors.set(
            41, std::make_unique<Behavior>(nullptr, nullptr, 41, "Board", "scripts.TestBoard", true, true,
                                           std::move(boardAttrs), "scene", true));
        OrderedTable<std::string, Attribute> moverAttrs;
        moverAttrs.set("1", Attribute(1, "Speed", "Speed", "1", "float", nullptr, false));
        Data::get().behaviors.set(
            40, std::make_unique<Behavior>(nullptr, nullptr, 40, "Mover", "scripts.TestMover", true, true,
                                           std::move(moverAttrs), "actor", false));
        engine = std::make_unique<StepEngine>(root, trace);
        // The engine gets a bare pointer to the fixture's scene, so a test can fill
        // scene.behaviorValues directly and the engine sees it.
        engine->scene = &scene;
    }
    void TearDown() override {
        // The engine goes first, while root, scene and trace, which it was given, are still alive
        // and before the base fixture takes its own state down.
        engine.reset();
        DataFixture::TearDown();
    }
    // Builds an attachment from pairs of attribute id and value. Nothing here sets the enabled
    // flag, so a test that wants a disabled attachment has to clear it itself.
    static BehaviorInstance instance(int id, std::initializer_list<std::pair<const char*, Value>> values) {
        platform::ValueMap map;
        for (const auto& [k, v] : values) map.set(k, v);
        return BehaviorInstance(id, std::move(map));
    }

    platform::Sprite root;
    Scene scene{10, "test scene"};
    std::vector<std::string> trace;
    std::unique_ptr<StepEngine> engine;
};

TEST_F(SceneBehaviorsTest, AttachmentsBecomeLiveBehaviours) {
    OrderedTable<std::string, BehaviorInstance> values;
    // Board has no attribute "9". That value is dropped without becoming an attribute, as the key
    // list checked below holds only "2" and "1".
    values.set("41", instance(41, {{"1", "5"}, {"9", "ignored"}}));
    values.set("77", instance(77, {}));
    BehaviorInstance off = instance(40, {});
    off.enabled = false;
    values.set("40", off);
    BehaviorManager m;
    Engine::initBehaviors(m, &values, engine.get(), engine.get(), false);

    ASSERT_EQ(m.list().size(), 1u);  // a disabled attachment gets no behaviour at all
    EXPECT_TRUE(log.contains("Non-Existent Behavior ID (Init): 77"));
    const Behavior& b = *m.list()[0];
    EXPECT_EQ(b.name, "Board");
    EXPECT_TRUE(b.enabled);
    EXPECT_FALSE(b.drawable);
    EXPECT_EQ(b.parent, engine.get());
    // The attachment gives no value for "2", yet the attribute is there: those without a value of
    // their own are filled in from the definition.
    EXPECT_EQ(b.attributes.keys(), (std::vector<std::string>{"2", "1"}));  // the event's list first
    EXPECT_EQ(b.script, nullptr);                                          // not started
    // The event's list is a new one, never the definition's.
    EXPECT_EQ(b.attributes.find("2")->value.listRef()->size(), 0u);
}

TEST_F(SceneBehaviorsTest, SceneBehavioursAnswerUntilTeardown) {
    scene.behaviorValues.set("41", instance(41, {{"1", "3"}}));
    engine->makeSceneBehaviors();
    engine->initSceneBehaviors();
    // The attachment's text "3" replaces the definition's default "0" and comes out as a number,
    // because Score is declared as an "int".
    EXPECT_EQ(engine->getValue("Board", "Score"), Value(3));
    // One message by behaviour name and one to all behaviours. Both reach Board, which gives the 2
    // tallies checked below.
    engine->say("Board", "tally", {});
    engine->shout("tally", {});
    // The attribute is found with a leading underscore as well as without one, as in the getValue
    // call above.
    EXPECT_EQ(Script::getValueForScene("Board", "_Score"), Value(3));
    auto* manager = dynamic_cast<BehaviorManager*>(engine->behaviors.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(dynamic_cast<TestBoard&>(*manager->list()[0]->script).tallies, 2);
    EXPECT_EQ(dynamic_cast<TestBoard&>(*manager->list()[0]->script).inits, 1);

    engine->destroyBehaviors();
    EXPECT_FALSE(Script::sceneHasBehavior("Board"));
    // A message to a behaviour that is gone gives a null value instead of failing.
    EXPECT_TRUE(engine->say("Board", "tally", {}).isNull());
}

TEST_F(SceneBehaviorsTest, AnActorsBehavioursStartWithItsScripts) {
    OrderedTable<std::string, BehaviorInstance> values;
    values.set("40", instance(40, {{"1", "2.5"}}));
    // The same attachment is tried in both modes. Mode 1 starts the script, so Speed reads 2.5;
    // mode 2 leaves it unstarted, so the same question gives a null value.
    for (int mode : {1, 2}) {
        ActorArgs a;
        a.ID = 3;
        a.physicsMode = mode;
        a.engine = engine.get();
        a.behaviorValues = &values;
        auto actor = Actor::create(a);
        // Checked before initScripts, which shows that Actor::create already builds the behaviours
        // and that initScripts only starts them.
        ASSERT_TRUE(actor->behaviors->hasBehavior("Mover"));
        actor->initScripts();
        // In the mode without shapes the behaviours are built but never started.
        EXPECT_EQ(actor->getValue("Mover", "Speed"), mode == 2 ? Value() : Value(2.5)) << mode;
    }
}

TEST_F(SceneBehaviorsTest, MessagesToAnActorsBehaviours) {
    OrderedTable<std::string, BehaviorInstance> values;
    values.set("40", instance(40, {{"1", "2.5"}}));
    ActorArgs a;
    a.ID = 4;
    a.physicsMode = 1;
    a.engine = engine.get();
    a.behaviorValues = &values;
    auto actor = Actor::create(a);
    actor->initScripts();
    // The reference points into the live script owned by the actor's behaviour, so it may be used
    // only while actor exists. A script of another type would throw here and fail the test.
    auto& s = dynamic_cast<TestMover&>(*dynamic_cast<BehaviorManager&>(*actor->behaviors).list()[0]->script);

    // The handler's result comes back to the caller: 8 in, 8 out. The shout on the next line goes
    // through the script itself and returns its answer in the same way.
    EXPECT_EQ(actor->say("Mover", "bump", {Value(8)}), Value(8));
    EXPECT_EQ(s.shout("bump", {Value(9)}), Value(9));
    actor->say("Mover", "_customEvent_Hit", {});
    EXPECT_EQ(s.hits, 1);
    // Written as "_Speed" and read back as "Speed": both spellings name one attribute.
    s.setValue("Mover", "_Speed", 6.0);
    EXPECT_EQ(s.getValue("Mover", "Speed"), Value(6.0));
    // An unknown behaviour name leaves a warning in the log and changes nothing else the test
    // looks at.
    actor->setValue("Nobody", "_Speed", 1.0);
    EXPECT_TRUE(log.contains("Warning: Behavior does not exist - Nobody"));

    actor->disableBehavior("Mover");
    // The same message returned its argument a few lines earlier. While the behaviour is disabled
    // it is not delivered, so the result is null.
    EXPECT_TRUE(actor->say("Mover", "bump", {Value(1)}).isNull());
    EXPECT_FALSE(actor->isBehaviorEnabled("Mover"));
    actor->enableAllBehaviors();
    EXPECT_TRUE(actor->isBehaviorEnabled("Mover"));
    EXPECT_EQ(s.inits, 1);  // enabling all runs no init
    EXPECT_TRUE(actor->hasBehavior("Mover"));
    EXPECT_FALSE(actor->hasBehavior("Board"));
}

}  // namespace
