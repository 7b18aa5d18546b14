#pragma once
// "Cannot Exit Screen": keeps its actor inside the visible screen (ScreenClamp).

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_46_46_CannotExitScreen : public shape::Design_46_46_CannotExitScreen {
public:
    using shape::Design_46_46_CannotExitScreen::Design_46_46_CannotExitScreen;
    void init() override;
};

}  // namespace scripts
