#include "models/Sound.h"

namespace zentrel {

Sound::Sound(int ID, std::string name, bool streaming, bool looping, double panning, double volume,
             std::string)
    : Resource(ID, std::move(name), -1),
      streaming(streaming),
      looping(looping),
      panning(panning),
      volume(volume),
      ext("ogg") {
    loadGraphics();
}

std::string Sound::assetPath() const {
    return std::string(streaming ? "assets/music/sound-" : "assets/sfx/sound-") + std::to_string(ID) + "." +
           ext;
}

void Sound::loadGraphics() {
    if (!streaming && audio) audio->load(*this);
}

void Sound::unloadGraphics() {
    if (!streaming && src && audio) audio->unload(*this);
}

}  // namespace zentrel
