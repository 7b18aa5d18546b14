#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_109 : public TextPage<shape::SceneEvents_109, texts::PAGE_109> {};

}  // namespace scripts
