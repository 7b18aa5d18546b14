#pragma once
// "Anchor to Screen": the actor joins the screen overlay when it starts and no longer scrolls
// with the camera.

#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_193_193_AnchortoScreen : public shape::Design_193_193_AnchortoScreen {
public:
    using shape::Design_193_193_AnchortoScreen::Design_193_193_AnchortoScreen;
    void init() override;
};

}  // namespace scripts
