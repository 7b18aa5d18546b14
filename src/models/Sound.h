#pragma once
// The sound resource as the resource list describes it. Loading and playing the audio belongs
// to the sound service, which installs Sound::audio; until then a Sound holds its data only.

#include <memory>
#include <string>

#include "models/Resource.h"

namespace zentrel {

class Sound;

// The sound service's hooks for the resource's audio.
class SoundAudio {
public:
    virtual ~SoundAudio() = default;
    virtual void load(Sound& sound) = 0;
    virtual void unload(Sound& sound) = 0;
};

class Sound : public Resource {
public:
    // The extension is always "ogg", whatever the data says; the atlas id starts as -1 and the
    // reader sets it afterwards. Loads a non-streamed sound at once.
    Sound(int ID, std::string name, bool streaming, bool looping, double panning, double volume,
          std::string ext);

    void loadGraphics() override;
    void unloadGraphics() override;
    // "assets/sfx/sound-<ID>.ogg", or "assets/music/sound-<ID>.ogg" for streamed music.
    std::string assetPath() const;

    bool streaming;
    bool looping;
    double panning;
    double volume;
    std::string ext;
    std::shared_ptr<void> src;  // the loaded audio, owned by the sound service's type

    static inline SoundAudio* audio = nullptr;  // not owned
};

}  // namespace zentrel
