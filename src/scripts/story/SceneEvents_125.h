#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_125 : public TextPage<shape::SceneEvents_125, texts::PAGE_125> {};

}  // namespace scripts
