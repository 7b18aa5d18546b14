#pragma once
// The teleport statue and its teleporters on the plain screen: a row of ground to place on, the
// statue with the count a level would give it, the Vorrim's point set through the game
// attributes, the cursor, and the sounds played since a moment a test chooses.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "models/Behavior.h"
#include "models/SoundChannel.h"
#include "scripts/ActorTypes.h"

namespace gamerules {

class TeleportFixture : public GameFixture {
protected:
    static constexpr int VORRIM = scripts::types::VORRIM, SKIN = scripts::types::SKIN,
                         HIDDEN_SKIN = scripts::types::HIDDEN_SKIN, CURSOR = scripts::types::CURSOR,
                         STATUE = scripts::types::TELEPORT_STATUE, TELEPORTER = scripts::types::TELEPORTER;
    static constexpr int CHIME = scripts::sounds::CHIME, PASSAGE = scripts::sounds::PASSAGE;
    static constexpr const char* STATUE_BEHAVIOR = "teleport statue";
    static constexpr const char* TELEPORTER_BEHAVIOR = "teleporter behavior";
    static constexpr const char* FOLLOWER = "Follow the Mouse Copy";
    // The ground row the tests place on: y 192 to 224, the whole width.
    static constexpr int GROUND_ROW = 6;

    // A fresh start for the next case of a table.
    void again() {
        TearDown();
        stage.reset();
        dataOverrides.clear();
    }

    // The plain screen with a row of ground, the Vorrim out in the open far from everything and
    // steered by nobody ("player set" 0 keeps a leader where it is placed), intruders left to
    // eliminate (with none the leader ends itself); sound off, which the teleports do not heed.
    void start() {
        enter(kPlainScene);
        log.clear();
        setAttr("deaths", 3);
        setAttr("sound on", false);
        setAttr("player set", 0);
        setAttr("teleporting", false);
        setAttr("vorrimgravity", 0);
        for (int col = 0; col < 27; ++col) groundAt(GROUND_ROW, col);
        vorrimAt(-1000, -1000);
    }
    void groundAt(int row, int col) { zentrel::Script::setTileAt(row, col, 1, "tile", GROUND_TILESET, 0); }

    // The Vorrim's point.
    void vorrimAt(double x, double y) {
        setAttr("x rock", x);
        setAttr("y rock", y);
    }

    // The pointer moved there: the actors see a move from the step after the one that takes it
    // (a button edge they see at once), so two steps, the second one seeing it.
    void hover(double x, double y) {
        pointer(x, y);
        frames(2);
    }

    // An actor of the type with its top-left corner at (x, y), gravity off.
    zentrel::Actor* place(int type, double x, double y) {
        zentrel::Actor* a = zentrel::Script::createRecycledActor(zentrel::Script::getActorType(type), x, y,
                                                                 zentrel::Script::FRONT);
        if (a) a->setIgnoreGravity(true);
        return a;
    }
    // A statue whose level gives it this "teleporter number" (the game's data is read afresh
    // for each test).
    zentrel::Actor* statue(double x, double y, platform::Value count) {
        zentrel::ActorType* t = zentrel::Script::getActorType(STATUE);
        auto* inst = t->behaviorValues.find(STATUE_ID);
        if (!inst)
            inst = &t->behaviorValues.set(STATUE_ID, zentrel::BehaviorInstance(std::stoi(STATUE_ID), {}));
        inst->values.set(COUNT_ATTRIBUTE, std::move(count));
        return place(STATUE, x, y);
    }
    // The Vorrim's leading actor and its bodies, as a spawn leaves them, around (x, y); the
    // point on (x, y).
    void vorrimActors(double x, double y) {
        place(VORRIM, x - 16, y - 16);
        place(SKIN, x - 16, y - 16);
        place(HIDDEN_SKIN, x - 16, y - 16);
        place(HIDDEN_SKIN, x - 16, y - 16);
        vorrimAt(x, y);
    }

    // A statue with the Vorrim's point on its centre, activated by the step; answers the statue.
    zentrel::Actor* activated(platform::Value count) {
        zentrel::Actor* s = statue(400, 400, std::move(count));
        vorrimActors(s->getXCenter(), s->getYCenter());
        frame();
        EXPECT_TRUE(placing(s));
        return s;
    }

    static platform::Value field(zentrel::Actor* a, const char* behavior, const std::string& name) {
        return a->getValue(behavior, name);
    }
    static bool placing(zentrel::Actor* s) {
        return isTrue(field(s, STATUE_BEHAVIOR, "_creatingteleporters"));
    }
    static bool finished(zentrel::Actor* s) { return isTrue(field(s, STATUE_BEHAVIOR, "_statuefinished")); }
    static double count(zentrel::Actor* s) {
        return field(s, STATUE_BEHAVIOR, "_teleporternumber").asFloat();
    }
    static bool isTrue(const platform::Value& v) { return v.isBool() && v.asBool(); }

    // Sounds are told apart by the clip each channel started last, which stays after it ends:
    // forget them, and a channel that holds the clip again played it since.
    void forgetSounds() {
        for (const auto& channel : engine->channels)
            if (channel) channel->currentClip = nullptr;
    }
    bool played(int soundID) const {
        for (const auto& channel : engine->channels)
            if (channel && channel->currentClip && channel->currentClip == zentrel::Script::getSound(soundID))
                return true;
        return false;
    }

    // A file of the game's data as the game has it, by asset id.
    static std::string gameFile(const std::string& id) {
        std::ifstream in(std::string(ZENTREL_SOURCE_DIR) + "/" + id, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Log lines that name the actor.
    long linesAbout(const zentrel::Actor* a, const std::string& kind) const {
        const std::string name =
            kind + " actor " + std::to_string(a->ID) + " (type " + std::to_string(a->typeID) + ")";
        long n = 0;
        for (const std::string& t : log.texts()) n += t.find(name) != std::string::npos;
        return n;
    }

private:
    static constexpr int GROUND_TILESET = 64;
    static constexpr const char* STATUE_ID = "132";
    static constexpr const char* COUNT_ATTRIBUTE = "3";  // "teleporter number"
};

}  // namespace gamerules
