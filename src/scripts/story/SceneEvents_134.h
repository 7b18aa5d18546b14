#pragma once
// The title sequence: nine cards in two fonts, the first at once and each further one after a
// click; then nothing. It never leaves by itself: what the scene carries besides leads on.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_134 : public StoryPage<shape::SceneEvents_134> {
protected:
    void draw(zentrel::G& g) override;
};

}  // namespace scripts
