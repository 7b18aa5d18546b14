#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_118 : public TextPage<shape::SceneEvents_118, texts::PAGE_118> {};

}  // namespace scripts
