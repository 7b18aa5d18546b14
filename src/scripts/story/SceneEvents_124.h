#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_124 : public TextPage<shape::SceneEvents_124, texts::PAGE_124> {};

}  // namespace scripts
