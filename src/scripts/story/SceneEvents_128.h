#pragma once
// The credits page: a text page like the journal's; entering it, every time, grants the
// achievement for reaching the end.

#include "scripts/story/StoryPage.h"
#include "steamwrap/SteamWrap.h"

namespace scripts {

class SceneEvents_128 : public TextPage<shape::SceneEvents_128, texts::CREDITS_PAGE> {
protected:
    void entered() override { zentrel::SteamWrap::setAchievement("ACH_10"); }
};

}  // namespace scripts
