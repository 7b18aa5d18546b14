/*
 * Hands itself to ScreenClamp at start and adds nothing of its own.
 */
#include "scripts/stock/Design_46_46_CannotExitScreen.h"

#include "scripts/stock/ScreenClamp.h"

namespace scripts {

void Design_46_46_CannotExitScreen::init() {
    ScreenClamp::start(*this);
}

}  // namespace scripts
