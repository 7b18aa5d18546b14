#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_114 : public TextPage<shape::SceneEvents_114, texts::PAGE_114> {};

}  // namespace scripts
