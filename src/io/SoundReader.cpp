/*
 * Builds a Sound from the attributes of one XML element, ignoring the element type because both
 * accepted kinds are read alike.
 */
#include "io/SoundReader.h"

#include "models/Sound.h"

namespace zentrel {

std::unique_ptr<Resource> SoundReader::read(int ID, int atlasID, const std::string&, const std::string& name,
                                            const XmlView& xml) {
    bool stream = xml.boolAttr("stream");
    bool loop = xml.boolAttr("loop");
    double pan = xml.floatAttr("pan");
    double volume = xml.floatAttr("volume");
    std::string type = xml.attr("type");  // required, though the extension is always "ogg"
    auto sound = std::make_unique<Sound>(ID, name, stream, loop, pan, volume, type);
    // Set afterwards because the constructor call takes no atlas.
    sound->atlasID = atlasID;
    return sound;
}

}  // namespace zentrel
