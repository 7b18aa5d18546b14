#pragma once
// The ways the intruders capture the Vorrim, on the plain screen: shots, traps and setters
// placed where a test wants them, the Vorrim's real skin (its own "Follow the Mouse Copy" answers
// a capture) held on a point, and a record of what a capture did, and in which order.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "actors/Actor.h"
#include "behavior/Script.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "steamwrap/SteamWrap.h"

namespace gamerules {

class CaptureFixture : public GameFixture {
protected:
    static constexpr int MAIN = 0, ARCHAEOLOGIST = 12, SKIN = 16, HIDDEN_SKIN = 165, SHOT = 139,
                         DOWN_SHOT = 167, SETTER = 169, TRAP = 173, MARKER = 135;

    void SetUp() override {
        startAchievements();
        ASSERT_TRUE(zentrel::SteamWrap::active);
    }
    void TearDown() override {
        stopAchievements();
        GameFixture::TearDown();
    }
    // A fresh start for the next case of a table.
    void again() {
        TearDown();
        stage.reset();
        SetUp();
    }

    // The plain screen as a level leaves it once the Vorrim is out and steered, three intruders
    // to go; the skin's point far from anything.
    void start() {
        enter(kPlainScene);
        log.clear();
        events.clear();
        setAttr("deaths", 3);
        setAttr("captured", false);
        setAttr("spawned", true);
        setAttr("player set", 2);
        setAttr("released", true);
        setAttr("sound on", false);
        // The skin sits on the Vorrim's point, as inside a boulder: it stays where a test puts it.
        setAttr("vorrimgravity", 2);
        skinPoint(-1000, -1000);
    }

    // The point the shots and setters aim at.
    void skinPoint(double x, double y) {
        setAttr("skin x", x);
        setAttr("skin y", y);
    }

    // An actor of the type with its top-left corner at (x, y), gravity off.
    zentrel::Actor* place(int type, double x, double y) {
        zentrel::Actor* a = zentrel::Script::createRecycledActor(zentrel::Script::getActorType(type), x, y,
                                                                 zentrel::Script::FRONT);
        if (a) a->setIgnoreGravity(true);
        return a;
    }
    // The Vorrim's skin with its centre held on (x, y), published as the skin's point.
    zentrel::Actor* skinAt(double x, double y, int type = SKIN) {
        setAttr("x rock", x);
        setAttr("y rock", y);
        skinPoint(x, y);
        zentrel::Actor* s = place(type, x - 16, y - 16);
        if (s) {
            EXPECT_EQ(s->getWidth(), 32) << "the skin's hold assumes a 32-pixel body";
        }
        return s;
    }
    // A skin that stays with its centre on (x, y), its steering given no speed, while the Vorrim
    // is out in the open ("vorrimgravity" not 2, or it sits on the Vorrim's point): bodies apart
    // from each other, as a teleporter's arrival brings one trailing the first.
    zentrel::Actor* bodyAt(double x, double y) {
        zentrel::Actor* s = place(SKIN, x - 16, y - 16);
        if (s) {
            s->setValue("Follow the Mouse Copy", "_Speed", 0);
            s->setValue("Follow the Mouse Copy", "_MinimumEasingSpeed", 0);
        }
        return s;
    }
    // The skin, the main actor and the hidden skins a spawn makes, the skin at (x, y).
    zentrel::Actor* vorrimAt(double x, double y) {
        place(MAIN, x - 16, y - 16);
        place(HIDDEN_SKIN, x + 200, y);
        place(HIDDEN_SKIN, x + 240, y);
        return skinAt(x, y);
    }

    // What a capture did, in order, with "captured" and "spawned" as they were then.
    struct Event {
        std::string what;
        int type;
        platform::Value captured, spawned;
    };
    std::vector<Event> events;
    zentrel::Script watcher;
    void watch(const char* what, int type, bool created) {
        auto note = [this, what, type](zentrel::Actor*, auto&) {
            events.push_back({what, type, attr("captured"), attr("spawned")});
        };
        const void* key = zentrel::Script::getActorType(type);
        if (created)
            watcher.addWhenTypeGroupCreatedListener(key, note);
        else
            watcher.addWhenTypeGroupKilledListener(key, note);
    }
    // Records the capture marker's creation and the removal of the Vorrim's actors.
    void watchCapture() {
        watch("marker placed", MARKER, true);
        for (int type : {SKIN, HIDDEN_SKIN, MAIN}) watch("removed", type, false);
    }

    // A channel plays the sound, or played it last and holds it still.
    bool playing(int soundID) const {
        for (const auto& channel : engine->channels)
            if (channel && channel->currentSound &&
                channel->currentClip == zentrel::Script::getSound(soundID))
                return true;
        return false;
    }

    static bool isTrue(const platform::Value& v) { return v.isBool() && v.asBool(); }

    static platform::Value field(zentrel::Actor* a, const std::string& name) {
        return a->getValue(behaviorOf(a), name);
    }
    // An event script's behaviour is named after its class.
    static std::string behaviorOf(zentrel::Actor* a) { return "ActorEvents_" + std::to_string(a->typeID); }
};

}  // namespace gamerules
