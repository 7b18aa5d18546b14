#pragma once
// A scene's description file ("assets/data/scene-<ID>.xml") as read once: the switch to a scene
// reads it to refuse a broken scene ahead of entering it, and the load that enters the scene
// builds from the same reading (SceneReader).

#include <memory>
#include <string>

namespace zentrel {

class XmlDocument;

struct SceneDescription {
    int sceneID = 0;
    std::shared_ptr<XmlDocument> doc;  // null when the file is missing or is no XML document
    std::string fault;                 // then, why: the load names it
};

}  // namespace zentrel
