#pragma once
// The scenes described by hand (scenes/*.txt), and the table of every scene the game has.

#include <string>

#include "ContentModel.h"

namespace content {

// Needs the tilesets, backgrounds, behaviours and actor types of `content` read first.
SceneDef readScene(const fs::path& root, const std::string& file, const Content& content);
// The scene's file and its "id" line alone, the rest unread: what the scripts know a scene by.
SceneDef readSceneId(const fs::path& root, const std::string& file);

// Every scene of the manifest's table exists with its name; the ones no source describes are
// plain screens with the layers every scene has. Each carries its event script. `src` is
// content.txt, named by the faults that no one line caused.
void completeSceneTable(Content& c, const Source& src);

}  // namespace content
