#pragma once
// The game fixture with what the monster's tests need: actors placed by type, behaviours of the
// game's table attached by hand to an actor or to the scene (as the data would attach them), a
// ground tile set on the plain screen, and the sound a channel last started.

#include <memory>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "behavior/BehaviorManager.h"
#include "io/Data.h"
#include "models/Sound.h"

namespace gamerules {

class MonsterFixture : public GameFixture {
protected:
    // The plain screen with one intruder still to deal with, as a level's start leaves it (with
    // none left the monster's leader ends the monster at once).
    void enterPlain() {
        enter(kPlainScene);
        setAttr("deaths", 1);
    }

    // The live actors of an actor type by the engine's list of the type (the hidden terrain
    // actors of placed tiles have no type and are not among them).
    std::vector<zentrel::Actor*> live(int typeID) const {
        std::vector<zentrel::Actor*> out;
        for (zentrel::Actor* a : zentrel::Script::getActorsOfType(zentrel::Script::getActorType(typeID)))
            if (a && a->isAlive()) out.push_back(a);
        return out;
    }
    zentrel::Actor* only(int typeID) const {
        auto all = live(typeID);
        EXPECT_EQ(all.size(), 1u) << "live actors of type " << typeID;
        return all.empty() ? nullptr : all.front();
    }
    // The pointer as the scripts see it: the stage's move reaches them from the next step on.
    void pointAt(double x, double y) {
        pointer(x, y);
        frame();
    }

    zentrel::Actor* place(int typeID, double x, double y) {
        return zentrel::Script::createRecycledActor(zentrel::Script::getActorType(typeID), x, y,
                                                    zentrel::Script::FRONT);
    }

    // Attaches the behaviour `behaviorID` of the game's table with the given attribute values
    // (attribute id text -> value text) and starts its script; the script as T.
    template <class T>
    T* attach(zentrel::BehaviorManagerBase* managerBase, platform::Object* owner, int behaviorID,
              platform::ValueMap values = {}) {
        auto* manager = dynamic_cast<zentrel::BehaviorManager*>(managerBase);
        const auto* definition = zentrel::Data::instance()->behaviors.find(behaviorID);
        EXPECT_TRUE(manager && definition && *definition) << "behaviour " << behaviorID;
        if (!manager || !definition || !*definition) return nullptr;
        auto b = zentrel::BehaviorManager::createBehavior(
            **definition, zentrel::BehaviorInstance(behaviorID, std::move(values)), owner, engine.get());
        zentrel::Behavior* wrapper = b.get();
        manager->add(std::move(b));
        zentrel::BehaviorManager::initScript(*wrapper);
        return dynamic_cast<T*>(wrapper->script.get());
    }
    template <class T>
    T* attachTo(zentrel::Actor* actor, int behaviorID, platform::ValueMap values = {}) {
        return attach<T>(actor->behaviors.get(), actor, behaviorID, std::move(values));
    }
    template <class T>
    T* attachToScene(int behaviorID, platform::ValueMap values = {}) {
        return attach<T>(engine->behaviors.get(), engine.get(), behaviorID, std::move(values));
    }

    // The script of the actor's behaviour of that display name, as T.
    template <class T>
    static T* scriptOf(zentrel::Actor* actor, const std::string& name) {
        auto* manager = dynamic_cast<zentrel::BehaviorManager*>(actor->behaviors.get());
        if (!manager) return nullptr;
        for (const auto& b : manager->list())
            if (b->name == name) return dynamic_cast<T*>(b->script.get());
        return nullptr;
    }

    // A ground tile of the game's tileset at (row, col) of the layer "tile".
    void groundAt(int row, int col) {
        const int tileset = zentrel::Script::getTilesetIDByName("Ground");
        ASSERT_GE(tileset, 0) << "the game's tileset";
        zentrel::Script::setTileAt(row, col, zentrel::Script::LAYER_BY_NAME, "tile", tileset, 0);
        ASSERT_TRUE(zentrel::Script::tileExistsAt(row, col, zentrel::Script::LAYER_BY_NAME, "tile"));
    }

    // The id of the sound the channel plays; -1 for none.
    int soundOn(int channel) const {
        const auto& c = engine->channels.at(static_cast<size_t>(channel));
        return c && c->currentSound && c->currentClip ? c->currentClip->ID : -1;
    }
    // The first channel that plays the sound, or -1.
    int channelOf(int soundID) const {
        for (int i = 0; i < zentrel::Script::CHANNELS; ++i)
            if (soundOn(i) == soundID) return i;
        return -1;
    }
};

}  // namespace gamerules
