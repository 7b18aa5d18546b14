#pragma once
// The intro: the story told a click at a time, then how to play, then the way to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_99 : public StoryPage<shape::SceneEvents_99> {
protected:
    void draw(zentrel::G& g) override;
};

}  // namespace scripts
