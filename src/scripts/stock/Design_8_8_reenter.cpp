#include "scripts/stock/Design_8_8_reenter.h"

namespace scripts {

void Design_8_8_reenter::init() {
    // Nothing to start.
}

}  // namespace scripts
