/*
 * Tracks one playback by arithmetic on tick counts: the start tick, the offset and the span give
 * the position at any later moment. started() opens the playing state; stop() or completed()
 * closes it and freezes the position. Volume and pan go through one clamp before they are stored
 * or handed to Audio.
 */
#include "platform/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"

namespace platform {

namespace {

// NaN is tested first because it compares false with both bounds, so std::clamp would hand it
// back.
SoundTransform clamped(const SoundTransform& t) {
    SoundTransform out;
    out.volume = std::isnan(t.volume) ? 0.0 : std::clamp(t.volume, 0.0, 1.0);
    out.pan = std::isnan(t.pan) ? 0.0 : std::clamp(t.pan, -1.0, 1.0);
    return out;
}

}  // namespace

SoundChannel::SoundChannel(Key, double offsetMs, double spanMs, int loops, const SoundTransform& transform)
    : offsetMs(offsetMs), spanMs(spanMs), loops(std::max(loops, 0)), transform(clamped(transform)) {
    endPosition = offsetMs;
}

void SoundChannel::started(int channel, uint32_t gen, uint64_t ticks) {
    mixerChannel = channel;
    generation = gen;
    startTicks = ticks;
    playing = true;
}

double SoundChannel::positionAt(uint64_t ticks) const {
    if (!playing) return endPosition;
    double elapsed = ticks > startTicks ? double(ticks - startTicks) : 0.0;
    if (spanMs <= 0) return offsetMs;
    // With offset 500, span 2000 and loops 1, 3000 ms elapsed gives 500 + 1000 = 1500, and from
    // 4000 ms on the position rests at 2500.
    if (elapsed >= spanMs * (double(loops) + 1.0)) return offsetMs + spanMs;
    return offsetMs + std::fmod(elapsed, spanMs);
}

double SoundChannel::position() const {
    return positionAt(Audio::ticks());
}

void SoundChannel::stop() {
    if (!playing) return;
    // Taken while playing is still true; afterwards positionAt() would just return the old
    // endPosition.
    endPosition = positionAt(Audio::ticks());
    playing = false;
    // Last: the mixer slot may hold the only reference to this channel.
    Audio::stop(mixerChannel, generation);
}

void SoundChannel::setSoundTransform(const SoundTransform& value) {
    transform = clamped(value);
    if (playing) Audio::apply(mixerChannel, generation, transform);
}

void SoundChannel::completed() {
    playing = false;
    endPosition = offsetMs + spanMs;
    // Ids are kept instead of iterators, which a listener that adds or removes entries would
    // invalidate.
    std::vector<ListenerId> ids;
    for (const Entry& e : listeners) {
        if (e.type == SOUND_COMPLETE) ids.push_back(e.id);
    }
    for (ListenerId id : ids) {
        auto it =
            std::find_if(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it == listeners.end()) continue;  // removed by an earlier listener
        Listener listener = it->listener;     // the list may change while it runs
        listener(*this);
    }
}

SoundChannel::ListenerId SoundChannel::addEventListener(std::string_view type, Listener listener) {
    ListenerId id = nextId++;
    listeners.push_back({std::string(type), id, std::move(listener)});
    return id;
}

bool SoundChannel::removeEventListener(std::string_view type, ListenerId id) {
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [&](const Entry& e) { return e.id == id && e.type == type; });
    if (it == listeners.end()) return false;
    listeners.erase(it);
    return true;
}

}  // namespace platform
