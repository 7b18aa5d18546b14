#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_111 : public TextPage<shape::SceneEvents_111, texts::PAGE_111> {};

}  // namespace scripts
