/*
 * Plays decoded PCM on a fixed set of mixer channels and tells a playback's owner when it ends. A
 * playback takes a free slot in start, which keeps its owner and samples alive, and leaves it
 * through stop, shutdown or a delivered completion. Generation counters tie the mixer's thread to
 * the main one: a finish report carries the channel's current number, and pollCompletions delivers
 * it only if the slot still holds that number. A back end must be installed before decode or start
 * can succeed. The lifecycle lock covers opening, closing and decoding; start, stop and polling
 * use the slots without it, so they belong on one thread.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/Log.h"
#include "platform/SoundChannel.h"

namespace platform {

namespace {

// NaN needs its own case: std::clamp would return it unchanged, since comparisons with NaN are
// false, and it would reach the rounding in setVolumePan. A NaN volume becomes silence, a NaN pan
// the centre.
double clampVolume(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}
double clampPan(double p) {
    return std::isnan(p) ? 0.0 : std::clamp(p, -1.0, 1.0);
}

// SDL_mixer forbids calling its own functions from this callback, so it only hands the number on
// to be queued.
void SDLCALL onMixerChannelFinished(int channel) {
    Audio::channelFinished(channel);
}

// The game's back end. A decoded file is copied out of the mixer's chunk so that our PCM outlives
// the device (tests reopen it) and so that a playback can start anywhere in it through a chunk
// that merely points into the buffer.
class SdlMixerBackend : public AudioBackend {
public:
    bool open(std::string& error) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            error = SDL_GetError();
            return false;
        }
        // Ogg decoding may be built in or loaded here; Mix_LoadWAV_RW reports it if missing.
        Mix_Init(MIX_INIT_OGG);
        // 1024 sample frames per buffer at 44100 Hz is about 23 ms of audio. On failure the steps
        // already taken are undone in reverse, so a later open starts from nothing.
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
            error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        int frequency = 0;
        int channels = 0;
        Uint16 sampleFormat = 0;
        // The device may have been opened with another layout than requested, and decoded PCM
        // follows the real one, so the format is read back. A 16-bit sample format gives 16 / 8 =
        // 2 bytes per sample.
        Mix_QuerySpec(&frequency, &sampleFormat, &channels);
        spec.frequency = frequency > 0 ? frequency : 44100;
        spec.channels = channels > 0 ? channels : 2;
        spec.bytesPerSample = std::max(1, int(SDL_AUDIO_BITSIZE(sampleFormat)) / 8);
        count = Mix_AllocateChannels(Audio::CHANNELS);
        // Channel numbers index views and the slots, so the count must not exceed CHANNELS even if
        // the mixer reports more.
        count = std::clamp(count, 0, Audio::CHANNELS);
        Mix_ChannelFinished(onMixerChannelFinished);
        return true;
    }

    void close() override {
        // Halting comes before the callback is removed, so these channels are still reported;
        // Audio::shutdown empties the queue after close for that reason.
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    AudioFormat format() const override { return spec; }
    int channelCount() const override { return count; }

    std::optional<std::vector<uint8_t>> decode(const uint8_t* bytes, size_t size,
                                               std::string& error) override {
        // SDL_RWFromConstMem takes the length as an int, so a larger size would be mangled by the
        // cast below.
        if (size == 0 || size > size_t(INT_MAX)) {
            error = size == 0 ? "empty file" : "file too large";
            return std::nullopt;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
        if (!rw) {
            error = SDL_GetError();
            return std::nullopt;
        }
        // The 1 makes the mixer close rw itself, on failure too, so no path here frees it. The
        // samples come back converted to the device's format.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) {
            error = Mix_GetError();
            return std::nullopt;
        }
        std::vector<uint8_t> pcm(chunk->abuf, chunk->abuf + chunk->alen);
        Mix_FreeChunk(chunk);
        return pcm;
    }

    bool play(int channel, const uint8_t* data, uint32_t size, int loops, std::string& error) override {
        // The mixer keeps the chunk's address while the channel plays, so the chunk has to live in
        // the back end and not on the stack. One view per channel suffices because a channel
        // carries one playback at a time.
        Mix_Chunk& view = views[size_t(channel)];
        view.allocated = 0;  // points into the sound's buffer; never freed by the mixer
        view.abuf = const_cast<Uint8*>(data);
        view.alen = size;
        view.volume = MIX_MAX_VOLUME;
        if (Mix_PlayChannel(channel, &view, loops) < 0) {
            error = Mix_GetError();
            return false;
        }
        return true;
    }

    void halt(int channel) override { Mix_HaltChannel(channel); }
    bool isPlaying(int channel) const override { return Mix_Playing(channel) != 0; }

    void setVolumePan(int channel, double volume, double pan) override {
        Mix_Volume(channel, int(std::lround(volume * MIX_MAX_VOLUME)));
        // Full on both sides at the centre; the far side fades out towards either end.
        auto side = [](double level) { return Uint8(std::lround(std::min(1.0, level) * 255.0)); };
        // Pan 0.5 gives left min(1, 0.5) * 255, rounded to 128, and right min(1, 1.5) * 255 = 255.
        // At pan 0 both sides are 255. The inputs must already be clamped, or a negative level
        // would wrap in the Uint8.
        Mix_SetPanning(channel, side(1.0 - pan), side(1.0 + pan));
    }

    uint64_t ticks() const override { return SDL_GetTicks64(); }

private:
    AudioFormat spec;
    int count = 0;
    std::array<Mix_Chunk, Audio::CHANNELS> views{};
};

// The main thread's record of one mixer channel. It stays occupied after the audio has run out
// until pollCompletions handles the report, so the channel is not reused before its owner has been
// told.
struct Slot {
    std::shared_ptr<SoundChannel> owner;              // null when the channel is free
    std::shared_ptr<const std::vector<uint8_t>> pcm;  // kept alive while the mixer reads it
    // The channel's number at the time start filled the slot. A caller or report with a different
    // number refers to an earlier playback and is ignored.
    uint32_t generation = 0;
};

struct Finished {
    int channel;
    uint32_t generation;
};

// Main-thread state.
std::unique_ptr<AudioBackend> backend;
// Remembers a failed open so that init does not try again, and log again, for every sound;
// shutdown clears it.
bool openFailed = false;
std::array<Slot, Audio::CHANNELS> slots;
// Recursive because init calls installBackend, which calls shutdown, and each takes the lock.
std::recursive_mutex lifecycleMutex;  // init may also be reached from an asset-loading thread

// Shared with the audio thread. A channel's generation changes whenever a playback starts on it or
// is stopped, so a finish report names the playback it belongs to.
std::array<std::atomic<uint32_t>, Audio::CHANNELS> generations{};
std::mutex queueMutex;
std::vector<Finished> finishedQueue;

// Called from the mixer's thread as well as the main one, so the lock is held just for the push.
void post(int channel, uint32_t generation) {
    std::lock_guard lock(queueMutex);
    finishedQueue.push_back({channel, generation});
}

// Destroyed before the state above: the mixer must stop reading our buffers before they go.
struct CloseAtExit {
    ~CloseAtExit() { Audio::shutdown(); }
} closeAtExit;

}  // namespace

bool Audio::init() {
    std::lock_guard lock(lifecycleMutex);
    if (backend) return true;
    if (openFailed) return false;
    return installBackend(std::make_unique<SdlMixerBackend>());
}

bool Audio::installBackend(std::unique_ptr<AudioBackend> next) {
    std::lock_guard lock(lifecycleMutex);
    // The old back end goes first, even if the new one then fails to open. This also clears
    // openFailed, so it must precede the open attempt.
    shutdown();
    std::string error;
    if (!next || !next->open(error)) {
        openFailed = true;
        trace("No audio device (" + error + "); sounds will be silent");
        return false;
    }
    backend = std::move(next);
    return true;
}

void Audio::shutdown() {
    std::lock_guard lock(lifecycleMutex);
    for (Slot& slot : slots) {
        // The local copy keeps the owner alive through its stop(), during which the slot may drop
        // its own reference.
        if (auto owner = slot.owner) owner->stop();
        slot = Slot{};
    }
    if (backend) backend->close();
    backend.reset();
    openFailed = false;
    // Cleared after the back end has closed, because closing can still report halted channels. The
    // generation counters are not reset, so numbers go on rising across a reopen.
    std::lock_guard queueLock(queueMutex);
    finishedQueue.clear();
}

bool Audio::available() {
    return backend != nullptr;
}

AudioFormat Audio::format() {
    return backend ? backend->format() : AudioFormat{};
}

std::optional<std::vector<uint8_t>> Audio::decode(const uint8_t* bytes, size_t size, std::string& error) {
    // Holding the lock keeps another thread from closing the device in the middle of a decode.
    std::lock_guard lock(lifecycleMutex);
    if (!backend) {
        error = "no audio device";
        return std::nullopt;
    }
    return backend->decode(bytes, size, error);
}

uint64_t Audio::ticks() {
    return backend ? backend->ticks() : 0;
}

int Audio::activeCount() {
    // Counts occupied slots, so a playback that has run out but whose completion is still queued
    // is included.
    return int(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.owner != nullptr; }));
}

void Audio::channelFinished(int channel) {
    if (channel < 0 || channel >= CHANNELS) return;
    post(channel, generations[size_t(channel)].load());
}

void Audio::pollCompletions() {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(queueMutex);
        // The queue is taken over in one swap and the lock released before any owner is called. A
        // listener may start an empty sound, which posts again: with the lock held that would
        // deadlock, and now it simply waits for the next call.
        batch.swap(finishedQueue);
    }
    for (const Finished& f : batch) {
        Slot& slot = slots[size_t(f.channel)];
        if (!slot.owner || slot.generation != f.generation) continue;  // stopped or replaced since
        std::shared_ptr<SoundChannel> owner = std::move(slot.owner);
        slot = Slot{};
        owner->completed();  // listeners may start or stop playbacks; the slot is already free
    }
}

bool Audio::start(const std::shared_ptr<SoundChannel>& owner,
                  const std::shared_ptr<const std::vector<uint8_t>>& pcm, size_t offset, size_t size,
                  int loops, const SoundTransform& transform, std::string& error) {
    if (!backend) {
        error = "no audio device";
        return false;
    }
    // The offset is tested first so that the subtraction cannot wrap. With 1000 bytes, offset 900
    // and size 200 fail because 200 > 100. The last test is there because the mixer takes a 32-bit
    // length.
    if (!pcm || offset > pcm->size() || size > pcm->size() - offset || size > UINT32_MAX) {
        error = "audio range out of bounds";
        return false;
    }
    int count = std::min(backend->channelCount(), CHANNELS);
    int channel = -1;
    for (int c = 0; c < count; ++c) {
        if (!slots[size_t(c)].owner && !backend->isPlaying(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0) {
        error = "all " + std::to_string(count) + " mixer channels are busy";
        return false;
    }
    Slot& slot = slots[size_t(channel)];
    // fetch_add returns the old value, so the + 1 gives the number now stored. It is raised before
    // play, so even a very short sound that ends at once reports the new number.
    uint32_t generation = generations[size_t(channel)].fetch_add(1) + 1;
    slot.owner = owner;
    slot.pcm = pcm;
    slot.generation = generation;
    owner->started(channel, generation, backend->ticks());
    // Set before play because a channel keeps the level of its previous playback, which would
    // otherwise be heard at the start.
    backend->setVolumePan(channel, clampVolume(transform.volume), clampPan(transform.pan));
    if (size == 0) {
        // Posting instead of completing here keeps the owner from being called back while its
        // caller is still inside start.
        post(channel, generation);  // nothing left to play: it ends at once
        return true;
    }
    // A negative loop count means endless repetition to SDL_mixer, so it is raised to 0, which
    // plays once.
    if (!backend->play(channel, pcm->data() + offset, uint32_t(size), std::max(loops, 0), error)) {
        generations[size_t(channel)].fetch_add(1);
        owner->playing = false;
        slot = Slot{};
        return false;
    }
    return true;
}

void Audio::stop(int channel, uint32_t generation) {
    if (channel < 0 || channel >= CHANNELS) return;
    Slot& slot = slots[size_t(channel)];
    if (!slot.owner || slot.generation != generation) return;
    // Whatever the mixer reports for this channel from now on is not this playback's completion.
    generations[size_t(channel)].fetch_add(1);
    if (backend) backend->halt(channel);
    Slot released = std::move(slot);  // the caller may be held only by the slot: release it last
    slot = Slot{};
}

void Audio::apply(int channel, uint32_t generation, const SoundTransform& transform) {
    if (!backend || channel < 0 || channel >= CHANNELS) return;
    const Slot& slot = slots[size_t(channel)];
    if (!slot.owner || slot.generation != generation) return;
    backend->setVolumePan(channel, clampVolume(transform.volume), clampPan(transform.pan));
}

void Audio::stopAll(const std::vector<uint8_t>* pcm) {
    for (Slot& slot : slots) {
        // Compares buffer addresses, not contents, so two separately decoded copies of one file
        // are stopped independently. A null pcm matches nothing, because start refuses null.
        if (slot.owner && slot.pcm.get() == pcm) {
            std::shared_ptr<SoundChannel> owner = slot.owner;
            owner->stop();
        }
    }
}

// ---- FakeAudioBackend ----

bool FakeAudioBackend::open(std::string& error) {
    if (failOpen) error = "fake device refused";
    return !failOpen;
}

std::optional<std::vector<uint8_t>> FakeAudioBackend::decode(const uint8_t* bytes, size_t size,
                                                             std::string& error) {
    size_t frame = size_t(format().frameBytes());
    // A default frame is 2 channels * 2 bytes = 4, so 8 bytes pass as two frames and 6 are
    // refused.
    if (size == 0 || size % frame != 0) {
        error = "not whole frames of raw audio";
        return std::nullopt;
    }
    return std::vector<uint8_t>(bytes, bytes + size);
}

bool FakeAudioBackend::play(int channel, const uint8_t* data, uint32_t size, int loops, std::string& error) {
    if (failPlay || channel < 0 || channel >= int(playing.size())) {
        error = "fake mixer refused";
        return false;
    }
    playing[size_t(channel)] = true;
    plays.push_back({channel, data, size, loops});
    return true;
}

void FakeAudioBackend::halt(int channel) {
    if (channel < 0 || channel >= int(playing.size()) || !playing[size_t(channel)]) return;
    playing[size_t(channel)] = false;
    // Reports at once on the calling thread, and only for a channel that was playing, so a
    // repeated halt adds no second report.
    Audio::channelFinished(channel);
}

void FakeAudioBackend::finish(int channel) {
    // The same action as a halt; the difference lies in the generation. Audio::stop raises it
    // before halting, so that report is dropped, while here it is unchanged and the completion is
    // delivered.
    halt(channel);
}

bool FakeAudioBackend::isPlaying(int channel) const {
    return channel >= 0 && channel < int(playing.size()) && playing[size_t(channel)];
}

void FakeAudioBackend::setVolumePan(int channel, double volume, double pan) {
    applied[channel] = SoundTransform{volume, pan};
}

}  // namespace platform
