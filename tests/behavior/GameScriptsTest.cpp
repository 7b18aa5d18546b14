// The shape every game script shares: the registry knows every class that the game's own
// behaviors.xml names, each class answers the attributes the data writes, defaults stay where the
// data is silent, and listeners of a disabled behaviour return at their guard.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "actors/Actor.h"
#include "behavior/BehaviorManager.h"
#include "behavior/GameScript.h"
#include "behavior/ScriptRegistry.h"
#include "behavior/TimedTask.h"
#include "io/BehaviorReader.h"
#include "platform/Log.h"
#include "scripts/ScriptShapes.h"

using namespace zentrel;
using platform::Value;

namespace {

std::shared_ptr<Actor> makeActor(int id) {
    ActorArgs a;
    a.ID = id;
    a.physicsMode = 2;
    return Actor::create(a);
}

// The game's behaviour definitions as the engine reads them.
std::vector<std::unique_ptr<Behavior>> gameBehaviors() {
    pugi::xml_document doc;
    const std::string path = std::string(ZENTREL_SOURCE_DIR) + "/assets/data/behaviors.xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    std::vector<std::unique_ptr<Behavior>> out;
    for (pugi::xml_node b : doc.child("behaviors").children("behavior"))
        out.push_back(BehaviorReader::readBehavior(XmlView(b, nullptr)));
    return out;
}

// What a field holds for the attribute default the data declares.
Value declaredDefault(const Attribute& a) {
    const std::string& d = a.value.asString();  // a definition keeps the declared default
    if (a.type == "number") return d.empty() ? Value(0.0) : Value(std::stod(d));
    if (a.type == "boolean") return d == "true";
    if (a.type == "text") return d;
    if (a.type == "color") return d.empty() ? 0 : std::stoi(d);
    if (a.type == "actor") return Value();
    return Value();  // control and animation names: null until the data sets them
}

TEST(GameScriptsTest, EveryClassTheGameDataNamesIsRegisteredWithItsAttributes) {
    const auto behaviors = gameBehaviors();
    ASSERT_GT(behaviors.size(), 150u);
    auto actor = makeActor(1);
    std::set<std::string> named;
    for (const auto& b : behaviors) {
        SCOPED_TRACE(b->classname);
        named.insert(b->classname);
        const ScriptClass* cls = ScriptRegistry::find(b->classname);
        ASSERT_NE(cls, nullptr);
        std::shared_ptr<Script> s = cls->create(actor.get());
        const bool actorScript = dynamic_cast<ActorScript*>(s.get()) != nullptr;
        EXPECT_EQ(actorScript, b->type == "actor");
        EXPECT_FALSE(s->scriptInit);
        if (actorScript) {
            EXPECT_EQ(dynamic_cast<ActorScript&>(*s).actor, actor.get());
        }
        // Actor behaviours name their actor; event scripts and scene scripts do not.
        EXPECT_EQ(s->toInternalName("Actor") == "actor", actorScript && !b->isEvent);
        for (const auto& [id, a] : b->attributes) {
            SCOPED_TRACE(a.fullName);
            EXPECT_EQ(s->toInternalName(a.fullName), a.fieldName);
            const platform::Member* m = s->memberTable().find(a.fieldName);
            ASSERT_TRUE(m && m->get && m->set);
            EXPECT_EQ(s->getField(a.fieldName), declaredDefault(a));
        }
    }
    // ... and the registry holds no class the data does not name, but the window setter that no
    // actor type carries.
    std::set<std::string> unnamed;
    for (const ScriptClass& c : ScriptRegistry::gameClasses())
        if (!named.count(std::string(c.name))) unnamed.insert(std::string(c.name));
    EXPECT_EQ(unnamed, std::set<std::string>{"scripts.Testy"});
    EXPECT_EQ(ScriptRegistry::gameClasses().size(), named.size() + 1);
}

TEST(GameScriptsTest, FourWayMovementShape) {
    auto actor = makeActor(1);
    const ScriptClass* cls = ScriptRegistry::find("scripts.Design_57_57_4WayMovement");
    ASSERT_NE(cls, nullptr);
    std::shared_ptr<Script> s = cls->create(actor.get());
    const std::pair<const char*, const char*> names[] = {
        {"Down Control", "_DownControl"},
        {"Actor", "actor"},
        {"Left Control", "_LeftControl"},
        {"Right Control", "_RightControl"},
        {"Move X", "_MoveX"},
        {"Move Y", "_MoveY"},
        {"Stop Turning", "_StopTurning"},
        {"Speed", "_Speed"},
        {"Prefer X", "_PreferX"},
        {"Diagonal Stop", "_DiagonalStop"},
        {"Use Controls", "_UseControls"},
        {"X Idle", "_XIdle"},
        {"Y Idle", "_YIdle"},
        {"Up Animation (Idle)", "_UpAnimationIdle"},
        {"Up Animation", "_UpAnimation"},
        {"Down Animation (Idle)", "_DownAnimationIdle"},
        {"Down Animation", "_DownAnimation"},
        {"Left Animation (Idle)", "_LeftAnimationIdle"},
        {"Left Animation", "_LeftAnimation"},
        {"Right Animation (Idle)", "_RightAnimationIdle"},
        {"Right Animation", "_RightAnimation"},
        {"Use Animations", "_UseAnimations"},
        {"Up Control", "_UpControl"},
    };
    EXPECT_EQ(s->nameMap.mapRef()->size(), std::size(names));
    for (auto [display, field] : names) EXPECT_EQ(s->toInternalName(display), field) << display;

    // The data members in declaration order, after the base's (the custom events are methods).
    std::vector<std::string> fields;
    for (const platform::Member& m : s->memberTable().lines())
        if (!ActorScript::members().find(m.name) && !m.call) fields.emplace_back(m.name);
    std::vector<std::string> expected;
    for (auto [display, field] : names)
        if (std::string(field) != "actor") expected.emplace_back(field);
    EXPECT_EQ(fields, expected);

    const std::pair<const char*, Value> defaults[] = {
        {"_Speed", 30.0}, {"_StopTurning", true}, {"_UseControls", true}, {"_UseAnimations", true},
        {"_MoveX", 0.0},  {"_PreferX", false},    {"_DownControl", {}},   {"_UpAnimationIdle", {}},
    };
    for (const auto& [field, value] : defaults) {
        EXPECT_EQ(s->getField(field), value) << field;
        EXPECT_EQ(s->getField(field).kind(), value.kind()) << field;
    }
    s->setField("_Speed", 12);  // an Int written into a number field reads as a Float
    EXPECT_EQ(s->getField("_Speed").kind(), Value::Kind::Float);
    EXPECT_TRUE(s->getField("Speed").isNull());
    EXPECT_THROW(s->setField("Speed", 1), ScriptError);
}

// A game script's logic on its shape: guarded listeners and tasks, and a one-shot task.
class Walker : public scripts::shape::Design_57_57_4WayMovement {
public:
    using Design_57_57_4WayMovement::Design_57_57_4WayMovement;
    void init() override {
        ++inits;
        addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { ran.push_back("first"); }));
        addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { ran.push_back("second"); }));
        addMousePressedListener(guarded([this](auto&) { ran.push_back("press"); }));
        runPeriodically(10, guarded([this](TimedTask&) { ran.push_back("period"); }), nullptr);
        runLater(
            20, [this](TimedTask&) { ran.push_back("once"); }, nullptr);
    }
    void _customEvent_MoveUp() { ran.push_back("up"); }
    static const platform::MemberTable& members() {
        static const platform::MemberTable table(
            Design_57_57_4WayMovement::members(),
            {platform::operation<&Walker::_customEvent_MoveUp>("_customEvent_MoveUp")});
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }

    int inits = 0;
    std::vector<std::string> ran;
};

class GameScriptsEngineTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScriptRegistry::add({"scripts.TestWalker", &makeScript<Walker>});
        for (auto& b : gameBehaviors())
            if (b->classname == "scripts.Design_57_57_4WayMovement") definition = std::move(b);
        ASSERT_TRUE(definition);
        definition->classname = "scripts.TestWalker";
    }

    std::unique_ptr<Behavior> definition;
    platform::LogCapture log;
};

TEST_F(GameScriptsEngineTest, DisabledBehavioursKeepTheirListenersButDoNothing) {
    auto actor = makeActor(1);
    actor->engine = engine.get();
    BehaviorManager m;
    platform::ValueMap values;
    values.set("6", 55);  // Speed; everything else stays as the constructor made it
    auto b = BehaviorManager::createBehavior(*definition, BehaviorInstance(57, std::move(values)),
                                             actor.get(), engine.get());
    b->enabled = false;
    Behavior* wrapper = b.get();
    m.add(std::move(b));
    m.initScripts();
    auto& w = dynamic_cast<Walker&>(*wrapper->script);
    EXPECT_EQ(w.inits, 0);
    EXPECT_EQ(w._Speed, 55.0);
    EXPECT_TRUE(w._StopTurning);
    EXPECT_TRUE(w._UpControl.isNull());

    m.enableBehavior("4 Way Movement");
    EXPECT_EQ(w.inits, 1);
    Engine::invokeListeners(actor->whenUpdatedListeners, 10.0);
    EXPECT_EQ(w.ran, (std::vector<std::string>{"first", "second"}));  // in registration order

    w.ran.clear();
    m.disableBehavior("4 Way Movement");
    for (int i = 0; i < 3; ++i) step();
    Engine::invokeListeners(actor->whenUpdatedListeners, 10.0);
    Engine::invokeListeners(engine->whenMousePressedListeners);
    EXPECT_EQ(w.ran, std::vector<std::string>{"once"});  // only the unguarded one-shot task

    w.ran.clear();
    m.enableBehavior("4 Way Movement");
    EXPECT_EQ(w.inits, 1);
    Engine::invokeListeners(engine->whenMousePressedListeners);
    EXPECT_EQ(w.ran, std::vector<std::string>{"press"});

    // Messages: a custom event with no arguments; a name it lacks reaches its empty forwardMessage.
    EXPECT_TRUE(m.call2("4 Way Movement", "_customEvent_MoveUp", {}).isNull());
    EXPECT_EQ(w.ran.back(), "up");
    EXPECT_TRUE(m.call2("4 Way Movement", "_customEvent_Jump", {}).isNull());
    EXPECT_TRUE(m.call2("Nobody", "_customEvent_MoveUp", {}).isNull());
}

TEST(GameScriptsTest, FlagsAndNumbersFromUntypedValues) {
    using Shape = GameScript<SceneScript>;
    struct Case {
        Value v;
        bool set;
        bool number;
    };
    const Case cases[] = {
        {true, true, false}, {false, false, false}, {1, true, true},         {0, false, true},
        {2.0, true, true},   {0.0, false, true},    {Value(), false, false}, {"1", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shape::isSet(c.v), c.set) << c.v.toString();
        EXPECT_EQ(Shape::numberOf(c.v).has_value(), c.number) << c.v.toString();
    }
    EXPECT_EQ(Shape::numberOf(Value(2)), 2.0);  // an Int 2 equals a Float 2.0
}

}  // namespace
