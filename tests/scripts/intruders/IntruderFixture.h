#pragma once
// Intruders on the plain screen: archaeologists and soldiers placed where a test wants them, the
// monster's point set through the game attributes the devour scripts read, and what a death
// leaves on the layers.

#include <string>
#include <vector>

#include "../GameFixture.h"
#include "behavior/Script.h"
#include "behavior/ScriptRegistry.h"
#include "graphics/BitmapWrapper.h"
#include "graphics/RegularLayer.h"
#include "models/Sprite.h"
#include "scripts/ScriptShapes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "steamwrap/SteamWrap.h"

namespace gamerules {

// A custom event one of the intruders' scripts sent, and to which actor.
struct Heard {
    int actorID;
    std::string message;
};
inline std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

// Stands in for a receiver's logic (the soldiers' patrol, the monster's bodies) and records
// the custom events it gets.
template <class Shape>
class Listening : public Shape {
public:
    using Shape::Shape;
    void forwardMessage(const std::string& message) override {
        heard().push_back({this->actor->ID, message});
    }
};

class IntruderFixture : public GameFixture {
protected:
    static constexpr int ARCHAEOLOGIST = 12, SOLDIER = 125, BODY = 16, DEVOUR_EFFECT = 99, REMAINS = 141,
                         FREEZE = 74, BLOOD = 192;
    static constexpr const char* PATROL = "Back and Forth Horizontally";

    static constexpr const char* SOLDIER_CLASS = "scripts.Design_157_157_BackandForthHorizontallysoldier";
    static constexpr const char* BODY_CLASS = "scripts.Design_61_61";

    void SetUp() override {
        heard().clear();
        zentrel::ScriptRegistry::add(
            {SOLDIER_CLASS, &zentrel::makeScript<
                                Listening<scripts::shape::Design_157_157_BackandForthHorizontallysoldier>>});
        zentrel::ScriptRegistry::add(
            {BODY_CLASS, &zentrel::makeScript<Listening<scripts::shape::Design_61_61>>});
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The game's own classes again, for the tests that come after.
        for (const zentrel::ScriptClass& c : zentrel::ScriptRegistry::gameClasses())
            if (c.name == SOLDIER_CLASS || c.name == BODY_CLASS) zentrel::ScriptRegistry::add(c);
    }

    // A fresh start for the next case of a table.
    void again() {
        TearDown();
        stage.reset();
        SetUp();
    }

    // The custom events an actor got.
    static std::vector<std::string> heardBy(const zentrel::Actor* a) {
        std::vector<std::string> out;
        for (const Heard& h : heard())
            if (h.actorID == a->ID) out.push_back(h.message);
        return out;
    }

    // Enters the plain screen with a level's starting counters, and no death from an earlier run:
    // the game attributes outlive the engine, as they outlive a level.
    void enterLevel(double deaths) {
        enter(kPlainScene);
        for (const char* name :
             {"death spot x", "dead body left", "dead body top", "dead body right", "dead body bottom"})
            setAttr(name, 0);
        setAttr("deaths", deaths);
        setAttr("devoured", 0);
        setAttr("crushed", 0);
        setAttr("scared", 0);
        setAttr("fast deaths", 0);
        setAttr("sound on", false);
    }

    // An actor of the type with its top-left corner at (x, y), gravity off unless asked for.
    zentrel::Actor* place(int type, double x, double y, bool gravity = false) {
        zentrel::Actor* a = zentrel::Script::createRecycledActor(zentrel::Script::getActorType(type), x, y,
                                                                 zentrel::Script::FRONT);
        if (a && !gravity) a->setIgnoreGravity(true);
        return a;
    }

    // A death, as the death of an intruder of the type writes it: the death spot and the body he
    // died in, his centre x at `xC` and his top edge at `top`.
    void deathOf(int type, double xC, double top) {
        zentrel::Actor* dead = place(type, 0, 0);
        ASSERT_NE(dead, nullptr);
        dead->setX(xC - dead->getWidth() / 2, false, true);
        dead->setY(top, false, true);
        scripts::IntruderDeaths::markDeathSpot(dead);
        zentrel::Script::recycleActor(dead);
    }

    // The monster's point and the extra reach of the boulder holding it; its leading actor is there.
    void monsterAt(double x, double y, double xPlus = 0, double yPlus = 0) {
        leaderAt(x, y);
        setAttr("rock x plus", xPlus);
        setAttr("rock y plus", yPlus);
    }
    void monsterAway() { monsterAt(-1000, -1000); }

    static platform::Value field(zentrel::Actor* a, const std::string& behavior, const std::string& name) {
        return a->getValue(behavior, name);
    }
    static void setField(zentrel::Actor* a, const std::string& behavior, const std::string& name,
                         platform::Value v) {
        a->setValue(behavior, name, std::move(v));
    }

    // The pictures attached to the layer of that name.
    std::vector<zentrel::BitmapWrapper*> images(const std::string& layerName) const {
        std::vector<zentrel::BitmapWrapper*> out;
        zentrel::RegularLayer* layer = zentrel::Script::getLayer(1, layerName);
        if (!layer) return out;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto* w = dynamic_cast<zentrel::BitmapWrapper*>(layer->getChildAt(i))) out.push_back(w);
        return out;
    }

    // The behaviour values an actor type's data gives, by behaviour id and attribute id, as a
    // level would write them.
    static void typeData(int type, const std::string& behaviorID, const std::string& attributeID,
                         platform::Value v) {
        zentrel::ActorType* t = zentrel::Script::getActorType(type);
        auto* inst = t->behaviorValues.find(behaviorID);
        if (!inst)
            inst = &t->behaviorValues.set(behaviorID, zentrel::BehaviorInstance(std::stoi(behaviorID), {}));
        inst->values.set(attributeID, std::move(v));
    }
    static void dropTypeData(int type, const std::string& behaviorID, const std::string& attributeID) {
        if (auto* inst = zentrel::Script::getActorType(type)->behaviorValues.find(behaviorID))
            inst->values.remove(attributeID);
    }
};

// The intruders with the achievements bridge's stand-in started, so that the achievements asked
// for are heard.
class IntruderAchievementFixture : public IntruderFixture {
protected:
    void SetUp() override {
        IntruderFixture::SetUp();
        startAchievements();
        ASSERT_TRUE(zentrel::SteamWrap::active);
    }
    void TearDown() override {
        stopAchievements();
        IntruderFixture::TearDown();
    }
    // A level with two intruders left; the monster and its skin far from anybody.
    void quietLevel() {
        log.clear();
        enterLevel(2);
        monsterAway();
        setAttr("skin x", -1000);
        setAttr("skin y", -1000);
    }
};

}  // namespace gamerules
