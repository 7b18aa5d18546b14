// The scripting interface's sounds over the engine's 32 channels and the fake audio back end:
// the first free channel, the master volume, the readers, finding sounds, and channel numbers
// out of range.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "../fixtures/FixtureLibrary.h"
#include "../io/DataFixture.h"
#include "behavior/Script.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "motion/Actuate.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Log.h"

using namespace zentrel;
using platform::Audio;
using platform::FakeAudioBackend;
using platform::LogCapture;

namespace {

// Raw PCM of the fake's format (44100 Hz, stereo, 16 bit), ms long.
std::string pcm(int ms) {
    // 44100 Hz is 441 / 10 frames a millisecond, and a stereo frame of 16-bit samples takes 4
    // bytes: 1000 ms gives 44100 frames, 176400 bytes. The division comes before the factor 4, so
    // the result is always a whole number of frames.
    return std::string(size_t(ms) * 441 / 10 * 4, '\0');
}

// Plays two short sounds through Script on an engine whose channels end in a fake back end. Tests
// can therefore look at three levels: the channel's own state, its transform, and what the back
// end was asked to play or apply. Back end, master volume and tweens are global, so SetUp and
// TearDown both put them in order, or one test would leak into the next.
class ScriptSoundsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto backend = std::make_unique<FakeAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves backend empty. It owns
        // nothing and must not be used once Audio::shutdown has run.
        fake = backend.get();
        ASSERT_TRUE(Audio::installBackend(std::move(backend)));
        // The sound files of no folder, served as raw PCM.
        auto& lib = fixtures::installLibrary(ZENTREL_FIXTURES "/none");
        // The file numbers match the ids of the two Sounds made below. Their lengths differ, so a
        // length read from the wrong sound shows up.
        lib.overrides["assets/sfx/sound-1.ogg"] = pcm(3000);
        lib.overrides["assets/sfx/sound-2.ogg"] = pcm(1000);
        motion::Actuate::reset();
        SoundChannel::masterVolume = 1.0;
        engine->createChannels();
        effect = std::make_unique<Sound>(1, "Jump", false, false, 0, 1, "ogg");
        other = std::make_unique<Sound>(2, "Coin", false, false, 0, 1, "ogg");
    }
    void TearDown() override {
        // Channels refer to the sounds through currentClip, so they are cleared before effect and
        // other are destroyed.
        engine->channels.clear();
        SoundChannel::masterVolume = 1.0;
        effect.reset();
        other.reset();
        motion::Actuate::reset();
        Audio::shutdown();
        platform::Assets::reset();
        EngineTest::TearDown();
    }
    // The index isn't checked, so it must lie between 0 and Script::CHANNELS - 1, and
    // createChannels must have run.
    SoundChannel& channel(int i) { return *engine->channels[size_t(i)]; }
    // The indices of the channels with a playback.
    std::vector<int> busy() {
        // Indices come out in ascending order, so tests can compare the result with a plain list.
        std::vector<int> out;
        for (int i = 0; i < Script::CHANNELS; ++i)
            if (channel(i).currentSound) out.push_back(i);
        return out;
    }

    FakeAudioBackend* fake = nullptr;
    std::unique_ptr<Sound> effect, other;
};

TEST_F(ScriptSoundsTest, PlayUsesTheFirstFreeChannel) {
    Script::playSoundOnChannel(other.get(), 0);
    Script::loopSoundOnChannel(other.get(), 1);
    Script::playSound(effect.get());
    EXPECT_EQ(busy(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(channel(2).currentClip, effect.get());
    EXPECT_FALSE(channel(2).looping);
    Script::loopSound(effect.get());
    EXPECT_EQ(channel(3).currentClip, effect.get());
    EXPECT_TRUE(channel(3).looping);

    // A paused channel stays busy; a stopped one is free again.
    Script::pauseSoundOnChannel(0);
    Script::stopSoundOnChannel(1);
    // Channel 0 has the lower number, so landing on 1 shows that the paused channel was passed
    // over, and that a freed channel is taken again before the unused channel 4.
    Script::playSound(other.get());
    EXPECT_EQ(channel(1).currentClip, other.get());
    EXPECT_TRUE(channel(0).isPaused());
    Script::resumeSoundOnChannel(0);
    EXPECT_FALSE(channel(0).isPaused());
    EXPECT_TRUE(channel(0).currentSound);
}

TEST_F(ScriptSoundsTest, AnEndedSoundFreesItsChannel) {
    Script::playSound(effect.get());
    Script::playSound(other.get());
    ASSERT_EQ(busy(), (std::vector<int>{0, 1}));
    // finish takes the back end's own channel number, as recorded in plays, not the index used by
    // Script. The channel is expected to be free only after pollCompletions, so the two calls
    // belong together.
    fake->finish(fake->plays.front().channel);
    Audio::pollCompletions();
    EXPECT_EQ(busy(), (std::vector<int>{1}));
    Script::playSound(other.get());
    EXPECT_EQ(busy(), (std::vector<int>{0, 1}));
    EXPECT_EQ(channel(0).currentClip, other.get());
}

TEST_F(ScriptSoundsTest, WithEveryChannelBusyNothingPlaysAndItIsLogged) {
    for (int i = 0; i < Script::CHANNELS; ++i) Script::loopSound(effect.get());
    ASSERT_EQ(busy().size(), size_t(Script::CHANNELS));
    // The count is taken once all channels are full, so an unchanged count afterwards proves that
    // the refused calls never reached the back end.
    const size_t plays = fake->plays.size();
    LogCapture log;
    // Capturing starts after the channels are filled, because the whole list of messages is
    // compared, in order, and not just searched.
    Script::playSound(other.get());
    Script::loopSound(other.get());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"No channels available to play sound",
                                                     "No channels available to loop sound"}));
    EXPECT_EQ(fake->plays.size(), plays);
    for (int i = 0; i < Script::CHANNELS; ++i) EXPECT_EQ(channel(i).currentClip, effect.get());

    Script::stopAllSounds();
    EXPECT_TRUE(busy().empty());
}

// Unlike a lack of free channels, a null sound is not worth a message: the calls return quietly
// and the length reads as 0.
TEST_F(ScriptSoundsTest, ANullSoundDoesNothingAndSaysNothing) {
    LogCapture log;
    Script::playSound(nullptr);
    Script::loopSound(nullptr);
    EXPECT_TRUE(busy().empty());
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(Script::getSoundLength(nullptr), 0);
}

TEST_F(ScriptSoundsTest, MasterVolumeMultipliesEachChannelsOwn) {
    Script::playSoundOnChannel(effect.get(), 3);
    Script::playSoundOnChannel(other.get(), 4);
    Script::setVolumeForChannel(0.8, 3);
    Script::setVolumeForAllSounds(0.5);
    // Own volume and master are kept apart, and transform holds their product: 0.8 * 0.5 = 0.4 on
    // channel 3, and 1 * 0.5 = 0.5 on channel 4, whose own volume was never set. Storing the
    // product in volume would lose the channel's setting at the next master change.
    EXPECT_DOUBLE_EQ(SoundChannel::masterVolume, 0.5);
    EXPECT_DOUBLE_EQ(channel(3).volume, 0.8) << "the channel keeps its own volume";
    EXPECT_DOUBLE_EQ(channel(3).transform.volume, 0.4);
    EXPECT_DOUBLE_EQ(channel(4).transform.volume, 0.5);
    // What the mixer was told for channel 3's playback.
    const int mixerChannel = fake->plays[0].channel;
    EXPECT_DOUBLE_EQ(fake->applied[mixerChannel].volume, 0.4);
    // mute and unmute change nothing audible.
    Script::mute();
    Script::unmute();
    EXPECT_DOUBLE_EQ(fake->applied[mixerChannel].volume, 0.4);
    EXPECT_TRUE(channel(3).currentSound);
}

TEST_F(ScriptSoundsTest, FadesTweenTheChannelsVolume) {
    Script::playSoundOnChannel(effect.get(), 5);
    Script::playSoundOnChannel(other.get(), 6);
    Script::fadeOutSoundOnChannel(5, 1);
    // Tweens advance only when the frame handler runs, so the clock is set first and the handler
    // called after it. The one-second fade is still under way at 1500 and over at 2100. The
    // halfway value is only bounded between 0 and 1, which leaves the easing curve open.
    clock.set(1500);
    motion::SimpleActuator::stage_onEnterFrame();
    const double halfway = channel(5).transform.volume;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    EXPECT_DOUBLE_EQ(fake->applied[fake->plays[0].channel].volume, halfway) << "the playback follows";
    EXPECT_DOUBLE_EQ(channel(6).transform.volume, 1);
    clock.set(2100);
    motion::SimpleActuator::stage_onEnterFrame();
    EXPECT_DOUBLE_EQ(channel(5).transform.volume, 0);
    EXPECT_DOUBLE_EQ(channel(5).volume, 1) << "the channel's own volume stays";
    // A duration of 0 takes effect within the call, so no clock step or frame is needed before the
    // checks. Fading in then brings channel 6 back to 1.
    Script::fadeOutForAllSounds(0);
    EXPECT_DOUBLE_EQ(channel(5).transform.volume, 0);
    EXPECT_DOUBLE_EQ(channel(6).transform.volume, 0);
    Script::fadeInForAllSounds(0);
    EXPECT_DOUBLE_EQ(channel(6).transform.volume, 1);
    Script::fadeInSoundOnChannel(7, 1);  // a free channel: nothing to fade
    EXPECT_FALSE(channel(7).currentSound);
}

TEST_F(ScriptSoundsTest, ReadersAnswerPositionAndLength) {
    Script::playSoundOnChannel(effect.get(), 2);
    // This moves the fake's playback on by 250 ms without touching the engine's clock. Positions
    // and lengths are in milliseconds, and the tolerance of 1 absorbs rounding.
    fake->advance(250);
    EXPECT_NEAR(Script::getPositionForChannel(2), 250, 1);
    EXPECT_NEAR(Script::getSoundLengthForChannel(2), 3000, 1);
    EXPECT_NEAR(Script::getSoundLength(effect.get()), 3000, 1);
    EXPECT_NEAR(Script::getSoundLength(other.get()), 1000, 1);
    EXPECT_EQ(Script::getPositionForChannel(9), 0) << "a free channel";
    EXPECT_EQ(Script::getSoundLengthForChannel(9), 0);
}

TEST_F(ScriptSoundsTest, ChannelNumbersOutOfRangeAreLoggedAndIgnored) {
    // One valid playback on channel 0 acts as a control: a bad number that was clamped or wrapped,
    // such as -1 or 32 turning into 0, would disturb it.
    Script::playSoundOnChannel(effect.get(), 0);
    struct Case {
        // This text must equal the start of the logged message, since the loop searches for it
        // followed by a colon.
        const char* what;
        std::function<void()> call;
    };
    // Valid numbers are 0 to 31, so -1 and 32 sit just past either end, while the others lie
    // further out. The two readers also check, inside their calls, that the answer is 0.
    const Case cases[] = {
        {"playSoundOnChannel", [&] { Script::playSoundOnChannel(effect.get(), 32); }},
        {"loopSoundOnChannel", [&] { Script::loopSoundOnChannel(effect.get(), -1); }},
        {"stopSoundOnChannel", [] { Script::stopSoundOnChannel(40); }},
        {"pauseSoundOnChannel", [] { Script::pauseSoundOnChannel(-5); }},
        {"resumeSoundOnChannel", [] { Script::resumeSoundOnChannel(32); }},
        {"setVolumeForChannel", [] { Script::setVolumeForChannel(0.1, 99); }},
        {"fadeInSoundOnChannel", [] { Script::fadeInSoundOnChannel(32, 1); }},
        {"fadeOutSoundOnChannel", [] { Script::fadeOutSoundOnChannel(-1, 1); }},
        {"getPositionForChannel", [] { EXPECT_EQ(Script::getPositionForChannel(40), 0); }},
        {"getSoundLengthForChannel", [] { EXPECT_EQ(Script::getSoundLengthForChannel(-1), 0); }},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps a message from an earlier call from satisfying a
        // later check.
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.contains(std::string(c.what) + ": there is no sound channel")) << c.what;
    }
    EXPECT_EQ(busy(), (std::vector<int>{0}));
    EXPECT_DOUBLE_EQ(channel(0).transform.volume, 1);
}

// Finding sounds among the game data's resources.
class ScriptSoundLookupTest : public DataFixture {};

TEST_F(ScriptSoundLookupTest, ByIdAndByNameWithLetterCase) {
    load();
    Sound* jump = Script::getSound(40);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->name, "Jump");
    EXPECT_EQ(Script::getSoundByName("Jump"), jump);

    LogCapture log;
    EXPECT_EQ(Script::getSoundByName("jump"), nullptr);
    EXPECT_TRUE(log.contains("getSoundByName: there is no sound named \"jump\""));
    EXPECT_EQ(Script::getSoundByName(""), nullptr);
    EXPECT_EQ(Script::getSound(123456), nullptr);
    EXPECT_TRUE(log.contains("getSound: there is no resource with ID 123456"));
    // An id that exists but belongs to another kind of resource also gives null, with a message of
    // its own that names the resource, unlike the one for an unknown id.
    EXPECT_EQ(Script::getSound(14), nullptr) << "resource 14 is a font";
    EXPECT_TRUE(log.contains("getSound: resource 14 (Title) is not a sound"));
}

}  // namespace
