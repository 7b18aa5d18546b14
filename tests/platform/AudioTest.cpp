// Playback bookkeeping over the fake back end: completions are injected by hand, so every case is
// deterministic (the SDL2_mixer cases are in SoundPlaybackTest.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"

using platform::Audio;
using platform::FakeAudioBackend;
using platform::LogCapture;
using platform::Sound;
using platform::SoundChannel;
using platform::SoundTransform;

namespace {

constexpr int FRAME = 4;  // the fake's format: 44100 Hz, stereo, 16 bit

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<FakeAudioBackend>();
        fake = backend.get();
        ASSERT_TRUE(Audio::installBackend(std::move(backend)));
    }
    void TearDown() override { Audio::shutdown(); }

    // A sound of whole milliseconds (44.1 frames each, so use multiples of 10 ms for whole frames).
    std::shared_ptr<Sound> makeSound(int ms, const std::string& name = "test.ogg") {
        std::vector<uint8_t> pcm(size_t(ms) * 441 / 10 * FRAME, 0);
        return Sound::fromBytes(pcm.data(), pcm.size(), name);
    }

    // Counts the channel's "soundComplete" events.
    static std::shared_ptr<int> countCompletions(SoundChannel& channel) {
        auto count = std::make_shared<int>(0);
        channel.addEventListener(SoundChannel::SOUND_COMPLETE, [count](SoundChannel&) { ++*count; });
        return count;
    }

    int lastChannel() const { return fake->plays.back().channel; }

    FakeAudioBackend* fake = nullptr;
};

TEST_F(AudioTest, CompletionArrivesOnlyThroughPollAndOnlyOnce) {
    auto sound = makeSound(100);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    auto completions = countCompletions(*channel);

    fake->finish(lastChannel());
    EXPECT_EQ(*completions, 0);  // reported on the "audio thread", not yet delivered
    EXPECT_TRUE(channel->isPlaying());

    Audio::pollCompletions();
    EXPECT_EQ(*completions, 1);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 100);
    EXPECT_EQ(Audio::activeCount(), 0);

    Audio::pollCompletions();
    channel->stop();  // after the end: nothing to stop, nothing sent
    Audio::pollCompletions();
    EXPECT_EQ(*completions, 1);
}

TEST_F(AudioTest, StoppedPlaybackNeverCompletes) {
    auto sound = makeSound(100);
    auto halted = sound->play();
    auto finishedFirst = sound->play();
    ASSERT_TRUE(halted && finishedFirst);
    auto haltedCount = countCompletions(*halted);
    auto finishedFirstCount = countCompletions(*finishedFirst);

    // The mixer reports a halted channel as finished: that report must be dropped.
    halted->stop();
    // The mixer reached the end, but the game stopped it before the frame delivered the completion.
    fake->finish(fake->plays[1].channel);
    finishedFirst->stop();

    Audio::pollCompletions();
    EXPECT_EQ(*haltedCount, 0);
    EXPECT_EQ(*finishedFirstCount, 0);
    EXPECT_EQ(Audio::activeCount(), 0);
}

TEST_F(AudioTest, StaleCompletionOfAReplacedPlaybackIsDropped) {
    auto sound = makeSound(100);
    auto first = sound->play();
    ASSERT_TRUE(first);
    int mixerChannel = lastChannel();
    auto firstCount = countCompletions(*first);
    fake->finish(mixerChannel);  // queued, not yet delivered
    first->stop();

    auto second = sound->play();
    ASSERT_TRUE(second);
    ASSERT_EQ(lastChannel(), mixerChannel);  // the freed mixer channel is reused
    auto secondCount = countCompletions(*second);

    Audio::pollCompletions();
    EXPECT_EQ(*firstCount, 0);
    EXPECT_EQ(*secondCount, 0);  // the old report must not end the new playback
    EXPECT_TRUE(second->isPlaying());

    fake->finish(mixerChannel);
    Audio::pollCompletions();
    EXPECT_EQ(*secondCount, 1);
    EXPECT_EQ(*firstCount, 0);
}

TEST_F(AudioTest, ListenersAreToldApartById) {
    auto channel = makeSound(100)->play();
    ASSERT_TRUE(channel);
    std::vector<std::string> calls;
    SoundChannel::ListenerId second = 0;
    auto first = channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](SoundChannel& c) {
        calls.push_back("first");
        c.removeEventListener(SoundChannel::SOUND_COMPLETE, second);  // removed while dispatching
        c.addEventListener(SoundChannel::SOUND_COMPLETE, [&](SoundChannel&) { calls.push_back("late"); });
    });
    second = channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                                       [&](SoundChannel&) { calls.push_back("second"); });
    auto third = channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                                           [&](SoundChannel&) { calls.push_back("third"); });
    EXPECT_NE(first, second);
    EXPECT_TRUE(channel->removeEventListener(SoundChannel::SOUND_COMPLETE, third));
    EXPECT_FALSE(channel->removeEventListener(SoundChannel::SOUND_COMPLETE, third));
    EXPECT_FALSE(channel->removeEventListener("other", first));

    fake->finish(lastChannel());
    Audio::pollCompletions();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(AudioTest, ListenerMayStartTheNextPlayback) {
    // What a looping channel of the engine does on completion: play again from the start.
    auto sound = makeSound(100);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    std::shared_ptr<SoundChannel> next;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](SoundChannel&) { next = sound->play(); });
    fake->finish(lastChannel());
    Audio::pollCompletions();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(Audio::activeCount(), 1);
}

TEST_F(AudioTest, PositionFollowsTheClockAndFreezesOnStop) {
    auto sound = makeSound(1000);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
    fake->advance(400);
    EXPECT_DOUBLE_EQ(channel->position(), 400);
    channel->stop();
    fake->advance(300);
    EXPECT_DOUBLE_EQ(channel->position(), 400);
    fake->advance(5000);  // a stopped playback's position stays where it stopped
    EXPECT_DOUBLE_EQ(channel->position(), 400);

    // Resume: the rest of the audio, from the frame at 400 ms, to its end.
    auto resumed = sound->play(channel->position());
    ASSERT_TRUE(resumed);
    const auto& whole = fake->plays[0];
    const auto& rest = fake->plays[1];
    EXPECT_EQ(rest.data - whole.data, 17640 * FRAME);
    EXPECT_EQ(rest.size, whole.size - 17640 * FRAME);
    EXPECT_EQ(rest.loops, 0);
    fake->advance(100);
    EXPECT_DOUBLE_EQ(resumed->position(), 500);
    auto completions = countCompletions(*resumed);
    fake->finish(rest.channel);
    Audio::pollCompletions();
    EXPECT_EQ(*completions, 1);
    EXPECT_DOUBLE_EQ(resumed->position(), 1000);
}

TEST_F(AudioTest, StartTimeIsCutToWholeFramesInsideTheSound) {
    struct Case {
        double startMs;
        size_t frame;  // first frame played
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, 0},      {-50, 0},      {nan, 0},      {0.01, 0},  // 0.441 frames: still the first
        {1, 44},     {10, 441},     {99.99, 4409}, {100, 4410},
        {250, 4410}, {1e300, 4410},  // at or past the end: nothing left
    };
    auto sound = makeSound(100);
    const size_t frames = 4410;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startMs);
        fake->plays.clear();
        auto channel = sound->play(c.startMs);
        ASSERT_TRUE(channel);
        auto completions = countCompletions(*channel);
        if (c.frame < frames) {
            ASSERT_EQ(fake->plays.size(), 1u);
            EXPECT_EQ(fake->plays[0].size, (frames - c.frame) * FRAME);
            EXPECT_DOUBLE_EQ(channel->position(), double(c.frame) * 1000.0 / 44100.0);
            channel->stop();
        } else {
            // Nothing to play: the mixer is not asked and the playback completes at the next frame.
            EXPECT_TRUE(fake->plays.empty());
            Audio::pollCompletions();
            EXPECT_EQ(*completions, 1);
            EXPECT_DOUBLE_EQ(channel->position(), 100);
        }
    }
    EXPECT_EQ(Audio::activeCount(), 0);
}

TEST_F(AudioTest, LoopsRepeatAndPositionWraps) {
    auto sound = makeSound(100);
    auto looping = sound->play(0, 100000000);
    ASSERT_TRUE(looping);
    EXPECT_EQ(fake->plays.back().loops, 100000000);
    fake->advance(1000000 + 30);  // ten thousand rounds later
    EXPECT_DOUBLE_EQ(looping->position(), 30);

    auto twice = sound->play(0, 1);
    fake->advance(150);
    EXPECT_DOUBLE_EQ(twice->position(), 50);
    fake->advance(100);  // both rounds done, the mixer's report still to come
    EXPECT_DOUBLE_EQ(twice->position(), 100);

    EXPECT_TRUE(sound->play(0, -3));
    EXPECT_EQ(fake->plays.back().loops, 0);
}

TEST_F(AudioTest, TransformIsAppliedClampedAndReadBackAsACopy) {
    struct Case {
        SoundTransform set;
        SoundTransform expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{0.25, -0.5}, {0.25, -0.5}}, {{0, 1}, {0, 1}},     {{1.5, -2}, {1, -1}},
        {{-0.1, 3}, {0, 1}},          {{nan, nan}, {0, 0}},
    };
    auto channel = makeSound(100)->play();
    ASSERT_TRUE(channel);
    int mixerChannel = lastChannel();
    EXPECT_EQ(fake->applied[mixerChannel], SoundTransform{});  // defaults reset a reused mixer channel
    for (const Case& c : cases) {
        channel->setSoundTransform(c.set);
        EXPECT_EQ(channel->soundTransform(), c.expected);
        EXPECT_EQ(fake->applied[mixerChannel], c.expected);
    }

    SoundTransform first = channel->soundTransform();
    SoundTransform second = channel->soundTransform();
    second.volume = 0.75;  // a tween writes into its own copy
    EXPECT_NE(second, first);
    EXPECT_EQ(channel->soundTransform(), first);

    // A stopped playback keeps the value but no longer touches the mixer channel.
    channel->stop();
    channel->setSoundTransform({0.5, 0.5});
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.5, 0.5}));
    EXPECT_NE(fake->applied[mixerChannel], (SoundTransform{0.5, 0.5}));
}

TEST_F(AudioTest, TransformGivenToPlayAppliesBeforeTheStart) {
    SoundTransform quiet{0.2, 0.4};
    auto channel = makeSound(100)->play(0, 0, &quiet);
    ASSERT_TRUE(channel);
    EXPECT_EQ(fake->applied[lastChannel()], quiet);
    EXPECT_EQ(channel->soundTransform(), quiet);
}

TEST_F(AudioTest, TransformMembersByName) {
    SoundTransform t;
    EXPECT_EQ(t.get("volume"), 1.0);
    EXPECT_EQ(t.get("pan"), 0.0);
    EXPECT_TRUE(t.set("volume", 0.3));
    EXPECT_TRUE(t.set("pan", -1));
    EXPECT_FALSE(t.set("gain", 2));
    EXPECT_FALSE(t.get("gain").has_value());
    EXPECT_EQ(t, (SoundTransform{0.3, -1}));
}

TEST_F(AudioTest, PlaybacksOfOneSoundRunSideBySide) {
    auto sound = makeSound(100);
    auto a = sound->play();
    auto b = sound->play();
    ASSERT_TRUE(a && b);
    EXPECT_NE(fake->plays[0].channel, fake->plays[1].channel);
    EXPECT_EQ(fake->plays[0].data, fake->plays[1].data);  // the same decoded audio
    auto aCount = countCompletions(*a);
    auto bCount = countCompletions(*b);
    a->stop();
    EXPECT_TRUE(b->isPlaying());
    fake->finish(fake->plays[1].channel);
    Audio::pollCompletions();
    EXPECT_EQ(*aCount, 0);
    EXPECT_EQ(*bCount, 1);
}

TEST_F(AudioTest, NoFreeMixerChannelGivesNullAndALogLine) {
    auto sound = makeSound(10, "crowd.ogg");
    std::vector<std::shared_ptr<SoundChannel>> all;
    for (int i = 0; i < Audio::CHANNELS; ++i) all.push_back(sound->play());
    for (const auto& c : all) ASSERT_TRUE(c);
    LogCapture log;
    EXPECT_FALSE(sound->play());
    EXPECT_TRUE(log.contains("crowd.ogg"));
    EXPECT_TRUE(log.contains("mixer channels"));

    all[17]->stop();  // one freed channel is enough
    EXPECT_TRUE(sound->play());
}

TEST_F(AudioTest, RefusedPlayFreesTheChannel) {
    auto sound = makeSound(10, "refused.ogg");
    fake->failPlay = true;
    LogCapture log;
    EXPECT_FALSE(sound->play());
    EXPECT_TRUE(log.contains("refused.ogg"));
    EXPECT_EQ(Audio::activeCount(), 0);
    fake->failPlay = false;
    EXPECT_TRUE(sound->play());
}

TEST_F(AudioTest, CloseStopsPlaybacksWithoutCompletion) {
    auto sound = makeSound(100, "closed.ogg");
    auto other = makeSound(100);
    auto a = sound->play();
    auto b = other->play();
    auto aCount = countCompletions(*a);
    sound->close();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    Audio::pollCompletions();
    EXPECT_EQ(*aCount, 0);
    EXPECT_DOUBLE_EQ(sound->length(), 0);

    LogCapture log;
    EXPECT_FALSE(sound->play());
    EXPECT_TRUE(log.contains("closed.ogg"));
}

TEST_F(AudioTest, ADroppedSoundPlaysOnToItsEnd) {
    // A streamed sound is fetched anew for every play; the earlier one may still be sounding.
    std::shared_ptr<SoundChannel> channel;
    {
        auto sound = makeSound(100);
        channel = sound->play();
    }
    ASSERT_TRUE(channel);
    const uint8_t* data = fake->plays.back().data;
    std::vector<uint8_t> probe(data, data + 16);  // still readable (ASan checks it)
    auto completions = countCompletions(*channel);
    fake->finish(lastChannel());
    Audio::pollCompletions();
    EXPECT_EQ(*completions, 1);
}

TEST_F(AudioTest, LengthAndStreamedFlag) {
    auto sound = makeSound(250);
    EXPECT_DOUBLE_EQ(sound->length(), 250);
    EXPECT_FALSE(sound->streamed());
    std::vector<uint8_t> pcm(441 * FRAME);
    auto music = Sound::fromBytes(pcm.data(), pcm.size(), "music.ogg", true);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->streamed());
    EXPECT_EQ(music->name(), "music.ogg");
}

TEST_F(AudioTest, UndecodableBytesGiveNullAndALogLine) {
    LogCapture log;
    const uint8_t odd[] = {1, 2, 3};  // not whole frames for the fake
    EXPECT_FALSE(Sound::fromBytes(odd, sizeof odd, "odd.ogg"));
    EXPECT_TRUE(log.contains("odd.ogg"));
    EXPECT_FALSE(Sound::fromBytes(nullptr, 0, "none.ogg"));
    EXPECT_TRUE(log.contains("none.ogg"));
}

TEST(AudioUnavailableTest, SoundsAreSilentAndPlayGivesNull) {
    auto backend = std::make_unique<FakeAudioBackend>();
    backend->failOpen = true;
    LogCapture log;
    EXPECT_FALSE(Audio::installBackend(std::move(backend)));
    EXPECT_TRUE(log.contains("No audio device"));
    EXPECT_FALSE(Audio::available());
    EXPECT_FALSE(Audio::init());  // no second attempt after a failure

    std::vector<uint8_t> pcm(441 * FRAME);
    auto sound = Sound::fromBytes(pcm.data(), pcm.size(), "silent.ogg");
    ASSERT_TRUE(sound);
    log.clear();
    EXPECT_FALSE(sound->play());
    EXPECT_TRUE(log.contains("silent.ogg"));
    Audio::pollCompletions();
    Audio::shutdown();
}

}  // namespace
