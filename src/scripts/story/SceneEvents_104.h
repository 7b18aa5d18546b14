#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_104 : public TextPage<shape::SceneEvents_104, texts::PAGE_104> {};

}  // namespace scripts
