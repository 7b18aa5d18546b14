#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_116 : public TextPage<shape::SceneEvents_116, texts::PAGE_116> {};

}  // namespace scripts
