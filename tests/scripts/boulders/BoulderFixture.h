#pragma once
// The boulders' tests on the running game: boulders and archaeologists placed by their centres,
// ground cells on the layer "tile", the boulder behaviour's fields, the positions actors of a type
// were created at, and an archaeologist's patrol replaced by one that records what it is told.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../GameFixture.h"
#include "actors/Collision.h"
#include "behavior/BehaviorManager.h"
#include "behavior/GameScript.h"
#include "behavior/SceneScript.h"
#include "graphics/BitmapWrapper.h"
#include "graphics/RegularLayer.h"
#include "scripts/ActorTypes.h"
#include "scripts/boulders/Design_7_7_attach.h"

namespace gamerules {

constexpr int kBoulderType = scripts::types::BOULDER;
constexpr int kTallBoulderType = scripts::types::TALL_BOULDER;
constexpr int kLongBoulderType = scripts::types::LONG_BOULDER;
constexpr int kArchaeologistType = scripts::types::ARCHAEOLOGIST;
constexpr int kGroundTileset = 64;
// Where the boulder tests place the boulder they possess, by its centre.
constexpr double kCx = 200, kCy = 100;

// An archaeologist's patrol as a boulder reaches it: it keeps every message said to it.
class PatrolSpy : public zentrel::GameScript<zentrel::ActorScript> {
public:
    using GameScript::GameScript;
    void forwardMessage(const std::string& message) override { heard.push_back(message); }
    std::vector<std::string> heard;
};

class BoulderFixture : public GameFixture {
protected:
    // A level in play: intruders are left, so a monster that leaves a boulder lives on (with none
    // left its leading actor ends it and its bodies at once).
    void SetUp() override {
        enter(kPlainScene);
        setAttr("deaths", 3);
    }

    // An actor of the type with its centre at (cx, cy).
    zentrel::Actor* place(int typeID, double cx, double cy) {
        using zentrel::Script;
        zentrel::Actor* a = Script::createRecycledActor(Script::getActorType(typeID), cx, cy, Script::FRONT);
        EXPECT_NE(a, nullptr) << "actor type " << typeID;
        if (!a) return nullptr;
        a->setX(cx - (a->getXCenter() - a->getX(false)), false, true);
        a->setY(cy - (a->getYCenter() - a->getY(false)), false, true);
        return a;
    }
    zentrel::Actor* boulder(double cx, double cy) { return place(kBoulderType, cx, cy); }

    // The boulder's behaviour "attach".
    scripts::Design_7_7_attach& attach(zentrel::Actor* b) {
        auto* manager = dynamic_cast<zentrel::BehaviorManager*>(b->behaviors.get());
        for (const auto& behavior : manager->list())
            if (behavior->name == "attach")
                if (auto* s = dynamic_cast<scripts::Design_7_7_attach*>(behavior->script.get())) return *s;
        ADD_FAILURE() << "no behaviour \"attach\" on actor " << b->ID;
        throw std::runtime_error("no attach");
    }

    void ground(int row, int col) { zentrel::Script::setTileAt(row, col, 1, "tile", kGroundTileset, 0); }
    // The terrain actor of the one ground cell placed.
    zentrel::Actor* groundActor() const {
        return engine->dynamicTiles.empty() ? nullptr : engine->dynamicTiles.begin()->second;
    }

    // An archaeologist at (cx, cy) whose own behaviours are switched off; what boulders say to
    // its patrol is recorded.
    PatrolSpy& archaeologist(double cx, double cy) {
        zentrel::Actor* a = place(kArchaeologistType, cx, cy);
        auto* manager = dynamic_cast<zentrel::BehaviorManager*>(a->behaviors.get());
        for (const auto& behavior : manager->list()) behavior->enabled = false;
        auto patrol = std::make_unique<zentrel::Behavior>(
            a, nullptr, 14, "Back and Forth Horizontally", "scripts.PatrolSpy", true, false,
            zentrel::OrderedTable<std::string, zentrel::Attribute>(), "actor", false);
        auto spy = std::make_shared<PatrolSpy>(a);
        spy->wrapper = patrol.get();
        patrol->script = spy;
        manager->add(std::move(patrol));
        return *spy;
    }

    // A body that holds the boulder up from below, as a man it landed on would: an archaeologist
    // with his own behaviours off and gravity off, centred under it, his top at its bottom.
    // Answers him.
    zentrel::Actor* propUnder(zentrel::Actor* b) {
        PatrolSpy& spy = archaeologist(b->getXCenter(), 0);
        zentrel::Actor* a = spy.actor;
        a->setIgnoreGravity(true);
        a->setY(b->getY(false) + scripts::bodyOf(b->typeID).bottom(), false, true);
        return a;
    }

    // The fixture's own possession, the leading actor it places to make the click not counted
    // among the actors the rules make.
    void possess(zentrel::Actor* b, const char* behaviour = "attach") {
        const size_t at = createdAt[scripts::types::VORRIM].size(),
                     made = created[scripts::types::VORRIM].size();
        GameFixture::possess(b, behaviour);
        createdAt[scripts::types::VORRIM].resize(at);
        created[scripts::types::VORRIM].resize(made);
    }

    // Where actors of the type are created from now on (their top-left corners), and the actors
    // in the order of their creation.
    void watch(int typeID) {
        watcher.addWhenTypeGroupCreatedListener(
            zentrel::Script::getActorType(typeID), [this, typeID](zentrel::Actor* a, auto&) {
                createdAt[typeID].emplace_back(a->getX(false), a->getY(false));
                created[typeID].push_back(a);
            });
    }

    // Whether a channel plays the sound.
    bool playing(int soundID) const {
        for (const auto& c : engine->channels)
            if (c && c->currentClip && c->currentClip == zentrel::Script::getSound(soundID)) return true;
        return false;
    }

    // The button goes down where the pointer is, and the pointer moves to (x, y) while it is held;
    // the scripts see the new position from the step after a move on.
    void holdTo(double x, double y) {
        press(zentrel::Input::mouseX, zentrel::Input::mouseY);
        frame();
        pointer(x, y);
        frames(2);
    }
    // The pointer at (x, y) as the scripts see it, the button up.
    void moveTo(double x, double y) {
        pointer(x, y);
        frames(2);
    }

    // A collision of the boulder with the other actor, seen from the boulder's side.
    void collide(zentrel::Actor* b, zentrel::Actor* other, bool left, bool right, bool bottom) {
        zentrel::Collision c;
        c.thisActor = b;
        c.otherActor = other;
        c.thisFromLeft = left;
        c.thisFromRight = right;
        c.thisFromBottom = bottom;
        zentrel::Engine::invokeListeners(b->collisionListeners, c);
    }

    // The blood stamps on the layer "tile".
    std::vector<zentrel::BitmapWrapper*> stamps() const {
        std::vector<zentrel::BitmapWrapper*> out;
        zentrel::RegularLayer* layer = engine->getLayer(1, "tile");
        for (int i = 0; layer && i < layer->numChildren(); ++i)
            if (auto* w = dynamic_cast<zentrel::BitmapWrapper*>(layer->getChildAt(i))) out.push_back(w);
        return out;
    }

    zentrel::SceneScript watcher;
    std::map<int, std::vector<std::pair<double, double>>> createdAt;
    std::map<int, std::vector<zentrel::Actor*>> created;
};

}  // namespace gamerules
