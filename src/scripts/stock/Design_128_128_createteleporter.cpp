#include "scripts/stock/Design_128_128_createteleporter.h"

namespace scripts {

void Design_128_128_createteleporter::init() {
    // Nothing to start.
}

}  // namespace scripts
