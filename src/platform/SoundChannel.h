#pragma once
// One playback of a Sound. It ends when its audio has played through (then "soundComplete" is
// dispatched, on the main thread, from Audio::pollCompletions) or when stop() is called (then
// nothing is dispatched). A channel is never reused for another playback.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SoundTransform.h"

namespace platform {

class SoundChannel {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    using Listener = std::function<void(SoundChannel&)>;
    using ListenerId = uint64_t;

    // Ends the playback at once; no "soundComplete" follows. Does nothing once it has ended.
    void stop();
    // Milliseconds into the sound: where a resume should start. Frozen once the playback ended.
    double position() const;
    bool isPlaying() const { return playing; }

    // A copy of the transform in effect.
    SoundTransform soundTransform() const { return transform; }
    // Applies volume (clamped to 0..1) and pan (clamped to -1..1) at once.
    void setSoundTransform(const SoundTransform& value);

    // Listeners are told apart by the returned id (never 0). A listener removed while the event is being
    // dispatched is not called; one added then waits for the next event.
    ListenerId addEventListener(std::string_view type, Listener listener);
    // False when no listener of that type has that id.
    bool removeEventListener(std::string_view type, ListenerId id);

private:
    friend class Sound;
    friend class Audio;
    struct Key {};

public:
    // Made by Sound::play. offsetMs: where in the sound it starts; spanMs: the length it plays
    // each time round.
    SoundChannel(Key, double offsetMs, double spanMs, int loops, const SoundTransform& transform);

private:
    // Called by Audio when a channel has been assigned and started.
    void started(int mixerChannel, uint32_t generation, uint64_t ticks);
    // Called by Audio when the playback played to its end; dispatches "soundComplete".
    void completed();
    double positionAt(uint64_t ticks) const;

    struct Entry {
        std::string type;
        ListenerId id;
        Listener listener;
    };

    double offsetMs;
    double spanMs;
    int loops;
    SoundTransform transform;
    bool playing = false;
    int mixerChannel = -1;
    uint32_t generation = 0;
    uint64_t startTicks = 0;
    double endPosition = 0;  // position once ended
    std::vector<Entry> listeners;
    ListenerId nextId = 1;
};

}  // namespace platform
