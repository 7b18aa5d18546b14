/*
 * Resizes the stage to WIDTH by HEIGHT at start, or only logs when there is no stage.
 */
#include "scripts/stock/Design_109_109_trgegwgreg.h"

#include <string>

#include "core/Engine.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace scripts {

void Design_109_109_trgegwgreg::init() {
    // The log shows -1 when the script has no actor.
    if (zentrel::Engine::stage)
        zentrel::Engine::stage->resize(WIDTH, HEIGHT);
    else
        platform::trace("\"trgegwgreg\" on actor " + std::to_string(actor ? actor->ID : -1) +
                        ": there is no window to resize");
}

}  // namespace scripts
