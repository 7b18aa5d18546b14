#include "scripts/stock/Design_55_55_testyzoo.h"

namespace scripts {

void Design_55_55_testyzoo::init() {
    // Nothing to start.
}

}  // namespace scripts
