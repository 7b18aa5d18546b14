#pragma once
// A journal page of the story: its lines until a click, then back to the hub.

#include "scripts/story/StoryPage.h"

namespace scripts {

class SceneEvents_112 : public TextPage<shape::SceneEvents_112, texts::PAGE_112> {};

}  // namespace scripts
