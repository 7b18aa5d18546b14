#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_110 : public TextPage<shape::SceneEvents_110, texts::PAGE_110> {};

}  // namespace scripts
