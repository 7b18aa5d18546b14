#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_113 : public TextPage<shape::SceneEvents_113, texts::PAGE_113> {};

}  // namespace scripts
