#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_107 : public TextPage<shape::SceneEvents_107, texts::PAGE_107> {};

}  // namespace scripts
