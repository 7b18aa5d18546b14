#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_121 : public TextPage<shape::SceneEvents_121, texts::PAGE_121> {};

}  // namespace scripts
