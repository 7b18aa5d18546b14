#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_120 : public TextPage<shape::SceneEvents_120, texts::PAGE_120> {};

}  // namespace scripts
