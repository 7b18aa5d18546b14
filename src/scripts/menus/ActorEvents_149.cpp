#include "scripts/menus/ActorEvents_149.h"

namespace scripts {

void ActorEvents_149::init() {
    showOn(ENTERED, "2");
    showOn(LEFT, "1");
    onState(RELEASED, [this] {
        later(100, [a = actor] {
            a->setAnimation("3");
            // A scene carries one of the two menus; the other message finds no one.
            sayToScene("reset and new", "_customEvent_resume");
            sayToScene("main menu area", "_customEvent_resume");
        });
    });
    showOn(PRESSED, "3");
}

}  // namespace scripts
