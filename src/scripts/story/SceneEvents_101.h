#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_101 : public TextPage<shape::SceneEvents_101, texts::PAGE_101> {};

}  // namespace scripts
