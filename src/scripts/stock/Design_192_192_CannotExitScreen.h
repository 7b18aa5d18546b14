#pragma once
// "Cannot Exit Screen Copy": the same behaviour as "Cannot Exit Screen" under another id (ScreenClamp).

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_192_192_CannotExitScreen : public shape::Design_192_192_CannotExitScreen {
public:
    using shape::Design_192_192_CannotExitScreen::Design_192_192_CannotExitScreen;
    void init() override;
};

}  // namespace scripts
