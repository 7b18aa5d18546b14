#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_108 : public TextPage<shape::SceneEvents_108, texts::PAGE_108> {};

}  // namespace scripts
