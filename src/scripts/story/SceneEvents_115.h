#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_115 : public TextPage<shape::SceneEvents_115, texts::PAGE_115> {};

}  // namespace scripts
