#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_105 : public TextPage<shape::SceneEvents_105, texts::PAGE_105> {};

}  // namespace scripts
