/*
 * Fetches a sound's audio and starts playbacks of it. An effect keeps its audio in src until
 * unloadGraphics, while streamed music replaces src at each start. play and loop differ in the
 * repeat count they pass to start, and stopInstances finds the channels to stop by comparing their
 * source with src.
 */
#include "models/Sound.h"

#include "core/utils/Utils.h"
#include "models/SoundChannel.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace zentrel {

Sound::Sound(int ID, std::string name, bool streaming, bool looping, double panning, double volume,
             std::string)
    : Resource(ID, std::move(name), -1),
      streaming(streaming),
      looping(looping),
      panning(panning),
      volume(volume),
      ext("ogg") {
    // Runs after the members are set because the path needs ID, streaming and ext; inside a
    // constructor the call reaches this class's own version.
    loadGraphics();
}

std::string Sound::assetPath() const {
    return std::string(streaming ? "assets/music/sound-" : "assets/sfx/sound-") + std::to_string(ID) + "." +
           ext;
}

void Sound::loadGraphics() {
    if (!streaming) src = platform::Assets::getSound(assetPath(), false);
}

void Sound::unloadGraphics() {
    if (streaming || !src) return;
    // Must come before src is cleared, since channels are matched by the audio they hold.
    stopInstances();
    src->close();
    src = nullptr;
}

std::shared_ptr<platform::SoundChannel> Sound::start(double position, int loops) {
    if (streaming) src = platform::Assets::getSound(assetPath(), false);
    if (!src) return nullptr;
    return src->play(position, loops, nullptr);
}

std::shared_ptr<platform::SoundChannel> Sound::play(int, double position) {
    auto playback = start(position, 0);
    if (!src) platform::trace("Trying to play uninitialized sound: " + name + " - " + std::to_string(ID));
    return playback;
}

std::shared_ptr<platform::SoundChannel> Sound::loop(int, double position) {
    auto playback = start(position, Utils::INTEGER_MAX);
    if (!src) platform::trace("Trying to play uninitialized sound: " + name + " - " + std::to_string(ID));
    return playback;
}

void Sound::stopInstances() {
    if (!SoundChannel::engine.channel) return;  // no engine, no channels
    for (int i = 0; i < SoundChannel::CHANNELS; ++i) {
        SoundChannel* channel = SoundChannel::engine.channel(i);
        // Two empty sources count as the same.
        if (channel && channel->currentSource == src) channel->stopSound();
    }
}

}  // namespace zentrel
