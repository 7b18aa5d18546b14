#pragma once
// "attachlong", the behaviour of the long boulder, lying flat: the monster enters it from farther
// beside it than above and below, and leaves it through its left or right end.

#include "scripts/ScriptShapes.h"
#include "scripts/boulders/ShapedBoulder.h"

namespace scripts {

class Design_77_77_attachlong : public ShapedBoulder<shape::Design_77_77_attachlong> {
public:
    using ShapedBoulder::ShapedBoulder;

    static const BoulderForm FORM;

protected:
    const BoulderForm& form() const override { return FORM; }
};

}  // namespace scripts
