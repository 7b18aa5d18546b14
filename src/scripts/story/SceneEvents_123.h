#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_123 : public TextPage<shape::SceneEvents_123, texts::PAGE_123> {};

}  // namespace scripts
