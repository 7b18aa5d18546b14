#include "models/SoundChannel.h"

#include "models/Sound.h"
#include "motion/Actuate.h"
#include "platform/Log.h"

namespace zentrel {

using motion::Actuate;
using platform::Value;

const platform::MemberTable& ChannelTransform::members() {
    static const platform::MemberTable table(MemberObject::members(),
                                             {
                                                 platform::field<&ChannelTransform::volume>("volume"),
                                                 platform::field<&ChannelTransform::pan>("pan"),
                                             });
    return table;
}

SoundChannel::SoundChannel(int channelNum) : channelNum(channelNum) {}

SoundChannel::~SoundChannel() {
    stopFade();
    Actuate::unloadForTarget(&transform);
    if (currentSound) {
        forgetHandlers();
        currentSound->stop();
    }
}

std::shared_ptr<platform::SoundChannel> SoundChannel::playSound(Sound* clip) {
    return start(clip, false, false);
}

std::shared_ptr<platform::SoundChannel> SoundChannel::loopSound(Sound* clip) {
    return start(clip, true, false);
}

std::shared_ptr<platform::SoundChannel> SoundChannel::start(Sound* clip, bool loop, bool keepFade) {
    // A fade belongs to the clip it was started on, not to the next one.
    if (!keepFade) stopFade();
    if (currentSound) {
        forgetHandlers();
        currentSound->stop();
    }
    paused = false;
    if (!clip) {
        // Nothing to play: free the channel rather than keep the stopped playback in it.
        release();
        looping = loop;
        return nullptr;
    }
    clip->volume = volume * masterVolume;
    currentClip = clip;
    currentSound = loop ? clip->loop(channelNum) : clip->play(channelNum);
    if (!currentSound) {
        currentClip = nullptr;
        return nullptr;
    }
    setVolume(volume);
    stoppedListener = currentSound->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                                                     [this](platform::SoundChannel& p) { stopped(p); });
    position = 0;
    currentSource = clip->src;
    looping = loop;
    // Loops are the music, started a few times a run: the log tells what plays on and on.
    if (loop)
        platform::trace("Channel " + std::to_string(channelNum) + " loops sound " + std::to_string(clip->ID));
    return currentSound;
}

void SoundChannel::setPause(bool pause) {
    if (!currentSound) return;
    if (pause) {
        if (loopedListener) {
            currentSound->removeEventListener(platform::SoundChannel::SOUND_COMPLETE, loopedListener);
            loopedListener = 0;
        }
        if (!paused) position = currentSound->position();
        currentSound->stop();
        paused = true;
        return;
    }
    // Only a paused channel resumes: a second playback of a playing channel could not be stopped.
    if (!currentSource || !paused) return;
    paused = false;
    forgetHandlers();
    auto playback = currentClip ? currentClip->play(channelNum, position) : nullptr;
    if (!playback) {
        // The audio has gone (streamed music whose file is missing now): the channel is free.
        release();
        return;
    }
    currentSound = playback;
    currentSound->setSoundTransform(transform.value());
    // A resumed loop plays to its end once and then starts over; a resumed clip still ends
    // with the engine's notice, which frees the channel.
    if (looping) {
        loopedListener = currentSound->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                                                        [this](platform::SoundChannel& p) { looped(p); });
    } else {
        stoppedListener = currentSound->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                                                         [this](platform::SoundChannel& p) { stopped(p); });
    }
}

void SoundChannel::looped(platform::SoundChannel& playback) {
    if (currentSound.get() != &playback) return;  // a playback the channel no longer holds
    currentSound->removeEventListener(platform::SoundChannel::SOUND_COMPLETE, loopedListener);
    loopedListener = 0;
    start(currentClip, true, true);  // the same clip goes on: its fade too
}

void SoundChannel::stopped(platform::SoundChannel& playback) {
    if (currentSound.get() != &playback) return;
    currentSound->removeEventListener(platform::SoundChannel::SOUND_COMPLETE, stoppedListener);
    stoppedListener = 0;
    if (engine.soundFinished) {
        engine.soundFinished(channelNum);
    } else {
        currentSound = nullptr;
    }
}

void SoundChannel::stopSound() {
    stopFade();
    if (!currentSound) return;
    forgetHandlers();
    currentSound->stop();
    release();
}

void SoundChannel::release() {
    position = 0;
    currentSource = nullptr;
    currentSound = nullptr;
    paused = false;
    loopedListener = 0;
    stoppedListener = 0;
}

void SoundChannel::fadeInSound(double time) {
    fadeTo(1, time);
}

void SoundChannel::fadeOutSound(double time) {
    fadeTo(0, time);
}

void SoundChannel::fadeTo(double target, double time) {
    if (!currentSound) return;
    auto tween = Actuate::tween(&transform, time, Actuate::properties({{"volume", Value(target)}}));
    if (tween) tween->onUpdate([this] { onUpdate(); });
}

void SoundChannel::stopFade() {
    // Only a library that exists: asking for one registers it.
    if (Actuate::targetLibraries.count(&transform))
        Actuate::stop(&transform, Value(std::string("volume")), false, false);
}

void SoundChannel::onUpdate() {
    if (currentSound) currentSound->setSoundTransform(transform.value());
}

void SoundChannel::setVolume(double v) {
    volume = v;
    if (!currentSound) return;
    transform.volume = v * masterVolume;
    currentSound->setSoundTransform(transform.value());
}

void SoundChannel::forgetHandlers() {
    if (currentSound) {
        if (loopedListener)
            currentSound->removeEventListener(platform::SoundChannel::SOUND_COMPLETE, loopedListener);
        if (stoppedListener)
            currentSound->removeEventListener(platform::SoundChannel::SOUND_COMPLETE, stoppedListener);
    }
    loopedListener = 0;
    stoppedListener = 0;
}

}  // namespace zentrel
