#include "scripts/stock/Design_113_113_menuscreen.h"

namespace scripts {

void Design_113_113_menuscreen::init() {
    // Nothing to start.
}

}  // namespace scripts
