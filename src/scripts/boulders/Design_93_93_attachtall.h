#pragma once
// "attachtall", the behaviour of the tall boulder, standing upright: the monster enters it from
// farther above and below than beside it, and leaves it through its top or bottom end.

#include "scripts/ScriptShapes.h"
#include "scripts/boulders/ShapedBoulder.h"

namespace scripts {

class Design_93_93_attachtall : public ShapedBoulder<shape::Design_93_93_attachtall> {
public:
    using ShapedBoulder::ShapedBoulder;

    static const BoulderForm FORM;

protected:
    const BoulderForm& form() const override { return FORM; }
};

}  // namespace scripts
