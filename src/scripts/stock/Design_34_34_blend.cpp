/*
 * Sets the blend mode once, at start, passing the mode's name as text.
 */
#include "scripts/stock/Design_34_34_blend.h"

#include <string>

#include "platform/BlendMode.h"

namespace scripts {

void Design_34_34_blend::init() {
    if (actor) actor->setBlendMode(std::string(platform::toString(platform::BlendMode::SCREEN)));
}

}  // namespace scripts
