#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_122 : public TextPage<shape::SceneEvents_122, texts::PAGE_122> {};

}  // namespace scripts
