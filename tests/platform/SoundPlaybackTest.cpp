// Real playback through SDL2_mixer on whatever device SDL opens (the silent "dummy" driver in
// the test runs). Waits are bounded loops around pollCompletions; nothing asserts on timing.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>


#include "SoundSynthesis.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"

using platform::Audio;
using platform::LogCapture;
using platform::Sound;
using platform::SoundChannel;
using platform::SoundTransform;

namespace fs = std::filesystem;

namespace {

// A 16-bit PCM WAV file holding a sine tone.
std::vector<uint8_t> sineWav(int rate, int channels, int ms, double hz = 440) {
    // Widened to 64 bits so that rate times ms cannot overflow an int. The division drops part
    // frames: 22050 Hz for 50 ms gives 1102 frames, not 1102.5, which is one reason the length
    // checks allow 1 ms.
    const uint32_t frames = uint32_t(int64_t(rate) * ms / 1000);
    const uint32_t dataBytes = frames * uint32_t(channels) * 2;
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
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
    // The RIFF size counts what follows this field: 36 more header bytes and the samples, for a
    // 44-byte header in total.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    // Bytes per second, then bytes per frame below. Mono at 22050 Hz gives 44100 and 2.
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (uint32_t f = 0; f < frames; ++f) {
        // A peak of 12000 stays well inside the 16-bit range, so the cast cannot wrap.
        auto s = int16_t(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * f / rate)));
        for (int c = 0; c < channels; ++c) u16(uint16_t(s));
    }
    return out;
}

// An Ogg Vorbis file holding a sine tone, made by the content tool's encoder.
std::vector<uint8_t> sineOgg(int rate, int channels, int ms, double hz = 440) {
    const int frames = int(int64_t(rate) * ms / 1000);
    std::vector<float> samples;
    // Samples are interleaved: the same value is inserted once per channel before the next frame.
    for (int f = 0; f < frames; ++f)
        samples.insert(samples.end(), size_t(channels), float(0.4 * std::sin(2 * std::numbers::pi * hz * f / rate)));
    const std::string ogg = content::encodeOgg(samples, channels, rate, 0.3f);
    return std::vector<uint8_t>(ogg.begin(), ogg.end());
}

class SoundPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Closes whatever an earlier test left open, so that init starts afresh for this one.
        Audio::shutdown();
        ASSERT_TRUE(Audio::init()) << "SDL2_mixer could not open the audio device";
        // The process id and the test name keep runs that happen side by side out of one another's
        // files.
        folder =
            fs::temp_directory_path() / ("zentrel-audio-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The device closes before the folder goes, so playback has ended when the files are
        // deleted.
        Audio::shutdown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The temporary stream closes at the end of its statement, so the file is complete when the
    // path is returned.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Pumps completions like the frame loop until `done` holds; false after a generous timeout.
    static bool pumpUntil(const std::function<bool()>& done, uint32_t timeoutMs = 10000) {
        uint64_t until = SDL_GetTicks64() + timeoutMs;
        // The condition is tested before the first wait and again after each poll, so a result
        // that is already there costs no delay.
        while (!done()) {
            if (SDL_GetTicks64() > until) return false;
            SDL_Delay(5);
            Audio::pollCompletions();
        }
        return true;
    }

    // Records the thread each completion was delivered on.
    struct Watch {
        int count = 0;
        // Starts true and stays true if nothing arrives, so it means something only together with
        // a count above zero.
        bool onMainThread = true;
    };
    // The listener shares ownership of the record, so the channel may keep the listener longer
    // than the test keeps the result. Call this on the thread that polls, since that thread's id
    // is the one compared.
    std::shared_ptr<Watch> watch(SoundChannel& channel) {
        auto w = std::make_shared<Watch>();
        auto main = std::this_thread::get_id();
        channel.addEventListener(SoundChannel::SOUND_COMPLETE, [w, main](SoundChannel&) {
            ++w->count;
            // Once false it stays false, so one delivery on a wrong thread is not hidden by later
            // good ones.
            w->onMainThread = w->onMainThread && std::this_thread::get_id() == main;
        });
        return w;
    }

    fs::path folder;
};

TEST_F(SoundPlaybackTest, WavPlaysToItsCompletionOnTheMainThread) {
    // Mono 22050 Hz: the mixer converts it to the device's format on load.
    auto sound = Sound::load(write("beep.wav", sineWav(22050, 1, 50)));
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->length(), 50, 1);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    auto w = watch(*channel);
    ASSERT_TRUE(pumpUntil([&] { return w->count > 0; })) << "no soundComplete";
    EXPECT_TRUE(w->onMainThread);
    EXPECT_FALSE(channel->isPlaying());
    // At completion the position is the full length, not the last value the clock happened to
    // give.
    EXPECT_NEAR(channel->position(), sound->length(), 1e-9);
    // Further polls give a repeated completion the chance to show itself before the count is
    // checked.
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(5);
        Audio::pollCompletions();
    }
    EXPECT_EQ(w->count, 1);
}

TEST_F(SoundPlaybackTest, OggPlaysToItsCompletion) {
    std::vector<uint8_t> ogg = sineOgg(44100, 2, 120);
    ASSERT_FALSE(ogg.empty());
    auto sound = Sound::load(write("tone.ogg", ogg), true);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->streamed());
    EXPECT_NEAR(sound->length(), 120, 1);
    // Streamed or not, several playbacks run at once.
    auto a = sound->play();
    // Starts 60 ms into the 120 ms tone, so the two playbacks of one streamed sound overlap at
    // different places.
    auto b = sound->play(60);
    ASSERT_TRUE(a && b);
    auto aWatch = watch(*a);
    auto bWatch = watch(*b);
    ASSERT_TRUE(pumpUntil([&] { return aWatch->count > 0 && bWatch->count > 0; }));
    EXPECT_TRUE(aWatch->onMainThread && bWatch->onMainThread);
}

TEST_F(SoundPlaybackTest, StoppedPlaybackSendsNothingWhileOthersComplete) {
    // Two seconds is far longer than the test needs before the stop, so the sound cannot have
    // ended by itself.
    auto longSound = Sound::load(write("long.wav", sineWav(44100, 2, 2000)));
    auto shortSound = Sound::load(write("short.wav", sineWav(44100, 2, 50)));
    ASSERT_TRUE(longSound && shortSound);
    auto stopped = longSound->play();
    ASSERT_TRUE(stopped);
    auto stoppedWatch = watch(*stopped);
    stopped->stop();  // the mixer reports the halt as a finish: it must be dropped

    // The freed mixer channel goes to the next playback, which must not get the old report either.
    auto next = shortSound->play();
    ASSERT_TRUE(next);
    auto nextWatch = watch(*next);
    ASSERT_TRUE(pumpUntil([&] { return nextWatch->count > 0; }));
    EXPECT_EQ(nextWatch->count, 1);
    EXPECT_EQ(stoppedWatch->count, 0);
    EXPECT_FALSE(stopped->isPlaying());
}

TEST_F(SoundPlaybackTest, PauseAndResumePlaysTheRestToCompletion) {
    auto sound = Sound::load(write("tune.wav", sineWav(44100, 2, 400)));
    ASSERT_TRUE(sound);
    auto first = sound->play();
    ASSERT_TRUE(first);
    auto firstWatch = watch(*first);
    // Lets part of the 400 ms play, so that the pause lands inside the sound.
    SDL_Delay(60);
    first->stop();
    // The position freezes at the stop (the clock moves on between reads otherwise).
    double paused = first->position();
    EXPECT_GT(paused, 0);
    EXPECT_LE(paused, sound->length());
    SDL_Delay(5);
    EXPECT_EQ(first->position(), paused);

    auto rest = sound->play(paused);
    ASSERT_TRUE(rest);
    // The start is rounded to a sample frame, and one frame at 44100 Hz lasts about 0.023 ms,
    // hence the allowance.
    EXPECT_GE(rest->position(), paused - 1000.0 / 44100);  // starts at the frame of the pause
    auto restWatch = watch(*rest);
    ASSERT_TRUE(pumpUntil([&] { return restWatch->count > 0; }));
    EXPECT_NEAR(rest->position(), sound->length(), 1e-9);
    EXPECT_EQ(firstWatch->count, 0);
}

TEST_F(SoundPlaybackTest, VolumeAndPanReachTheMixer) {
    auto sound = Sound::load(write("pan.wav", sineWav(44100, 2, 1000)));
    ASSERT_TRUE(sound);
    SoundTransform start{0.25, 0.5};
    auto channel = sound->play(0, 0, &start);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->soundTransform(), start);
    // The only playback runs on the first mixer channel.
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    channel->setSoundTransform({0.5, -1});
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.5, -1}));
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    channel->stop();

    // A later playback on the same mixer channel starts at full volume again.
    auto again = sound->play();
    ASSERT_TRUE(again);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    again->stop();
}

TEST_F(SoundPlaybackTest, OneSoundPlaysTwiceAtOnce) {
    auto sound = Sound::load(write("twice.wav", sineWav(44100, 2, 80)));
    ASSERT_TRUE(sound);
    auto a = sound->play();
    auto b = sound->play();
    ASSERT_TRUE(a && b);
    // Two counts are compared: the platform's own list of playbacks and the mixer's busy channels,
    // where -1 means the whole set.
    EXPECT_EQ(Audio::activeCount(), 2);
    EXPECT_EQ(Mix_Playing(-1), 2);
    auto aWatch = watch(*a);
    auto bWatch = watch(*b);
    ASSERT_TRUE(pumpUntil([&] { return aWatch->count > 0 && bWatch->count > 0; }));
    EXPECT_EQ(aWatch->count, 1);
    EXPECT_EQ(bWatch->count, 1);
    // Completion must also release both playbacks, or the count would stay at 2.
    EXPECT_EQ(Audio::activeCount(), 0);
}

TEST_F(SoundPlaybackTest, LoopingPlaybackRunsUntilStopped) {
    auto sound = Sound::load(write("loop.wav", sineWav(44100, 2, 20)));
    ASSERT_TRUE(sound);
    // A hundred million rounds of 20 ms last more than three weeks, so only stop() can end this
    // within the test.
    auto channel = sound->play(0, 100000000);
    ASSERT_TRUE(channel);
    auto w = watch(*channel);
    // Several rounds of a 20 ms sound go by without an end.
    uint64_t until = SDL_GetTicks64() + 150;
    // 150 ms covers about seven rounds, and polling throughout would deliver a completion wrongly
    // sent at the end of a round.
    while (SDL_GetTicks64() < until) {
        SDL_Delay(5);
        Audio::pollCompletions();
    }
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    channel->stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Polls once after the stop, because the halt is reported to the mixer's callback too and must
    // not reach the listener.
    Audio::pollCompletions();
    EXPECT_EQ(w->count, 0);
}

TEST_F(SoundPlaybackTest, MissingOrCorruptFilesGiveNullAndNameTheFile) {
    std::vector<uint8_t> truncated = sineWav(44100, 2, 50);
    truncated.resize(30);  // cut inside the header
    std::vector<uint8_t> garbage(512);
    // A fixed formula rather than random bytes, so a failure repeats in the same way.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
    std::vector<uint8_t> fakeOgg = {'O', 'g', 'g', 'S'};  // the Ogg magic, then nonsense
    fakeOgg.insert(fakeOgg.end(), garbage.begin(), garbage.end());
    // missing.ogg is named but not written; the other files are created while this array is being
    // filled.
    const std::string paths[] = {
        (folder / "missing.ogg").string(), write("empty.ogg", {}),     write("truncated.wav", truncated),
        write("garbage.ogg", garbage),     write("fake.ogg", fakeOgg),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Sound::load(path));
        EXPECT_TRUE(log.contains(path));
    }
}

TEST_F(SoundPlaybackTest, ReopenedDeviceStillPlaysLoadedSounds) {
    auto sound = Sound::load(write("reopen.wav", sineWav(44100, 2, 30)));
    ASSERT_TRUE(sound);
    // The sound was loaded before the device closed and is played on the new one without loading
    // it again.
    Audio::shutdown();
    ASSERT_TRUE(Audio::init());
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    auto w = watch(*channel);
    EXPECT_TRUE(pumpUntil([&] { return w->count > 0; }));
}

}  // namespace
