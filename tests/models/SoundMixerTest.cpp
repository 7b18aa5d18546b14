// Sound channels over the real SDL2_mixer (the silent "dummy" driver in the test runs): a clip
// generated here plays to its end and the channel hears of it on the main thread, between frames.
// Waits are bounded loops around the frame's completion delivery; nothing asserts on timing.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "platform/Assets.h"
#include "platform/Audio.h"

namespace {

using platform::AssetType;
using platform::Audio;
using zentrel::Sound;
using zentrel::SoundChannel;

// A 16-bit mono PCM WAV file holding a sine tone.
platform::Bytes sineWav(int rate, int ms) {
    // The product is taken in 64 bits so that a long clip cannot overflow before the division;
    // 22050 Hz for 60 ms gives 1323 frames.
    const uint32_t frames = uint32_t(int64_t(rate) * ms / 1000);
    platform::Bytes out;
    // WAV fields are little-endian, so the low byte goes out first whatever the byte order of the
    // host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and the size itself: 36 bytes of remaining
    // header plus 2 per frame, so 2682 for 1323 frames.
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(frames * 2);
    // The peak of 9000 stays well inside the 16-bit range, and the cast to unsigned keeps the
    // two's complement bits of negative samples.
    for (uint32_t f = 0; f < frames; ++f)
        u16(uint16_t(int16_t(std::lround(9000 * std::sin(2 * std::numbers::pi * 440.0 * f / rate)))));
    return out;
}

// Serves byte images by id (the sound files' content is WAV: the mixer reads it by its header).
class WavLibrary : public platform::AssetLibrary {
public:
    std::map<std::string, std::pair<platform::Bytes, AssetType>> files;

    bool exists(const std::string& id, std::optional<AssetType>) const override {
        return files.count(id) > 0;
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string&) override { return nullptr; }
    std::optional<platform::Bytes> getBytes(const std::string& id) override {
        auto it = files.find(id);
        if (it == files.end()) return std::nullopt;
        return it->second.first;
    }
    std::optional<std::string> getText(const std::string&) override { return std::nullopt; }
    std::vector<std::string> list(std::optional<AssetType>) const override { return {}; }
    std::optional<AssetType> recordedType(const std::string& id) const override {
        auto it = files.find(id);
        if (it == files.end()) return std::nullopt;
        return it->second.second;
    }
};

// Each test gets a freshly opened mixer, an asset library with three generated clips and a full
// set of channels. The static engine hooks lead back into this fixture, so the tests see each
// completion through notices and onMainThread.
class SoundMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment; "dummy" is only the
        // fallback. It has to be set before the audio device is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Audio::shutdown();
        ASSERT_TRUE(Audio::init()) << "SDL2_mixer could not open the audio device";
        platform::Assets::reset();
        auto lib = std::make_unique<WavLibrary>();
        // The lengths serve the tests: 60 ms ends quickly, 400 ms leaves room to pause in the
        // middle, and 200 ms lets one channel finish while another loops.
        lib->files["assets/sfx/sound-7.ogg"] = {sineWav(22050, 60), AssetType::SOUND};
        lib->files["assets/sfx/sound-8.ogg"] = {sineWav(44100, 400), AssetType::SOUND};
        lib->files["assets/music/sound-9.ogg"] = {sineWav(44100, 200), AssetType::MUSIC};
        platform::Assets::registerLibrary("default", std::move(lib));

        // A channel's number equals its place in the vector, which both hooks below rely on when
        // they index it.
        for (int i = 0; i < SoundChannel::CHANNELS; ++i)
            channels.push_back(std::make_unique<SoundChannel>(i));
        auto main = std::this_thread::get_id();
        SoundChannel::engine.channel = [this](int i) {
            return i >= 0 && size_t(i) < channels.size() ? channels[size_t(i)].get() : nullptr;
        };
        // Clearing currentSound is what frees the channel here. The thread flag only ever goes
        // from true to false, so a single notice on another thread is remembered.
        SoundChannel::engine.soundFinished = [this, main](int n) {
            notices.push_back(n);
            onMainThread = onMainThread && std::this_thread::get_id() == main;
            channels[size_t(n)]->currentSound = nullptr;
        };
    }
    void TearDown() override {
        // The channels go while the engine and the mixer still exist. The hooks capture this
        // fixture, so the static engine is emptied before the fixture is destroyed.
        channels.clear();
        SoundChannel::engine = {};
        Audio::shutdown();
        platform::Assets::reset();
    }

    // Delivers completions as the frame loop does until `done` holds; false after a generous timeout.
    static bool pumpUntil(const std::function<bool()>& done, uint32_t timeoutMs = 10000) {
        uint64_t until = SDL_GetTicks64() + timeoutMs;
        // The condition is tested before the clock, so one that already holds returns true without
        // a delay or a poll.
        while (!done()) {
            if (SDL_GetTicks64() > until) return false;
            SDL_Delay(5);
            Audio::pollCompletions();
        }
        return true;
    }

    std::vector<std::unique_ptr<SoundChannel>> channels;
    // Channel numbers in the order their notices arrived; a repeated notice would show up as an
    // extra entry.
    std::vector<int> notices;
    bool onMainThread = true;
};

TEST_F(SoundMixerTest, ClipPlaysToItsEndAndTheNoticeFreesTheChannel) {
    Sound beep(7, "Beep", false, false, 0, 1, "wav");
    ASSERT_TRUE(beep.src);
    EXPECT_NEAR(beep.src->length(), 60, 1);
    SoundChannel& ch = *channels[3];
    ch.setVolume(0.5);
    ASSERT_TRUE(ch.playSound(&beep));
    EXPECT_TRUE(ch.currentSound->isPlaying());
    ASSERT_TRUE(pumpUntil([&] { return !notices.empty(); })) << "no end-of-sound notice";
    EXPECT_EQ(notices, std::vector<int>{3});
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(ch.currentSound);
    EXPECT_EQ(Audio::activeCount(), 0);
    // Further polls after the end check that the completion is delivered once and not again on
    // later frames.
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(5);
        Audio::pollCompletions();
    }
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(SoundMixerTest, PausedClipResumesAndStillEndsWithTheNotice) {
    Sound tone(8, "Tone", false, false, 0, 1, "ogg");
    SoundChannel& ch = *channels[0];
    ASSERT_TRUE(ch.playSound(&tone));
    // 40 ms into a 400 ms clip, so the pause falls before the end and a notice can only come after
    // resuming.
    SDL_Delay(40);
    ch.setPause(true);
    EXPECT_GE(ch.position, 0);
    EXPECT_LT(ch.position, tone.src->length());
    EXPECT_EQ(Audio::activeCount(), 0);
    EXPECT_TRUE(ch.currentSound) << "paused: still busy";
    for (int i = 0; i < 4; ++i) {
        SDL_Delay(5);
        Audio::pollCompletions();
    }
    EXPECT_TRUE(notices.empty()) << "a paused clip gives no notice";

    ch.setPause(false);
    EXPECT_EQ(Audio::activeCount(), 1);
    ASSERT_TRUE(pumpUntil([&] { return !notices.empty(); })) << "the resumed clip never ended";
    EXPECT_EQ(notices, std::vector<int>{0});
    EXPECT_FALSE(ch.currentSound);
}

// One Sound feeds two channels, looping on 1 and playing once on 2. Only channel 2 may report an
// end, and the loop must outlast it until it is stopped by hand.
TEST_F(SoundMixerTest, StreamedMusicPlaysOnSeveralChannelsAtOnce) {
    Sound theme(9, "Theme", true, true, 0, 1, "ogg");
    ASSERT_TRUE(channels[1]->loopSound(&theme));
    ASSERT_TRUE(channels[2]->playSound(&theme));
    EXPECT_TRUE(theme.src->streamed());
    EXPECT_EQ(Audio::activeCount(), 2);
    ASSERT_TRUE(pumpUntil([&] { return !notices.empty(); }));
    EXPECT_EQ(notices, std::vector<int>{2});
    EXPECT_TRUE(channels[1]->currentSound->isPlaying()) << "the loop goes on";
    channels[1]->stopSound();
    EXPECT_EQ(Audio::activeCount(), 0);
}

}  // namespace
