#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_119 : public TextPage<shape::SceneEvents_119, texts::PAGE_119> {};

}  // namespace scripts
