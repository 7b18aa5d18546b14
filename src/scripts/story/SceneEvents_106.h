#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_106 : public TextPage<shape::SceneEvents_106, texts::PAGE_106> {};

}  // namespace scripts
