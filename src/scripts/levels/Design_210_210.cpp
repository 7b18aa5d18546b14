/*
 * Settles `_unlocked` before anything else can use it: a button marked in the data stays open,
 * otherwise the first solved unlocker opens it. The actor stays hidden unless open, and listen()
 * comes last.
 */
#include "scripts/levels/Design_210_210.h"

#include "scripts/levels/LevelFlow.h"

namespace scripts {

void Design_210_210::init() {
    if (_unlocked != "unlocked") {
        _unlocked = "locked";
        propertyChanged("_unlocked", _unlocked);
    }
    actor->disableActorDrawing();
    for (double u : {_unlocker1, _unlocker2, _unlocker3, _unlocker4}) {
        if (LevelFlow::entryIs(levelOf(u), "solved")) {
            _unlocked = "unlocked";
            propertyChanged("_unlocked", _unlocked);
            break;
        }
    }
    if (_unlocked == "unlocked") actor->enableActorDrawing();
    listen(2.0);
}

}  // namespace scripts
