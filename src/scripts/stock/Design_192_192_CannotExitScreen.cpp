/*
 * Leaves all the work to ScreenClamp, as Design_46_46_CannotExitScreen does.
 */
#include "scripts/stock/Design_192_192_CannotExitScreen.h"

#include "scripts/stock/ScreenClamp.h"

namespace scripts {

void Design_192_192_CannotExitScreen::init() {
    ScreenClamp::start(*this);
}

}  // namespace scripts
