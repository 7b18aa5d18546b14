#include "scripts/vorrim/Design_13_13_attachskin.h"

#include "platform/Log.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/vorrim/Steering.h"

namespace scripts {

void Design_13_13_attachskin::init() {
    if (!actor) return;
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void Design_13_13_attachskin::step() {
    const auto x = numberOf(getGameAttribute("x rock")), y = numberOf(getGameAttribute("y rock"));
    if (!x || !y) {
        // The level's reset gives both from its start; without them there is nowhere to go.
        if (!reported)
            platform::trace(IntruderDeaths::who("An attached", actor) +
                            ": \"x rock\" or \"y rock\" holds no number; it stays where it is");
        reported = true;
        return;
    }
    reported = false;
    Steering::pin(*actor, *x, *y, 17, false);
}

}  // namespace scripts
