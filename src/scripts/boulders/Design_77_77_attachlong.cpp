// The long boulder's reach, extents and pictures.

#include "scripts/boulders/Design_77_77_attachlong.h"

namespace scripts {

// Supplies the one constant that every long boulder's form() returns by reference, so an edit here
// changes them all; the designated initialisers must keep BoulderForm's member order.
const BoulderForm Design_77_77_attachlong::FORM{.kind = "Long boulder",
                                                .reach = reach::LONG_BOULDER,
                                                .extents = extents::LONG_BOULDER,
                                                .freeAnimation = "long rock",
                                                .possessedAnimation = "long rock control"};

}  // namespace scripts
