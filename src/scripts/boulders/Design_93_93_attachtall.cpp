// The tall boulder's reach, extents and pictures.

#include "scripts/boulders/Design_93_93_attachtall.h"

namespace scripts {

// The reach serves both entering and leaving through an end; the extents, published while this
// boulder holds the monster, widen the reach of the next boulder it enters.
const BoulderForm Design_93_93_attachtall::FORM{.kind = "Tall boulder",
                                                .reach = reach::TALL_BOULDER,
                                                .extents = extents::TALL_BOULDER,
                                                .freeAnimation = "tall rock",
                                                .possessedAnimation = "tall rock control"};

}  // namespace scripts
