#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_103 : public TextPage<shape::SceneEvents_103, texts::PAGE_103> {};

}  // namespace scripts
