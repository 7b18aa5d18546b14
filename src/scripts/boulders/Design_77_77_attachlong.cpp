// The long boulder's reach, extents and pictures.

#include "scripts/boulders/Design_77_77_attachlong.h"

namespace scripts {

const BoulderForm Design_77_77_attachlong::FORM{.kind = "Long boulder",
                                                .reachX = 82,
                                                .reachY = 48,
                                                .offsetX = 33,
                                                .offsetY = 0,
                                                .freeAnimation = "long rock",
                                                .possessedAnimation = "long rock control",
                                                .leavesUpOrDown = false};

}  // namespace scripts
