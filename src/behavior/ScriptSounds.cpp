// The scripting interface's sounds: finding sound resources and playing them on the engine's
// numbered channels.

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "behavior/Script.h"
#include "core/Engine.h"
#include "io/Data.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// The engine's channels 0 to CHANNELS - 1 (none without an engine).
std::span<const std::unique_ptr<SoundChannel>> engineChannels() {
    Engine* e = Engine::engine;
    if (!e) return {};
    // first() must not ask for more than the list holds, hence the smaller of the two counts.
    // Channels past CHANNELS stay out of reach of the functions here.
    return std::span(e->channels).first(std::min(e->channels.size(), static_cast<size_t>(Script::CHANNELS)));
}

// The channel of that number; null, with a log line naming the operation, when there is none.
SoundChannel* channelAt(int channel, const char* operation) {
    const auto channels = engineChannels();
    // The bounds are tested before the slot is read, and an empty slot counts as a missing
    // channel. Without an engine the span is empty, so every number ends up here.
    if (channel < 0 || static_cast<size_t>(channel) >= channels.size() || !channels[channel]) {
        platform::trace(std::string(operation) + ": there is no sound channel " + std::to_string(channel) +
                        " (they are numbered 0 to " + std::to_string(Script::CHANNELS - 1) + ")");
        return nullptr;
    }
    return channels[channel].get();
}

// Every channel from 0 up, in order.
template <class F>
void forEachChannel(F f) {
    for (const auto& channel : engineChannels())
        if (channel) f(*channel);
}

// Plays (or loops) on the first channel without a playback.
void playOnFreeChannel(Sound* sound, bool loop) {
    if (!sound) return;
    for (const auto& channel : engineChannels()) {
        // A channel counts as free when its currentSound is null. The search starts at 0 each
        // time, so low numbers fill up first.
        if (!channel || channel->currentSound) continue;
        if (loop)
            channel->loopSound(sound);
        else
            channel->playSound(sound);
        return;
    }
    // Reached when every channel is taken, and also when there is no engine. The new sound is
    // dropped; none that is playing gets cut off for it.
    platform::trace(loop ? "No channels available to loop sound" : "No channels available to play sound");
}

}  // namespace

void Script::mute() {}

void Script::unmute() {}

Sound* Script::getSound(int id) {
    Resource* resource = Data::get().findResource(id);
    if (!resource) {
        platform::trace("getSound: there is no resource with ID " + std::to_string(id));
        return nullptr;
    }
    // All kinds of resource share one ID space, so an ID that exists may still belong to something
    // else. That case is logged apart from a missing ID, and both give null.
    auto* sound = dynamic_cast<Sound*>(resource);
    if (!sound)
        platform::trace("getSound: resource " + std::to_string(id) + " (" + resource->name +
                        ") is not a sound");
    return sound;
}

Sound* Script::getSoundByName(const std::string& name) {
    // If several sounds share the name, the first in the list is returned.
    for (Sound* sound : Data::get().getResourcesOfType<Sound>())
        if (sound->name == name) return sound;
    platform::trace("getSoundByName: there is no sound named \"" + name + "\"");
    return nullptr;
}

void Script::playSound(Sound* sound) {
    playOnFreeChannel(sound, false);
}

void Script::loopSound(Sound* sound) {
    playOnFreeChannel(sound, true);
}

// Uses the numbered channel even if it is busy, without the search for a free one that playSound
// makes. A wrong number is logged and nothing plays.
void Script::playSoundOnChannel(Sound* sound, int channel) {
    if (SoundChannel* c = channelAt(channel, "playSoundOnChannel")) c->playSound(sound);
}

void Script::loopSoundOnChannel(Sound* sound, int channel) {
    if (SoundChannel* c = channelAt(channel, "loopSoundOnChannel")) c->loopSound(sound);
}

void Script::stopSoundOnChannel(int channel) {
    if (SoundChannel* c = channelAt(channel, "stopSoundOnChannel")) c->stopSound();
}

void Script::pauseSoundOnChannel(int channel) {
    // Pausing and resuming are one setPause call with opposite flags, so the channel itself keeps
    // the state.
    if (SoundChannel* c = channelAt(channel, "pauseSoundOnChannel")) c->setPause(true);
}

void Script::resumeSoundOnChannel(int channel) {
    if (SoundChannel* c = channelAt(channel, "resumeSoundOnChannel")) c->setPause(false);
}

void Script::setVolumeForChannel(double volume, int channel) {
    if (SoundChannel* c = channelAt(channel, "setVolumeForChannel")) c->setVolume(volume);
}

void Script::stopAllSounds() {
    forEachChannel([](SoundChannel& c) { c.stopSound(); });
}

void Script::setVolumeForAllSounds(double volume) {
    // Stored before the loop, because each setVolume call below has to work with the new master
    // value. With a channel volume of 0.5 and a master of 0.5 the result is 0.25. It is a static
    // member, so it is kept even when there is no engine.
    SoundChannel::masterVolume = volume;
    // Each channel keeps its own volume; what is heard is that times the new master volume.
    forEachChannel([](SoundChannel& c) { c.setVolume(c.volume); });
}

void Script::fadeInSoundOnChannel(int channel, double time) {
    if (SoundChannel* c = channelAt(channel, "fadeInSoundOnChannel")) c->fadeInSound(time);
}

void Script::fadeOutSoundOnChannel(int channel, double time) {
    if (SoundChannel* c = channelAt(channel, "fadeOutSoundOnChannel")) c->fadeOutSound(time);
}

void Script::fadeInForAllSounds(double time) {
    // The time is captured by value and given to each channel alike; empty slots are skipped by
    // forEachChannel.
    forEachChannel([time](SoundChannel& c) { c.fadeInSound(time); });
}

void Script::fadeOutForAllSounds(double time) {
    forEachChannel([time](SoundChannel& c) { c.fadeOutSound(time); });
}

double Script::getPositionForChannel(int channel) {
    SoundChannel* c = channelAt(channel, "getPositionForChannel");
    // 0 stands for a missing channel, for one without a playback and for a playback at its very
    // start, so it cannot be used to tell these apart.
    return c && c->currentSound ? c->currentSound->position() : 0;
}

double Script::getSoundLengthForChannel(int channel) {
    SoundChannel* c = channelAt(channel, "getSoundLengthForChannel");
    // The length comes from the channel's source, whereas getPositionForChannel asks its playback.
    return c && c->currentSource ? c->currentSource->length() : 0;
}

double Script::getSoundLength(Sound* sound) {
    // Needs no channel, so it also works for a sound that is not playing. A null sound or one
    // without a src gives 0.
    return sound && sound->src ? sound->src->length() : 0;
}

}  // namespace zentrel
