// The tall boulder's reach, extents and pictures.

#include "scripts/boulders/Design_93_93_attachtall.h"

namespace scripts {

const BoulderForm Design_93_93_attachtall::FORM{.kind = "Tall boulder",
                                                .reachX = 48,
                                                .reachY = 82,
                                                .offsetX = 0,
                                                .offsetY = 33,
                                                .freeAnimation = "tall rock",
                                                .possessedAnimation = "tall rock control",
                                                .leavesUpOrDown = true};

}  // namespace scripts
