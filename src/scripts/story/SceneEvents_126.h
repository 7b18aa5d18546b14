#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_126 : public TextPage<shape::SceneEvents_126, texts::PAGE_126> {};

}  // namespace scripts
