#include "scripts/effects/ActorEvents_74.h"

namespace scripts {

void ActorEvents_74::init() {
    removeAfter(300, [] { unpause(); });
}

}  // namespace scripts
