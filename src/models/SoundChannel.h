#pragma once
// One of the engine's numbered sound channels: it plays or loops one clip at a time, pauses and
// resumes it at the position reached, stops it, sets its volume and fades it with a tween. The
// engine owns the channels; what a channel needs of the engine goes through `engine` below, so
// this class does not depend on the Engine class. Main thread only.

#include <functional>
#include <memory>

#include "platform/Members.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/SoundTransform.h"

namespace zentrel {

class Sound;

// Volume and pan applied to a channel's playbacks, as an object with named members, because the
// fades tween its "volume".
class ChannelTransform : public platform::MemberObject {
public:
    double volume = 1.0;
    double pan = 0.0;

    platform::SoundTransform value() const { return {volume, pan}; }

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
};

class SoundChannel : public platform::Object {
public:
    // The number of channels the engine creates (the scripting interface's channel count).
    static constexpr int CHANNELS = 32;

    // What the channels use of the engine. The engine sets both when it creates its channels
    // and empties them when it goes.
    struct EngineHooks {
        // The end-of-sound notice (the engine's soundFinished): runs the sound listeners of the
        // channel and of its currentClip, then empties that channel's currentSound. While it is
        // not set, a channel frees itself.
        std::function<void(int channelNum)> soundFinished;
        // The engine's channel at an index, null past the end. Used by Sound::stopInstances.
        std::function<SoundChannel*(int index)> channel;
    };
    static inline EngineHooks engine;

    // The factor applied to every channel's volume.
    static inline double masterVolume = 1.0;
    // Stored for the scripting interface; nothing here reads it.
    static inline bool muted = false;

    explicit SoundChannel(int channelNum);
    // Stops the playback and the fades; no notice is given.
    ~SoundChannel() override;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Plays the clip once from the start, after stopping what the channel played (without a
    // notice). None when the clip has no audio; then the channel is free. An empty clip frees
    // the channel.
    std::shared_ptr<platform::SoundChannel> playSound(Sound* clip);
    // The same, looping.
    std::shared_ptr<platform::SoundChannel> loopSound(Sound* clip);
    // Pauses keeping the position (the channel stays busy), or resumes a paused channel from it.
    void setPause(bool pause);
    // Completion handlers registered on the playback: a resumed loop starts over from the
    // beginning; a finished clip gives the engine its end-of-sound notice.
    void looped(platform::SoundChannel& playback);
    void stopped(platform::SoundChannel& playback);
    // Stops and frees the channel, without a notice.
    void stopSound();
    // Tween the transform's volume to 1 or 0 over time seconds (the channel's own volume stays).
    void fadeInSound(double time);
    void fadeOutSound(double time);
    // Applies transform to the playback (the fades' update callback).
    void onUpdate();
    // Sets the channel's volume and applies volume × masterVolume to the playback.
    void setVolume(double volume);

    // True between a pause and the resume or the next clip.
    bool isPaused() const { return paused; }

    std::shared_ptr<platform::Sound> currentSource;        // the audio last started
    std::shared_ptr<platform::SoundChannel> currentSound;  // the playback; none: the channel is free
    Sound* currentClip = nullptr;                          // the resource last started (owned by Data)
    double volume = 1.0;
    int channelNum;
    bool looping = false;
    double position = 0;  // ms, kept by a pause
    ChannelTransform transform;

private:
    std::shared_ptr<platform::SoundChannel> start(Sound* clip, bool loop, bool keepFade);
    void fadeTo(double target, double time);
    void stopFade();
    void forgetHandlers();
    // Empties the channel as stopSound does, once the playback is stopped or gone.
    void release();

    bool paused = false;
    // The handlers registered on currentSound (0: none).
    platform::SoundChannel::ListenerId loopedListener = 0;
    platform::SoundChannel::ListenerId stoppedListener = 0;
};

}  // namespace zentrel
