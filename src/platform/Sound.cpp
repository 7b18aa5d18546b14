/*
 * Decodes sound files into memory and starts playbacks of them. load passes a file's bytes to
 * fromBytes, which decodes them once into a buffer of whole frames; play then starts a channel on
 * part of that buffer. A Sound can exist without a buffer, when audio could not be initialised or
 * after close; its length is then 0 and play refuses it. Faults detected here are traced and
 * reported as a null pointer.
 */
#include "platform/Sound.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/SoundChannel.h"

namespace platform {

// streamed is only passed on to be recorded; the whole file is read and decoded either way.
std::shared_ptr<Sound> Sound::load(const std::string& path, bool streamed) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("Cannot open sound file " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        trace("Cannot read sound file " + path);
        return nullptr;
    }
    return fromBytes(bytes.data(), bytes.size(), path, streamed);
}

std::shared_ptr<Sound> Sound::fromBytes(const uint8_t* bytes, size_t size, const std::string& name,
                                        bool streamed) {
    // Without audio the caller still gets a Sound, so null from here means unusable data, not a
    // missing device.
    if (!Audio::init()) return std::make_shared<Sound>(Key{}, name, streamed, nullptr);
    std::string error;
    std::optional<std::vector<uint8_t>> pcm;
    if (bytes) pcm = Audio::decode(bytes, size, error);
    if (!pcm) {
        trace("Cannot decode sound file " + name + ": " + (bytes ? error : std::string("no data")));
        return nullptr;
    }
    if (pcm->size() > UINT32_MAX) {
        trace("Sound file " + name + " is too long to play");
        return nullptr;
    }
    // Whole frames only: the mixer refuses a partial one.
    size_t frame = size_t(Audio::format().frameBytes());
    // With 4-byte frames, 4098 bytes are cut to 4096.
    pcm->resize(pcm->size() - pcm->size() % frame);
    return std::make_shared<Sound>(Key{}, name, streamed,
                                   std::make_shared<const std::vector<uint8_t>>(std::move(*pcm)));
}

Sound::Sound(Key, std::string name, bool streamed, std::shared_ptr<const std::vector<uint8_t>> pcm)
    : fileName(std::move(name)), isStreamed(streamed), pcm(std::move(pcm)) {}

Sound::~Sound() = default;  // playbacks keep their audio alive and play on

double Sound::length() const {
    if (!pcm) return 0;
    AudioFormat f = Audio::format();
    return double(pcm->size() / size_t(f.frameBytes())) * 1000.0 / f.frequency;
}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, const SoundTransform* transform) {
    if (closed) {
        trace("Cannot play " + fileName + ": the sound was closed");
        return nullptr;
    }
    if (!pcm || !Audio::available()) {
        trace("Cannot play " + fileName + ": no audio device");
        return nullptr;
    }
    AudioFormat f = Audio::format();
    size_t frameBytes = size_t(f.frameBytes());
    size_t frames = pcm->size() / frameBytes;
    size_t startFrame = 0;
    if (startTimeMs > 0) {  // also false for NaN
        // 1500 ms at 44100 Hz gives frame 66150. The limit is applied before the cast, because
        // converting a double too large for size_t is undefined; a start past the end leaves no
        // frames.
        double wanted = std::floor(startTimeMs * f.frequency / 1000.0);
        startFrame = wanted >= double(frames) ? frames : size_t(wanted);
    }
    // Derived from the whole frame chosen, not from startTimeMs, so the channel's times match the
    // audio handed over.
    double offsetMs = double(startFrame) * 1000.0 / f.frequency;
    double spanMs = double(frames - startFrame) * 1000.0 / f.frequency;
    auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, offsetMs, spanMs, loops,
                                                  transform ? *transform : SoundTransform{});
    std::string error;
    if (!Audio::start(channel, pcm, startFrame * frameBytes, (frames - startFrame) * frameBytes,
                      channel->loops, channel->transform, error)) {
        trace("Cannot play " + fileName + ": " + error);
        return nullptr;
    }
    return channel;
}

void Sound::close() {
    // The buffer's address tells stopAll which playbacks to stop, so this must come before the
    // reset. A second close finds no buffer and skips it.
    if (pcm) Audio::stopAll(pcm.get());
    pcm.reset();
    closed = true;
}

}  // namespace platform
