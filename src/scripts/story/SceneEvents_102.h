#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_102 : public TextPage<shape::SceneEvents_102, texts::PAGE_102> {};

}  // namespace scripts
