#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_117 : public TextPage<shape::SceneEvents_117, texts::PAGE_117> {};

}  // namespace scripts
