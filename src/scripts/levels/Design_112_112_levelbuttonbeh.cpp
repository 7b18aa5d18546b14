/*
 * Picks a button's look from its level's entry, turning "locked" into "just unlocked" first when
 * an unlocker qualifies, so that the same pass already schedules the reveal.
 */
#include "scripts/levels/Design_112_112_levelbuttonbeh.h"

#include "scripts/levels/LevelFlow.h"

namespace scripts {

void Design_112_112_levelbuttonbeh::init() {
    const int l = levelOf(_levelnumber);
    if (LevelFlow::entryIs(l, "solved")) actor->setAnimation("solved");
    // A skipped level is open too: its own look tells the player it still waits to be won.
    if (LevelFlow::entryIs(l, "skipped")) actor->setAnimation("skipped");
    if (LevelFlow::entryIs(l, "locked")) {
        for (double u : {_unlocker1, _unlocker2, _unlocker3, _unlocker4}) {
            const int n = levelOf(u);
            if (LevelFlow::entryIs(n, "skipped") || LevelFlow::entryIs(n, "solved")) {
                LevelFlow::setEntry(l, "just unlocked");
                break;
            }
        }
    }
    // Read again after the unlock check, which may have changed it; a missing entry becomes ""
    // and, like "solved" or "skipped", matches no branch below.
    _unlocked = LevelFlow::entry(l).value_or("");
    propertyChanged("_unlocked", _unlocked);
    if (_unlocked == "locked") {
        actor->disableActorDrawing();
    } else if (_unlocked == "unlocked") {
        actor->enableActorDrawing();
    } else if (_unlocked == "just unlocked") {
        // The entry stays "just unlocked" until this task runs, so an init before then schedules
        // the reveal again; `_unlocked` keeps the older value.
        runLater(
            700,
            [this, l](zentrel::TimedTask&) {
                actor->setAnimation("new");
                actor->enableActorDrawing();
                LevelFlow::setEntry(l, "unlocked");
            },
            actor);
    }
    listen(0.5);
}

}  // namespace scripts
