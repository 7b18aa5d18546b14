#include "scripts/teleports/Design_132_132_teleportstatue.h"

#include <cmath>

#include "actors/Actor.h"
#include "behavior/TimedTask.h"
#include "core/Engine.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/teleports/Teleport.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace scripts {

namespace {

const std::string PLAYER_SET = "player set", GROUND_LAYER = "tile";

// The animation that shows a count: its decimal text, a whole number without a fraction.
std::string countName(double count) {
    if (count == std::floor(count) && std::abs(count) < 1e9) return std::to_string(static_cast<int>(count));
    return platform::Value(count).toString();
}

}  // namespace

void Design_132_132_teleportstatue::init() {
    if (!actor) return;
    missingLogged.clear();
    countFromData();
    setFlag(_creatingteleporters, "_creatingteleporters", false);
    setFlag(_statuefinished, "_statuefinished", false);
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
    runPeriodically(BLINK_PERIOD, guarded([this](zentrel::TimedTask&) { blink(); }), actor);
    addMouseReleasedListener(guarded([this](auto&) { released(); }));
}

void Design_132_132_teleportstatue::note(const std::string& what) const {
    platform::trace(IntruderDeaths::who("Teleport statue", actor) + ": " + what);
}

// The level gives the count; one the statue cannot count down from whole teleporters is made
// whole. A fraction rounds up: that many clicks would have placed teleporters while it stayed
// above 0.
void Design_132_132_teleportstatue::countFromData() {
    const double given = _teleporternumber;
    double count = given;
    if (!std::isfinite(given)) {
        count = 0;
        note("\"teleporter number\" is not a number; using 0");
    } else if (given < 0) {
        count = 0;
        note("\"teleporter number\" " + platform::Value(given).toString() + " is below 0; using 0");
    } else if (given != std::floor(given)) {
        count = std::ceil(given);
        note("\"teleporter number\" " + platform::Value(given).toString() + " is not a whole number; using " +
             countName(count));
    }
    if (count != given) setNumber(_teleporternumber, "_teleporternumber", count);
}

void Design_132_132_teleportstatue::showCount() {
    const std::string name = countName(_teleporternumber);
    if (!actor->animationMap.find(name)) {
        if (missingLogged.insert(name).second)
            note("its sprite has no animation \"" + name + "\" to show the count; it keeps \"" +
                 actor->getAnimation() + "\"");
        return;
    }
    actor->setAnimation(name);
}

void Design_132_132_teleportstatue::step() {
    if (_statuefinished || !VorrimPlace::inTheOpen()) return;
    if (!_creatingteleporters && Teleport::vorrimWithin(actor, reach::WAKE_STATUE))
        activate();
    else if (_creatingteleporters && _teleporternumber < 1)
        finish();
}

void Design_132_132_teleportstatue::activate() {
    Teleport::cursors("arrow teleport");
    Teleport::sound(Teleport::CHIME);
    showCount();
    setFlag(_creatingteleporters, "_creatingteleporters", true);
    // The Vorrim leaves: its leader goes now, its bodies unspawn while it is passing. The statue
    // waits for it to be nowhere before it can finish.
    VorrimPlace::set(VorrimPlace::Where::Passing);
    Teleport::recycleVorrim();
    runLater(
        SWALLOW_TIME, [](zentrel::TimedTask&) { VorrimPlace::set(VorrimPlace::Where::Nowhere); }, actor);
}

void Design_132_132_teleportstatue::finish() {
    runLater(
        STEER_DELAY, [](zentrel::TimedTask&) { setGameAttribute(PLAYER_SET, 2); }, actor);
    setGameAttribute(PLAYER_SET, 1);
    Teleport::cursors("arrow point");
    Teleport::sound(Teleport::PASSAGE);
    setFlag(_statuefinished, "_statuefinished", true);
    actor->setAnimation("finished");
    setFlag(_creatingteleporters, "_creatingteleporters", false);
    setNumber(_respawnx, "_respawnx", actor->getXCenter());
    setNumber(_respawny, "_respawny", actor->getY(true) + RESPAWN_BELOW);
    createRecycledActor(getActorType(types::VORRIM), _respawnx, _respawny, FRONT);
    Teleport::createWithSpeed(types::SKIN, _respawnx, _respawny, 330);
    Teleport::createWithSpeed(types::HIDDEN_SKIN, _respawnx, _respawny, 300);
    Teleport::createWithSpeed(types::HIDDEN_SKIN, _respawnx, _respawny, 260);
}

void Design_132_132_teleportstatue::blink() {
    if (_creatingteleporters || _statuefinished) return;
    if (actor->getAnimation() == "usable")
        showCount();
    else
        actor->setAnimation("usable");
}

void Design_132_132_teleportstatue::released() {
    if (!_creatingteleporters || !(_teleporternumber > 0)) return;
    const double mx = getMouseX(), my = getMouseY();
    const int tw = getTileWidth(), th = getTileHeight();
    // The pointer's screen position serves as the scene position: levels do not scroll.
    if (tw <= 0 || th <= 0 ||
        !tileExistsAt(std::trunc(my / th), std::trunc(mx / tw), LAYER_BY_NAME, GROUND_LAYER)) {
        note("a release at (" + platform::Value(mx).toString() + ", " + platform::Value(my).toString() +
             ") is not over ground; no teleporter placed");
        return;
    }
    if (!takeMouseRelease()) return;
    setNumber(_teleporternumber, "_teleporternumber", _teleporternumber - 1);
    showCount();
    Teleport::sound(Teleport::CHIME);
    // The grid point nearest to where the teleporter's corner would be with its centre on the
    // pointer: on 32-pixel tiles, the corner of the tile under the pointer.
    const Frame& frame = frames::TELEPORTER;
    createRecycledActor(getActorType(types::TELEPORTER), Teleport::snap(mx - frame.width / 2, tw),
                        Teleport::snap(my - frame.height / 2, th), FRONT);
}

}  // namespace scripts
