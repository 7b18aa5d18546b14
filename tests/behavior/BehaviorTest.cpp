// Live behaviours made from definitions: typed attribute values, the script class contract,
// writing attributes into scripts, starting scripts, and messages and values by name.

#include <gtest/gtest.h>

#include <cmath>

#include "../core/EngineFixture.h"
#include "TestScripts.h"
#include "actors/Actor.h"
#include "actors/Region.h"
#include "behavior/BehaviorManager.h"
#include "motion/Actuate.h"
#include "platform/Log.h"

using namespace zentrel;
using behaviortest::TestBoard;
using behaviortest::TestMover;
using platform::Value;

namespace {

// Shorthand for a visible attribute with a fixed id and name, for tests where only type and value
// matter.
Attribute attribute(const std::string& type, Value value, platform::Object* parent = nullptr) {
    return Attribute(1, "f", "F", std::move(value), type, parent, false);
}

TEST(AttributeTest, ConvertsByTypeName) {
    struct Case {
        const char* type;
        Value value;
        Value expected;
    };
    // A colour packs as alpha, red, green, blue: "255,128,0,255" gives FF, FF, 80, 00. Parts that
    // are missing or no number count as 0, so "10,20,30" has alpha 0, while an empty or null
    // colour is opaque black, negative as a signed int. Integers accept hexadecimal, leading
    // blanks and trailing letters. Only the exact text "true" is true. An unknown type gives null
    // whatever the value.
    const Case cases[] = {
        {"color", "", static_cast<int>(0xFF000000u)},
        {"color", Value(), -16777216},
        {"color", "255,128,0,255", static_cast<int>(0xFFFF8000u)},
        {"color", "10,20,30", 0x000A141E},
        {"color", "1,x", 0x00010000},
        {"int", "0x1F", 31},
        {"int", "  -12abc", -12},
        {"actorgroup", "4", 4},
        {"float", "2.5e1", 25.0},
        {"number", "-0.5", -0.5},
        {"bool", "true", true},
        {"boolean", "True", false},
        {"bool", "1", false},
        {"text", "hello", "hello"},
        {"control", "up", "up"},
        {"actor", "17", 17},
        {"region", "3", 3},
        {"actor", Value(), Value()},
        {"unknown", "5", Value()},
    };
    for (const Case& c : cases) {
        Attribute a = attribute(c.type, c.value);
        Value got = a.getRealValue();
        // Kinds are compared on their own, so an int 25 in place of the float 25.0 fails whatever
        // equality makes of the two.
        EXPECT_EQ(got.kind(), c.expected.kind()) << c.type << " " << c.value.toString();
        EXPECT_EQ(got, c.expected) << c.type << " " << c.value.toString() << " gave " << got.toString();
    }
}

TEST(AttributeTest, NoNumberGivesNaNForFloatsAndIsRetriedForInts) {
    Attribute f = attribute("float", "abc");
    EXPECT_TRUE(std::isnan(f.getRealValue().asFloat()));

    // Only a successful conversion is kept. "none" gives null and is forgotten, "8" is converted
    // and kept, and "9" then comes too late. A value must therefore be changed before its first
    // successful read.
    Attribute i = attribute("int", "none");
    EXPECT_TRUE(i.getRealValue().isNull());
    i.value = "8";  // not memoised: the next call converts again
    EXPECT_EQ(i.getRealValue(), Value(8));
    i.value = "9";  // memoised now
    EXPECT_EQ(i.getRealValue(), Value(8));
}

TEST(AttributeTest, EmptyListsAndMapsAreNew) {
    for (const char* type : {"list", "map"}) {
        Attribute a = attribute(type, "");
        Value v = a.getRealValue();
        EXPECT_EQ(v.kind(), std::string(type) == "list" ? Value::Kind::List : Value::Kind::Map);
        // Null behaves like the empty text. Both containers are empty, so the inequality below
        // means that lists and maps compare by identity, not by contents.
        Attribute b = attribute(type, Value());
        EXPECT_FALSE(b.getRealValue() == v);
    }
}

TEST(ScriptTest, NewScriptAndInternalNames) {
    TestBoard s;
    Script& base = s;
    EXPECT_EQ(base.wrapper, nullptr);
    EXPECT_FALSE(base.scriptInit);
    EXPECT_FALSE(base.checkProperties);
    SceneScript plain;
    EXPECT_TRUE(plain.nameMap.mapRef()->empty());

    s.nameMap.mapRef()->set("Speed", "_Speed");
    // One case for each path: a display name in the map, a field name that is no key and passes
    // through, a name without a mapping, and a mapping that comes with TestBoard itself, as this
    // test adds only "Speed".
    const std::pair<const char*, const char*> names[] = {
        {"Speed", "_Speed"}, {"_Speed", "_Speed"}, {"Rate", "Rate"}, {"Score", "_Score"}};
    for (auto [in, out] : names) EXPECT_EQ(s.toInternalName(in), out) << in;
    // The method is also reachable as a function value by its name, taking its arguments as a
    // list.
    EXPECT_EQ(s.getField("toInternalName").functionRef()->operator()({Value("Speed")}), Value("_Speed"));
}

TEST(ScriptTest, MembersByName) {
    TestBoard s;
    s.scriptInit = true;
    EXPECT_EQ(s.getField("scriptInit"), Value(true));
    // Maps compare by identity, so this shows that the script hands out its own map and not a
    // copy.
    EXPECT_EQ(s.getField("nameMap"), s.nameMap);
    EXPECT_TRUE(s.getField("wrapper").isNull());
    EXPECT_TRUE(s.getField("nothing").isNull());
    EXPECT_EQ(s.getField("FRONT").kind(), Value::Kind::Null);  // statics are not members

    // A method reads as a function bound to the script: calling it with no arguments raises the
    // counter of this very object.
    Value init = s.getField("init");
    ASSERT_TRUE(init.isFunction());
    (*init.functionRef())({});
    EXPECT_EQ(s.inits, 1);

    s.setField("_Score", 12);
    EXPECT_EQ(s._Score, 12);
    // The full text is checked because it also ends up in the log when an attribute cannot be
    // written.
    try {
        s.setField("Score", 3);  // a display name is not a field
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Invalid field:Score");
    }
    EXPECT_EQ(Script::FRONT, 0);
    EXPECT_EQ(Script::MIDDLE, 1);
    EXPECT_EQ(Script::BACK, 2);
    EXPECT_EQ(Script::CHANNELS, 32);
}

TEST(ScriptTest, TweenNumberMovesTheNamedAttribute) {
    TestBoard s;
    // Unlike setField, tweenNumber takes the display name as well as the field name. Zero and
    // negative durations both skip the tween.
    s.tweenNumber("Score", 9, 0.0);  // no duration: the end value at once
    EXPECT_EQ(s._Score, 9);
    s.tweenNumber("_Score", 4, -1.0);
    EXPECT_EQ(s._Score, 4);
    // The tween library keeps its entries in a static table keyed by the target's address. The
    // script is a local, so its entry has to go before another object can get the same address.
    motion::Actuate::stop(motion::TweenTarget(&s), {}, false, false);
    motion::Actuate::targetLibraries.erase(&s);
}

// Fixture with two definitions: "Mover" for actors, with seven attributes of which one is hidden,
// and "Board" for scenes, with one. Tests attach them to managers of their own and look at the
// scripts that come out.
class BehaviorTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Definitions name their script class as text; the classes must be registered before a
        // behaviour is created from them.
        behaviortest::registerTestScripts();
        // A static flag: a test that sets it would otherwise make init fail in the tests after it.
        TestMover::failInit = false;
        // Keyed by the attribute id as text, the same keys under which an attachment gives its
        // values.
        OrderedTable<std::string, Attribute> attrs;
        const auto add = [&](int id, const char* field, const char* type, bool hidden = false) {
            attrs.set(std::to_string(id), Attribute(id, field, field, "", type, nullptr, hidden));
        };
        add(1, "Speed", "float");
        add(2, "Colour", "color");
        add(3, "Items", "list");
        add(4, "Secret", "int", true);
        add(5, "actor", "actor");
        add(6, "Target", "actor");
        add(7, "Zone", "region");
        mover = std::make_unique<Behavior>(nullptr, nullptr, 40, "Mover", "scripts.TestMover", true, true,
                                           std::move(attrs), "actor", false);
        OrderedTable<std::string, Attribute> boardAttrs;
        boardAttrs.set("1", Attribute(1, "Score", "Score", "0", "int", nullptr, false));
        board = std::make_unique<Behavior>(nullptr, nullptr, 41, "Board", "scripts.TestBoard", true, true,
                                           std::move(boardAttrs), "scene", false);
    }

    // The caller has to hold on to the returned pointer: behaviours are given only the bare actor.
    std::shared_ptr<Actor> makeActor(int id) {
        ActorArgs a;
        a.ID = id;
        a.physicsMode = 2;
        return Actor::create(a);
    }

    // An attachment for the mover. Ids 2 (Colour) and 7 (Zone) are left out to show that unnamed
    // attributes are not written. Id 4 is hidden, id 5 tries to replace the owner, and id 6 uses
    // the word for the owner in place of an id.
    BehaviorInstance moverInstance() {
        platform::ValueMap values;
        values.set("1", "4.5");
        values.set("3", Value::list({1, 2}));
        values.set("4", "99");
        values.set("5", "3");
        values.set("6", "thisactor");
        return BehaviorInstance(40, std::move(values));
    }

    // A manager of the actor with the mover attached and started.
    TestMover& attach(BehaviorManager& m, Actor& actor) {
        // Adding only attaches; initScripts writes the attributes and starts the script. The cast
        // throws if the script is of another class, such as the plain one made for an unknown
        // class name. The returned reference is good only while the manager keeps the behaviour.
        m.add(BehaviorManager::createBehavior(*mover, moverInstance(), &actor, engine.get()));
        m.initScripts();
        return dynamic_cast<TestMover&>(*m.list().back()->script);
    }

    // Held by the fixture, so the definitions outlive the managers, which are locals of the tests.
    std::unique_ptr<Behavior> mover, board;
    // As a member it is in place before SetUp runs and catches everything logged during the test.
    platform::LogCapture log;
};

TEST_F(BehaviorTest, OnlyNamedVisibleAttributesAreWritten) {
    auto actor = makeActor(5);
    BehaviorManager m;
    TestMover& s = attach(m, *actor);
    EXPECT_EQ(s._Speed, 4.5);
    EXPECT_EQ(s._Colour, 0);            // not named by the attachment: the constructor's value stays
    EXPECT_EQ(s._Secret, 7);            // hidden
    EXPECT_EQ(s.actor, actor.get());    // "actor" named "actor" is not written over the owner
    EXPECT_EQ(s._Target, actor.get());  // "thisactor" is the owner, not actor 0
    // A started script points back to the behaviour that holds it.
    EXPECT_EQ(s.wrapper, m.list().back().get());
    EXPECT_EQ(s.getField("actor"), platform::detail::objectValue(actor.get()));
    EXPECT_EQ(s.inits, 1);
    EXPECT_TRUE(s.scriptInit);
}

TEST_F(BehaviorTest, ARegionAttributeIsTheEnginesRegionOfThatID) {
    Engine::NO_PHYSICS = true;  // regions without a physics world
    Region* first = engine->createBoxRegion(0, 0, 10, 10);
    Region* second = engine->createBoxRegion(20, 0, 10, 10);
    ASSERT_TRUE(first && second);
    // The ids are pinned because the table relies on them: text that is no number falls back to 0,
    // which is a real region here, while a proper number without a region gives null.
    ASSERT_EQ(first->ID, 0);
    ASSERT_EQ(second->ID, 1);
    struct Case {
        const char* what;
        Value value;
        Region* expected;
    };
    const Case cases[] = {
        {"an id as text", "1", second},
        {"an id as a number", Value(1), second},
        {"a hexadecimal id", "0x1", second},
        {"no region of that id", "7", nullptr},
        {"no number is region 0", "north", first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto actor = makeActor(1);
        BehaviorInstance instance = moverInstance();
        // Key "7" is the Zone attribute, which the common attachment leaves out.
        instance.values.set("7", c.value);
        BehaviorManager m;
        m.add(BehaviorManager::createBehavior(*mover, instance, actor.get(), engine.get()));
        m.initScripts();
        auto& s = dynamic_cast<TestMover&>(*m.list().back()->script);
        EXPECT_EQ(s._Zone, c.expected);
    }
}

TEST_F(BehaviorTest, EveryScriptGetsItsOwnList) {
    auto a1 = makeActor(1), a2 = makeActor(2);
    BehaviorManager m1, m2;
    TestMover& s1 = attach(m1, *a1);
    TestMover& s2 = attach(m2, *a2);
    // Both scripts come from one definition. Each starts with {1, 2}; if the list were kept on the
    // shared definition, the added 3 would show up in the second script too.
    s1._Items.listRef()->push_back(3);
    EXPECT_EQ(s1._Items.listRef()->size(), 3u);
    EXPECT_EQ(s2._Items.listRef()->size(), 2u);
}

TEST_F(BehaviorTest, WritingAnActorFieldWithAnotherObjectStoresNull) {
    auto actor = makeActor(1);
    TestMover s(actor.get());
    // The field exists but the value is no actor: null is stored and nothing is thrown. Only an
    // unknown field name is an error.
    s.setField("actor", Value::list());
    EXPECT_EQ(s.actor, nullptr);
}

TEST_F(BehaviorTest, MissingClassGivesAnEmptySceneScriptAndALogLine) {
    BehaviorManager m;
    // The class name is not registered. Creation must still give a behaviour with some script, so
    // that the manager has no gap and can go on to the next one.
    Behavior nope(nullptr, nullptr, 9, "Ghost", "scripts.Nope", true, true, {}, "scene", false);
    m.add(BehaviorManager::createBehavior(nope, BehaviorInstance(9, {}), engine.get(), engine.get()));
    m.add(BehaviorManager::createBehavior(*board, BehaviorInstance(41, {}), engine.get(), engine.get()));
    m.initScripts();
    EXPECT_TRUE(log.contains("Could not init Behavior: Ghost with scripts.Nope"));
    Script* ghost = m.list()[0]->script.get();
    EXPECT_EQ(ghost->className(), "SceneScript");
    // The plain script is never tied to its behaviour, though the manager still finds the
    // behaviour by name; a message to it simply gives null.
    EXPECT_EQ(ghost->wrapper, nullptr);
    EXPECT_TRUE(m.hasBehavior("Ghost"));
    EXPECT_TRUE(m.call2("Ghost", "tally", {}).isNull());
    EXPECT_EQ(dynamic_cast<TestBoard&>(*m.list()[1]->script).inits, 1);  // the others still start
}

TEST_F(BehaviorTest, InitFailingWithTextIsLoggedAndTriedAgainOnEnable) {
    auto actor = makeActor(1);
    BehaviorManager m;
    TestMover::failInit = true;
    m.add(BehaviorManager::createBehavior(*mover, moverInstance(), actor.get(), engine.get()));
    // Added after the failing behaviour, to show that one failed init does not stop the rest from
    // starting.
    m.add(BehaviorManager::createBehavior(*board, BehaviorInstance(41, {}), engine.get(), engine.get()));
    m.initScripts();
    auto& s = dynamic_cast<TestMover&>(*m.list()[0]->script);
    EXPECT_FALSE(s.scriptInit);
    EXPECT_TRUE(log.contains("Error in when created for behavior: Mover"));
    EXPECT_TRUE(log.contains("no speed"));
    EXPECT_EQ(dynamic_cast<TestBoard&>(*m.list()[1]->script).inits, 1);

    TestMover::failInit = false;
    // The failed start left scriptInit false, and that is what makes enabling run init again.
    m.enableBehavior("Mover");
    EXPECT_TRUE(s.scriptInit);
    // The counter takes in the failed attempt: one from initScripts, one from the enable.
    EXPECT_EQ(s.inits, 2);
}

TEST_F(BehaviorTest, DisabledBehaviourStartsOnItsFirstEnable) {
    auto actor = makeActor(1);
    BehaviorManager m;
    auto b = BehaviorManager::createBehavior(*mover, moverInstance(), actor.get(), engine.get());
    // Switched off before initScripts, which then writes the attributes but does not run init.
    b->enabled = false;
    m.add(std::move(b));
    m.initScripts();
    auto& s = dynamic_cast<TestMover&>(*m.list()[0]->script);
    EXPECT_EQ(s.inits, 0);
    EXPECT_EQ(s._Speed, 4.5);  // attributes are written all the same
    // A message passes a disabled behaviour by, so there is no result.
    EXPECT_TRUE(m.call("bump", {1}).isNull());
    m.enableBehavior("Mover");
    // The second enable must not start the script again; it is marked as started by the first.
    m.enableBehavior("Mover");
    EXPECT_EQ(s.inits, 1);
    EXPECT_TRUE(m.isBehaviorEnabled("Mover"));
}

TEST_F(BehaviorTest, MessagesByName) {
    auto actor = makeActor(1);
    BehaviorManager m;
    m.add(BehaviorManager::createBehavior(*mover, moverInstance(), actor.get(), engine.get()));
    m.add(BehaviorManager::createBehavior(*board, BehaviorInstance(41, {}), engine.get(), engine.get()));
    m.initScripts();
    auto& s = dynamic_cast<TestMover&>(*m.list()[0]->script);
    auto& b = dynamic_cast<TestBoard&>(*m.list()[1]->script);

    // The last called method's result: "bump" only on the mover; "tally" returns nothing.
    EXPECT_EQ(m.call("bump", {Value(6)}), Value(6));
    // A script without the method is handed the message's name instead. It does not count as
    // called, so the 6 from the mover stays the result.
    EXPECT_EQ(b.forwarded, std::vector<std::string>{"bump"});
    EXPECT_TRUE(m.call("tally", {}).isNull());
    EXPECT_EQ(b.tallies, 1);
    EXPECT_EQ(s.forwarded, std::vector<std::string>{"tally"});

    m.call2("Mover", "_customEvent_Hit", {});
    EXPECT_EQ(s.hits, 1);
    // call2 reaches only the behaviour named, and an unknown name gives null without an error.
    EXPECT_EQ(m.call2("Mover", "bump", {Value("x")}), Value("x"));
    EXPECT_TRUE(m.call2("Nobody", "bump", {Value(1)}).isNull());

    m.disableBehavior("Board");
    m.call("tally", {});
    EXPECT_EQ(b.tallies, 1);
    EXPECT_EQ(b.forwarded.size(), 1u);  // nor forwarded

    // Reading maps display names; writing takes field names only.
    EXPECT_EQ(m.getAttribute("Mover", "Speed"), Value(4.5));
    m.setAttribute("Board", "_Score", 5);  // disabled behaviours are written
    EXPECT_EQ(m.getAttribute("Board", "Score"), Value(5));
    // The same name was read successfully above: reading turns "Speed" into "_Speed", writing does
    // not.
    EXPECT_THROW(m.setAttribute("Mover", "Speed", 2.0), ScriptError);
    EXPECT_TRUE(m.getAttribute("Nobody", "Speed").isNull());
    EXPECT_TRUE(log.contains("Warning: Behavior does not exist - Nobody"));

    // A destroyed manager stays usable: it finds no behaviours and answers null.
    m.destroy();
    EXPECT_FALSE(m.hasBehavior("Mover"));
    EXPECT_TRUE(m.call("bump", {Value(1)}).isNull());
}

TEST_F(BehaviorTest, LaterBehaviourOfTheSameNameAnswersSay) {
    BehaviorManager m;
    for (int i = 0; i < 2; ++i)
        m.add(BehaviorManager::createBehavior(*board, BehaviorInstance(41, {}), engine.get(), engine.get()));
    m.initScripts();
    // By name, the one added last is found and the first gets nothing. The broadcast further down
    // reaches both, which brings the first to 1.
    m.call2("Board", "tally", {});
    EXPECT_EQ(dynamic_cast<TestBoard&>(*m.list()[0]->script).tallies, 0);
    EXPECT_EQ(dynamic_cast<TestBoard&>(*m.list()[1]->script).tallies, 1);
    m.call("tally", {});
    EXPECT_EQ(dynamic_cast<TestBoard&>(*m.list()[0]->script).tallies, 1);
}

TEST_F(BehaviorTest, DisableThisBehaviorOnlyOnItsOwnActor) {
    auto actor = makeActor(1);
    auto manager = std::make_unique<BehaviorManager>();
    // Ownership moves to the actor on the next line, so the bare pointer is taken first.
    BehaviorManager* m = manager.get();
    actor->behaviors = std::move(manager);
    TestMover& s = attach(*m, *actor);
    auto scene = std::make_unique<BehaviorManager>();
    // The same name is used in the scene on purpose: a lookup through the wrong manager would
    // switch this one off instead.
    Behavior sameName(nullptr, nullptr, 40, "Mover", "scripts.TestBoard", true, true, {}, "scene", false);
    scene->add(
        BehaviorManager::createBehavior(sameName, BehaviorInstance(40, {}), engine.get(), engine.get()));
    BehaviorManager* sceneManager = scene.get();
    engine->behaviors = std::move(scene);
    s.disableThisBehavior();
    EXPECT_FALSE(m->isBehaviorEnabled("Mover"));
    EXPECT_TRUE(sceneManager->isBehaviorEnabled("Mover"));
    // The static query asks the scene's manager, so it still says enabled although the actor's
    // behaviour is off.
    EXPECT_TRUE(Script::isBehaviorEnabledForScene("Mover"));
}

TEST_F(BehaviorTest, ShoutAnswersTheLastCalledMethodsResult) {
    auto actor = makeActor(1);
    BehaviorManager m;
    m.add(BehaviorManager::createBehavior(*mover, moverInstance(), actor.get(), engine.get()));
    m.add(BehaviorManager::createBehavior(*board, BehaviorInstance(41, {}), engine.get(), engine.get()));
    m.initScripts();
    auto& s = dynamic_cast<TestMover&>(*m.list()[0]->script);
    // Each script that has the method overwrites the result, even with null: in the second call
    // the mover's answer is lost because the board comes after it.
    EXPECT_EQ(m.call("ping", {}), Value("board"));  // both answer: the second one's value
    EXPECT_TRUE(m.call("pong", {}).isNull());       // the second returns nothing
    m.enableBehavior("Mover");                      // started already: init does not run again
    EXPECT_EQ(s.inits, 1);
}

TEST_F(BehaviorTest, AnAttributeTheScriptLacksIsLoggedAndTheOthersAreWritten) {
    auto actor = makeActor(1);
    OrderedTable<std::string, Attribute> attrs;
    // The bad attribute comes first, so the value of Speed proves that the loop goes on after the
    // error.
    attrs.set("1", Attribute(1, "Nope", "Nope", "", "int", nullptr, false));
    attrs.set("2", Attribute(2, "Speed", "Speed", "", "float", nullptr, false));
    Behavior definition(nullptr, nullptr, 40, "Mover", "scripts.TestMover", true, true, std::move(attrs),
                        "actor", false);
    platform::ValueMap values;
    values.set("1", "3");
    values.set("2", "6.5");
    BehaviorManager m;
    m.add(BehaviorManager::createBehavior(definition, BehaviorInstance(40, std::move(values)), actor.get(),
                                          engine.get()));
    m.initScripts();
    EXPECT_TRUE(log.contains("Could not init attribute: Nope - Invalid field:Nope"));
    EXPECT_EQ(dynamic_cast<TestMover&>(*m.list()[0]->script)._Speed, 6.5);
}

TEST_F(BehaviorTest, ListenerBookkeepingFieldsByName) {
    TestBoard s;
    // Adding a listener is what turns checkProperties on; it is false in a new script. The two
    // containers below are compared by identity, so reading by name gives the script's own.
    s.addPropertyChangeListener("_Score", "",
                                Value::function([](const platform::ValueList&) { return Value(); }));
    EXPECT_EQ(s.getField("checkProperties"), Value(true));
    EXPECT_EQ(s.getField("propertyChangeListeners"), s.propertyChangeListeners);
    EXPECT_EQ(s.getField("equalityPairs"), s.equalityPairs);
}

}  // namespace
