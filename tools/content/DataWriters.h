#pragma once
// The game's data files: data/game.xml, resources.xml, scenes.xml and behaviors.xml.

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

std::string gameXml(const Content& c);
std::string resourcesXml(const Content& c);
std::string scenesXml(const Content& c);
std::string behaviorsXml(const Content& c);

// The <snippets> element of an actor type, a scene or a placed actor, each line after `indent`.
std::string behaviorUses(const std::vector<BehaviorUse>& uses, const std::string& indent);

}  // namespace content
