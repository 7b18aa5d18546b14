#pragma once
// The audio device and mixer. Everything goes through an AudioBackend (SDL2_mixer in the game, a
// fake in tests); Sound and SoundChannel are built on the static functions below.
//
// Threads: the mixer reports a finished channel on its own audio thread. Audio queues that report
// and delivers "soundComplete" on the main thread, from pollCompletions, which the frame pump calls
// once per frame. Everything else is main-thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SoundTransform.h"

namespace platform {

class Sound;
class SoundChannel;

// Sample layout of decoded audio: interleaved frames of `channels` samples.
struct AudioFormat {
    int frequency = 44100;
    int channels = 2;
    int bytesPerSample = 2;
    int frameBytes() const { return channels * bytesPerSample; }
};

// What Audio needs from a mixer. Channels are numbered 0 .. channelCount()-1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Opens the device; false (and `error` set) when there is none.
    virtual bool open(std::string& error) = 0;
    virtual void close() = 0;
    virtual AudioFormat format() const = 0;
    virtual int channelCount() const = 0;
    // Decodes a whole file image (wav, ogg, ...) into PCM of format(); nullopt and `error` set on failure.
    virtual std::optional<std::vector<uint8_t>> decode(const uint8_t* bytes, size_t size,
                                                       std::string& error) = 0;
    // Starts `size` bytes at `data` on a channel that is not playing, repeated `loops` more times.
    // The bytes stay valid until the channel finishes or is halted.
    virtual bool play(int channel, const uint8_t* data, uint32_t size, int loops, std::string& error) = 0;
    // Stops a channel at once. Like the mixer, a back end reports a halted channel as finished.
    virtual void halt(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Volume 0..1 and pan -1..1, already clamped.
    virtual void setVolumePan(int channel, double volume, double pan) = 0;
    // Milliseconds of a monotonic clock, for playback positions.
    virtual uint64_t ticks() const = 0;
};

class Audio {
public:
    static constexpr int CHANNELS = 64;

    // Opens the SDL2_mixer device once (44100 Hz stereo, CHANNELS mixer channels). Called by the
    // first sound load; a failure is logged once and leaves audio unavailable (sounds stay silent).
    // Returns whether audio is available.
    static bool init();
    // Replaces the back end (tests install a FakeAudioBackend); the previous one is shut down.
    static bool installBackend(std::unique_ptr<AudioBackend> backend);
    // Halts every playback without completions and closes the device; init() may open it again.
    static void shutdown();
    static bool available();
    static AudioFormat format();

    // Delivers the completions the mixer reported since the last call ("soundComplete" on the main
    // thread). Completions of playbacks that were stopped or replaced meanwhile are dropped.
    static void pollCompletions();

    // Back ends call this from any thread when a channel finished playing or was halted.
    static void channelFinished(int channel);

    // Playbacks in progress (for tests and diagnostics).
    static int activeCount();

private:
    friend class Sound;
    friend class SoundChannel;

    // Starts pcm[offset, offset+size) for `owner`; false when no channel is free or the mixer refused.
    static bool start(const std::shared_ptr<SoundChannel>& owner,
                      const std::shared_ptr<const std::vector<uint8_t>>& pcm, size_t offset, size_t size,
                      int loops, const SoundTransform& transform, std::string& error);
    // Halts the playback (channel, generation) if it still owns its channel; no completion follows.
    static void stop(int channel, uint32_t generation);
    static void apply(int channel, uint32_t generation, const SoundTransform& transform);
    static uint64_t ticks();
    // Decodes a file image with the back end (any thread; the device must be open).
    static std::optional<std::vector<uint8_t>> decode(const uint8_t* bytes, size_t size, std::string& error);
    // Stops every playback of the given PCM data (a sound being closed).
    static void stopAll(const std::vector<uint8_t>* pcm);
};

// A back end without a device: plays nothing, reports finishes when told. For tests of the
// completion logic and of the engine's channels. decode() takes the bytes as raw PCM of format().
class FakeAudioBackend : public AudioBackend {
public:
    struct Play {
        int channel;
        const uint8_t* data;
        uint32_t size;
        int loops;
    };

    bool open(std::string& error) override;
    void close() override {}
    AudioFormat format() const override { return AudioFormat{}; }
    int channelCount() const override { return Audio::CHANNELS; }
    std::optional<std::vector<uint8_t>> decode(const uint8_t* bytes, size_t size,
                                               std::string& error) override;
    bool play(int channel, const uint8_t* data, uint32_t size, int loops, std::string& error) override;
    void halt(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolumePan(int channel, double volume, double pan) override;
    uint64_t ticks() const override { return now; }

    // The mixer reached the end of the channel's audio (reported as the real mixer does).
    void finish(int channel);
    void advance(uint64_t ms) { now += ms; }

    bool failOpen = false;  // open() fails, as with no audio device
    bool failPlay = false;  // play() fails
    uint64_t now = 0;
    std::vector<Play> plays;                // every play() in order
    std::map<int, SoundTransform> applied;  // last volume/pan per channel

private:
    std::vector<bool> playing = std::vector<bool>(Audio::CHANNELS, false);
};

}  // namespace platform
