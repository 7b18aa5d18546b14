// The sound resource and the engine's channels over the fake audio back end: playbacks start and
// finish by hand, tweens run on a fake clock, and a stand-in engine owns 32 channels and records
// its end-of-sound notices.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/Utils.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "motion/Actuate.h"
#include "motion/actuators/SimpleActuator.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

using platform::AssetType;
using platform::Audio;
using platform::FakeAudioBackend;
using platform::LogCapture;
using zentrel::Sound;
using zentrel::SoundChannel;
using zentrel::motion::Actuate;
using zentrel::motion::SimpleActuator;

// Two channels of two bytes each; offsets have to be multiples of this to begin on a whole frame.
constexpr size_t FRAME = 4;  // the fake's format: 44100 Hz, stereo, 16 bit

// Raw PCM of the fake's format, ms long (multiples of 10 ms give whole frames).
platform::Bytes pcm(int ms) {
    // There are 44.1 frames in a millisecond, written as 441 / 10 to stay in integers. Dividing
    // before multiplying by FRAME keeps the size a whole number of frames: 10 ms gives 441 frames,
    // or 1764 bytes.
    return platform::Bytes(size_t(ms) * 441 / 10 * FRAME, 0);
}

size_t bytesAt(double ms) {
    // The cast cuts to a whole frame before scaling to bytes, so 500 ms gives 22050 frames and
    // 88200 bytes.
    return size_t(ms * 44.1) * FRAME;
}

// Serves byte images by id with a recorded type, and counts the reads.
class MemoryLibrary : public platform::AssetLibrary {
public:
    struct File {
        platform::Bytes bytes;
        AssetType type;
    };
    // Public so that a test can add or erase files while sounds are already in use.
    std::map<std::string, File> files;
    std::map<std::string, int> reads;

    // The requested type is ignored: an id exists if it has an entry, whatever type was recorded
    // for it.
    bool exists(const std::string& id, std::optional<AssetType>) const override {
        return files.count(id) > 0;
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string&) override { return nullptr; }
    std::optional<platform::Bytes> getBytes(const std::string& id) override {
        // Counted before the lookup, so a read of a missing id counts as well.
        ++reads[id];
        auto it = files.find(id);
        if (it == files.end()) return std::nullopt;
        return it->second.bytes;
    }
    std::optional<std::string> getText(const std::string&) override { return std::nullopt; }
    std::vector<std::string> list(std::optional<AssetType>) const override { return {}; }
    // The recorded type is what lets getSound return music as streamed audio and effects as loaded
    // audio.
    std::optional<AssetType> recordedType(const std::string& id) const override {
        auto it = files.find(id);
        if (it == files.end()) return std::nullopt;
        return it->second.type;
    }
};

class SoundChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<FakeAudioBackend>();
        // The raw pointer is taken before ownership moves to Audio. It stays usable until
        // Audio::shutdown in TearDown.
        fake = backend.get();
        ASSERT_TRUE(Audio::installBackend(std::move(backend)));
        platform::Assets::reset();
        auto lib = std::make_unique<MemoryLibrary>();
        library = lib.get();
        platform::Assets::registerLibrary("default", std::move(lib));
        // The contents are raw samples in spite of the ogg names. These entries must exist before
        // the sounds are built below, because effects read their audio in the constructor.
        library->files["assets/sfx/sound-1.ogg"] = {pcm(3000), AssetType::SOUND};
        library->files["assets/sfx/sound-2.ogg"] = {pcm(1000), AssetType::SOUND};
        library->files["assets/music/sound-3.ogg"] = {pcm(2000), AssetType::MUSIC};
        // The clock goes in before the tween engine is reset and stepped once, so tweens started
        // by a test count from 1000 ms.
        clock.install();
        Actuate::reset();
        SimpleActuator::stage_onEnterFrame();
        SoundChannel::masterVolume = 1.0;

        // The engine's side: 32 channels, in order, and its notice, which empties the channel.
        for (int i = 0; i < SoundChannel::CHANNELS; ++i)
            channels.push_back(std::make_unique<SoundChannel>(i));
        // An index outside the list gives null instead of an out-of-range access.
        SoundChannel::engine.channel = [this](int i) {
            return i >= 0 && size_t(i) < channels.size() ? channels[size_t(i)].get() : nullptr;
        };
        // The clip is recorded before the channel is emptied. Only currentSound is cleared, since
        // that is the field that marks a channel as busy; the clip and source stay.
        SoundChannel::engine.soundFinished = [this](int n) {
            notices.push_back({n, channels[size_t(n)]->currentClip});
            channels[size_t(n)]->currentSound = nullptr;
        };

        effect = std::make_unique<Sound>(1, "Jump", false, false, 0, 1, "ogg");
        // The extension given here differs from the stored file on purpose: the audio is still
        // found under ogg.
        other = std::make_unique<Sound>(2, "Coin", false, false, 0, 1, "wav");
        music = std::make_unique<Sound>(3, "Theme", true, true, 0, 1, "ogg");
    }

    void TearDown() override {
        // Channels go first, while the sounds, the tween engine and the audio back end they work
        // with still exist.
        channels.clear();
        // The hooks capture this fixture, so they must be dropped before it is destroyed.
        SoundChannel::engine = {};
        SoundChannel::masterVolume = 1.0;
        effect.reset();
        other.reset();
        music.reset();
        Actuate::reset();
        SimpleActuator::stage_onEnterFrame();
        Audio::shutdown();
        platform::Assets::reset();
    }

    SoundChannel& channel(int i) { return *channels[size_t(i)]; }

    // The last start's offset into its sound, in bytes (first: the start of a sound's audio).
    size_t offsetOfLastPlay(const uint8_t* base) const { return size_t(fake->plays.back().data - base); }

    // The mixer reached the end of the last started playback; the frame delivers it.
    void finishLast() {
        // Finishing only queues the end of the playback; the poll then runs the channel's handler.
        // Both steps are needed before a notice can appear.
        fake->finish(fake->plays.back().channel);
        Audio::pollCompletions();
    }

    // One tween pass at the clock reading ms.
    void frameAt(int ms) {
        // The clock must be moved first, because the pass reads it to work out how far each tween
        // has come.
        clock.set(ms);
        SimpleActuator::stage_onEnterFrame();
    }

    // Reads the mixer channel of the most recent start, so it speaks for another channel once that
    // one has started a playback.
    double appliedVolume() { return fake->applied[fake->plays.back().channel].volume; }

    // Neither this pointer nor the next owns anything: Audio and Assets hold the objects.
    FakeAudioBackend* fake = nullptr;
    MemoryLibrary* library = nullptr;
    platform::FakeClock clock{1000};
    std::vector<std::unique_ptr<SoundChannel>> channels;
    // Channel number and the clip it held when its notice came, in order of arrival.
    std::vector<std::pair<int, Sound*>> notices;
    std::unique_ptr<Sound> effect, other, music;
};

// ---- The resource ----

TEST_F(SoundChannelTest, EffectLoadsOnceStreamedMusicAtEveryPlay) {
    EXPECT_TRUE(effect->src);
    EXPECT_FALSE(effect->src->streamed());
    EXPECT_FALSE(music->src) << "streamed music loads nothing up front";
    EXPECT_EQ(library->reads["assets/sfx/sound-1.ogg"], 1);
    EXPECT_EQ(library->reads["assets/sfx/sound-2.ogg"], 1) << "the extension is ogg whatever the data says";

    ASSERT_TRUE(effect->play());
    ASSERT_TRUE(effect->loop());
    // Playing and looping an effect both reuse the audio loaded by the constructor, so the count
    // stays at 1.
    EXPECT_EQ(library->reads["assets/sfx/sound-1.ogg"], 1);

    ASSERT_TRUE(music->play());
    auto first = music->src;
    ASSERT_TRUE(music->loop());
    EXPECT_EQ(library->reads["assets/music/sound-3.ogg"], 2);
    EXPECT_NE(music->src, first) << "each play fetches the audio again and keeps the last";
    EXPECT_TRUE(music->src->streamed());
    EXPECT_EQ(fake->plays.back().loops, zentrel::Utils::INTEGER_MAX);
    // The first start was the effect's single play. Zero means no repeats, while an endless loop
    // passes the largest integer.
    EXPECT_EQ(fake->plays[0].loops, 0);
}

TEST_F(SoundChannelTest, SoundWithoutAudioLogsAndLeavesTheChannelFree) {
    LogCapture log;
    Sound missing(9, "Ghost", false, false, 0, 1, "ogg");
    EXPECT_TRUE(log.contains("assets/sfx/sound-9.ogg")) << "the asset facade names the missing file";
    EXPECT_FALSE(missing.src);

    // The loading message is cleared so that the two records below belong to play and loop, in
    // that order.
    log.clear();
    EXPECT_EQ(missing.play(), nullptr);
    EXPECT_EQ(missing.loop(), nullptr);
    auto texts = log.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Trying to play uninitialized sound: Ghost - 9");
    EXPECT_EQ(log.records()[1].method, "loop");

    SoundChannel& ch = channel(0);
    ch.playSound(effect.get());
    EXPECT_EQ(ch.loopSound(&missing), nullptr);
    EXPECT_FALSE(ch.currentSound);
    // A failed start also clears the clip, whereas stopSound leaves it in place.
    EXPECT_EQ(ch.currentClip, nullptr);
    EXPECT_EQ(Audio::activeCount(), 0) << "the earlier playback was stopped first";
}

TEST_F(SoundChannelTest, UnloadStopsEveryChannelPlayingTheSoundAndNoOther) {
    channel(0).playSound(effect.get());
    channel(5).loopSound(effect.get());
    channel(7).playSound(other.get());
    channel(9).playSound(effect.get());
    // Channel 9 still names the effect as its clip but has no playback, so the unload must cope
    // with a match that has nothing to stop. This leaves channels 0, 5 and 7 active.
    channel(9).stopSound();
    ASSERT_EQ(Audio::activeCount(), 3);

    effect->unloadGraphics();
    EXPECT_FALSE(effect->src);
    EXPECT_FALSE(channel(0).currentSound);
    EXPECT_FALSE(channel(5).currentSound);
    EXPECT_TRUE(channel(7).currentSound);
    EXPECT_EQ(Audio::activeCount(), 1);
    Audio::pollCompletions();
    // Playbacks stopped by an unload are not reported as finished, even after a poll.
    EXPECT_TRUE(notices.empty());

    LogCapture log;
    EXPECT_EQ(effect->play(), nullptr);
    EXPECT_TRUE(log.contains("Trying to play uninitialized sound: Jump - 1"));
    // The unload can be undone: loading again makes the same object playable.
    effect->loadGraphics();
    EXPECT_TRUE(effect->play());
}

TEST_F(SoundChannelTest, UnloadOfStreamedMusicChangesNothing) {
    channel(2).loopSound(music.get());
    auto src = music->src;
    music->unloadGraphics();
    // The source survives because streamed music is fetched at each play, and the channel goes on
    // playing from it.
    EXPECT_EQ(music->src, src);
    EXPECT_TRUE(channel(2).currentSound->isPlaying());
}

TEST_F(SoundChannelTest, AssetFacadeMarksMusicStreamed) {
    // The false argument bypasses the cache, so this fetch neither depends on nor returns a stored
    // sound.
    auto effectAudio = platform::Assets::getSound("assets/sfx/sound-1.ogg", false);
    auto musicAudio = platform::Assets::getSound("assets/music/sound-3.ogg", false);
    // Asking for music streams the audio even though the file is recorded as a sound.
    auto forced = platform::Assets::getMusic("assets/sfx/sound-1.ogg", false);
    ASSERT_TRUE(effectAudio && musicAudio && forced);
    EXPECT_FALSE(effectAudio->streamed());
    EXPECT_TRUE(musicAudio->streamed());
    EXPECT_TRUE(forced->streamed());
    // 3000 ms of samples are 132300 frames, and dividing by the rate gives the length back.
    EXPECT_DOUBLE_EQ(effectAudio->length(), 3000);

    auto cached = platform::Assets::getSound("assets/sfx/sound-2.ogg");
    EXPECT_EQ(platform::Assets::getSound("assets/sfx/sound-2.ogg"), cached);
    // Bypassing the cache yields a separate object even when a cached one exists.
    EXPECT_NE(platform::Assets::getSound("assets/sfx/sound-2.ogg", false), cached);

    LogCapture log;
    // Three bytes are less than one frame. The file exists but yields no sound, so the result is
    // null and the log names it, as for a missing file.
    library->files["assets/sfx/bad.ogg"] = {platform::Bytes{1, 2, 3}, AssetType::SOUND};
    EXPECT_EQ(platform::Assets::getSound("assets/sfx/bad.ogg"), nullptr);
    EXPECT_TRUE(log.contains("assets/sfx/bad.ogg"));
    log.clear();
    EXPECT_EQ(platform::Assets::getMusic("assets/music/none.ogg"), nullptr);
    EXPECT_TRUE(log.contains("assets/music/none.ogg"));
}

// ---- Channels: volume ----

TEST_F(SoundChannelTest, EffectiveVolumeIsChannelVolumeTimesMaster) {
    struct Case {
        double master, volume, expected;
    };
    for (Case c : {Case{1, 1, 1}, Case{0.5, 0.8, 0.4}, Case{0, 0.7, 0}, Case{0.25, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << " volume " << c.volume);
        // The master volume is set before setVolume and playSound, which are the points where the
        // product is worked out.
        SoundChannel::masterVolume = c.master;
        SoundChannel& ch = channel(3);
        ch.setVolume(c.volume);
        ASSERT_TRUE(ch.playSound(effect.get()));
        EXPECT_DOUBLE_EQ(effect->volume, c.expected) << "the clip's volume field is overwritten";
        EXPECT_DOUBLE_EQ(ch.transform.volume, c.expected);
        EXPECT_DOUBLE_EQ(appliedVolume(), c.expected);
        // The channel keeps its own volume apart from the product: with 0.5 and 0.8 the playback
        // gets 0.4 but this stays 0.8.
        EXPECT_DOUBLE_EQ(ch.volume, c.volume);
        EXPECT_DOUBLE_EQ(ch.transform.pan, 0);
    }
}

TEST_F(SoundChannelTest, MasterVolumeReachesAPlayingChannelOnlyThroughSetVolume) {
    SoundChannel& ch = channel(0);
    ch.setVolume(0.8);
    ch.playSound(effect.get());
    SoundChannel::masterVolume = 0.5;
    // Writing the static field notifies no channel, so the playback keeps its old volume.
    EXPECT_DOUBLE_EQ(appliedVolume(), 0.8);
    // The same value is passed again just to have the product recomputed: 0.8 * 0.5 = 0.4.
    ch.setVolume(0.8);
    EXPECT_DOUBLE_EQ(appliedVolume(), 0.4);

    SoundChannel& idle = channel(1);
    idle.setVolume(0.3);
    EXPECT_DOUBLE_EQ(idle.volume, 0.3);
    // The product 0.3 * 0.5 is not applied while nothing plays; playSound works it out when a clip
    // starts.
    EXPECT_DOUBLE_EQ(idle.transform.volume, 1) << "a free channel keeps its transform";
}

// ---- Channels: the state machine ----

TEST_F(SoundChannelTest, PlayedClipEndsWithTheNoticeWhichFreesTheChannel) {
    SoundChannel& ch = channel(4);
    auto playback = ch.playSound(effect.get());
    ASSERT_TRUE(playback);
    EXPECT_EQ(ch.currentSound, playback);
    // The channel refers to the clip's own loaded audio and does not hold a second copy.
    EXPECT_EQ(ch.currentSource, effect->src);
    EXPECT_EQ(ch.currentClip, effect.get());
    EXPECT_FALSE(ch.looping);

    fake->finish(fake->plays.back().channel);
    EXPECT_TRUE(notices.empty()) << "only the frame delivers completions";
    Audio::pollCompletions();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(4, effect.get()));
    EXPECT_FALSE(ch.currentSound);
    // The clip and source outlive the playback, so a set clip does not mean that the channel is
    // busy; currentSound tells that.
    EXPECT_EQ(ch.currentClip, effect.get());
    EXPECT_EQ(ch.currentSource, effect->src);
}

TEST_F(SoundChannelTest, WithoutAnEngineAFinishedChannelFreesItself) {
    SoundChannel::engine = {};
    // Built after the hooks are emptied, this channel has no notice to rely on and must clear
    // currentSound itself.
    SoundChannel lone(0);
    lone.playSound(effect.get());
    finishLast();
    EXPECT_FALSE(lone.currentSound);
    effect->unloadGraphics();  // no channel list: nothing to walk
    EXPECT_FALSE(effect->src);
}

TEST_F(SoundChannelTest, ReplacedOrStoppedPlaybackGivesNoNotice) {
    SoundChannel& ch = channel(1);
    auto first = ch.playSound(effect.get());
    // Starting a second clip stops the first one, so one channel never counts as two active
    // playbacks here.
    auto second = ch.loopSound(other.get());
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(ch.looping);
    EXPECT_EQ(ch.currentSource, other->src);
    EXPECT_EQ(Audio::activeCount(), 1);

    ch.stopSound();
    // The poll shows that neither the replaced nor the stopped playback left a completion waiting.
    Audio::pollCompletions();
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(ch.currentSound);
    EXPECT_FALSE(ch.currentSource);
    EXPECT_EQ(ch.position, 0);
    EXPECT_EQ(ch.currentClip, other.get()) << "stopSound keeps the clip";
    EXPECT_EQ(Audio::activeCount(), 0);

    ch.stopSound();  // a free channel: nothing happens
    EXPECT_FALSE(ch.currentSound);
}

TEST_F(SoundChannelTest, PauseKeepsTheChannelBusyAndResumeContinuesFromThePosition) {
    SoundChannel& ch = channel(2);
    ch.setVolume(0.6);
    ch.playSound(effect.get());
    const uint8_t* base = fake->plays.back().data;
    fake->advance(1500);
    ch.setPause(true);
    EXPECT_DOUBLE_EQ(ch.position, 1500);
    EXPECT_TRUE(ch.currentSound) << "a paused channel is busy";
    EXPECT_TRUE(ch.isPaused());
    // Pausing ends the playback in the mixer, so the active count falls to 0 while the channel
    // itself stays taken.
    EXPECT_EQ(Audio::activeCount(), 0);

    fake->advance(700);  // time passes while paused
    ch.setPause(true);   // a second pause keeps the position
    EXPECT_DOUBLE_EQ(ch.position, 1500);

    size_t plays = fake->plays.size();
    ch.setPause(false);
    ASSERT_EQ(fake->plays.size(), plays + 1);
    // Resuming is a new start whose data pointer lies further into the same audio: 1500 ms is
    // 66150 frames, or 264600 bytes.
    EXPECT_EQ(offsetOfLastPlay(base), bytesAt(1500));
    EXPECT_EQ(fake->plays.back().loops, 0);
    EXPECT_DOUBLE_EQ(appliedVolume(), 0.6) << "the resumed playback takes the transform";
    // The position counts from the start of the clip, not from the moment of resuming.
    EXPECT_DOUBLE_EQ(ch.currentSound->position(), 1500);
    EXPECT_FALSE(ch.isPaused());
}

TEST_F(SoundChannelTest, ResumedOneShotClipStillEndsWithTheNotice) {
    SoundChannel& ch = channel(6);
    ch.playSound(effect.get());
    fake->advance(1000);
    ch.setPause(true);
    ch.setPause(false);
    // The resumed playback is a new one, so it needs its own completion handler; without it the
    // channel would stay busy for good.
    finishLast();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, 6);
    EXPECT_FALSE(ch.currentSound) << "the channel is free again";
}

TEST_F(SoundChannelTest, ResumedLoopPlaysToItsEndOnceThenLoopsFromTheStart) {
    SoundChannel& ch = channel(3);
    ch.loopSound(effect.get());
    const uint8_t* base = fake->plays.back().data;
    // 6500 ms is two full rounds of 3000 plus 500, and the pause must store the place within the
    // clip, not the total.
    fake->advance(3000 * 2 + 500);  // the third time round
    ch.setPause(true);
    EXPECT_DOUBLE_EQ(ch.position, 500);
    ch.setPause(false);
    // Looping this playback would repeat only the part after 500 ms, so the channel plays the rest
    // once and starts the real loop when that ends.
    EXPECT_EQ(fake->plays.back().loops, 0) << "a single playback from the position";
    EXPECT_EQ(offsetOfLastPlay(base), bytesAt(500));

    finishLast();
    EXPECT_TRUE(notices.empty()) << "a loop never gives the notice";
    EXPECT_EQ(fake->plays.back().loops, zentrel::Utils::INTEGER_MAX);
    EXPECT_EQ(offsetOfLastPlay(base), 0u);
    EXPECT_TRUE(ch.currentSound->isPlaying());
    EXPECT_TRUE(ch.looping);
    // The finished remainder is gone, so only the new loop is active.
    EXPECT_EQ(Audio::activeCount(), 1);

    // Back to an ordinary loop: pausing and stopping give no notice either.
    ch.setPause(true);
    // Stopping while paused also has to leave nothing that could restart the loop at the next
    // poll.
    ch.stopSound();
    Audio::pollCompletions();
    EXPECT_TRUE(notices.empty());
}

TEST_F(SoundChannelTest, ResumeActsOnlyOnAPausedChannel) {
    SoundChannel& ch = channel(0);
    ch.playSound(effect.get());
    auto playing = ch.currentSound;
    fake->advance(200);
    size_t plays = fake->plays.size();
    ch.setPause(false);  // playing: no second playback
    // Without the check for a paused state, this call would start a second playback over the
    // first.
    EXPECT_EQ(fake->plays.size(), plays);
    EXPECT_EQ(ch.currentSound, playing);
    EXPECT_EQ(Audio::activeCount(), 1);

    ch.stopSound();
    // The stop cleared the stored position and source, so there is nothing to resume.
    ch.setPause(false);  // stopped: nothing
    EXPECT_EQ(fake->plays.size(), plays);
    EXPECT_FALSE(ch.currentSound);

    ch.setPause(true);  // free: nothing
    EXPECT_FALSE(ch.currentSound);
}

TEST_F(SoundChannelTest, EmptyClipFreesTheChannel) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loopSound" : "playSound");
        SoundChannel& ch = channel(8);
        // A clip is started first so that the null clip has a playback to stop.
        auto previous = ch.playSound(effect.get());
        auto result = loop ? ch.loopSound(nullptr) : ch.playSound(nullptr);
        EXPECT_EQ(result, nullptr);
        EXPECT_FALSE(previous->isPlaying());
        EXPECT_FALSE(ch.currentSound) << "the channel is free, not holding a dead playback";
        EXPECT_FALSE(ch.currentSource);
        EXPECT_EQ(ch.position, 0);
        EXPECT_EQ(Audio::activeCount(), 0);
        Audio::pollCompletions();
        EXPECT_TRUE(notices.empty());
    }
}

TEST_F(SoundChannelTest, ResumeOfStreamedMusicWhoseFileWentMissingFreesTheChannel) {
    SoundChannel& ch = channel(10);
    ch.loopSound(music.get());
    fake->advance(300);
    ch.setPause(true);
    // Streamed music is fetched again at each start, and resuming counts as one, so the missing
    // file only matters at that point.
    library->files.erase("assets/music/sound-3.ogg");
    LogCapture log;
    ch.setPause(false);
    EXPECT_TRUE(log.contains("Trying to play uninitialized sound: Theme - 3"));
    EXPECT_FALSE(ch.currentSound);
    EXPECT_EQ(Audio::activeCount(), 0);
}

TEST_F(SoundChannelTest, DestroyedChannelStopsItsPlaybackAndHearsNoMore) {
    auto ch = std::make_unique<SoundChannel>(12);
    ch->playSound(effect.get());
    // The fade leaves a tween aimed at the channel, which the destructor must cancel along with
    // the playback.
    ch->fadeOutSound(1);
    int mixerChannel = fake->plays.back().channel;
    fake->finish(mixerChannel);  // queued before the channel goes
    ch.reset();
    // The completion is already queued, so this poll would call into a destroyed channel if the
    // handler had not been detached.
    Audio::pollCompletions();
    // 1500 ms is halfway through the fade, so a tween still alive would write to the destroyed
    // channel here.
    frameAt(1500);
    EXPECT_EQ(Audio::activeCount(), 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(Actuate::targetLibraries.empty());
}

// ---- Channels: fades ----

TEST_F(SoundChannelTest, FadeInReachesOneWhateverTheChannelVolume) {
    SoundChannel& ch = channel(5);
    ch.setVolume(0.5);
    ch.playSound(effect.get());
    // Written directly to give the fade a known start that differs from the channel volume of 0.5.
    ch.transform.volume = 0.2;
    ch.fadeInSound(2);
    frameAt(1000);  // the start: nothing moves yet
    EXPECT_DOUBLE_EQ(ch.transform.volume, 0.2);
    frameAt(2000);
    EXPECT_GT(ch.transform.volume, 0.2);
    // Only the bounds are checked at the halfway point, so the test does not depend on the easing
    // curve.
    EXPECT_LT(ch.transform.volume, 1);
    EXPECT_DOUBLE_EQ(appliedVolume(), ch.transform.volume) << "every update reaches the playback";
    frameAt(3000);
    // The fade ends at full volume and not at 0.5, so the channel volume applies again only after
    // setVolume.
    EXPECT_DOUBLE_EQ(ch.transform.volume, 1);
    EXPECT_DOUBLE_EQ(appliedVolume(), 1);
    EXPECT_DOUBLE_EQ(ch.volume, 0.5) << "the channel's own volume is unchanged";
    ch.setVolume(0.5);
    EXPECT_DOUBLE_EQ(appliedVolume(), 0.5);
}

TEST_F(SoundChannelTest, NewFadeReplacesTheRunningOne) {
    SoundChannel& ch = channel(5);
    ch.playSound(effect.get());
    ch.fadeOutSound(2);
    frameAt(2000);
    double halfway = ch.transform.volume;
    // The new fade starts from the clock's 2000 ms and ends at 3000, just when the old one would
    // have reached silence.
    ch.fadeInSound(1);
    frameAt(2500);
    EXPECT_GT(ch.transform.volume, halfway) << "only the fade in moves the volume";
    frameAt(4000);
    // Well past both end times, the result shows that the replaced fade did not finish last.
    EXPECT_DOUBLE_EQ(ch.transform.volume, 1);
}

TEST_F(SoundChannelTest, FadeOnAFreeChannelDoesNothing) {
    SoundChannel& ch = channel(5);
    ch.fadeOutSound(1);
    frameAt(3000);
    EXPECT_DOUBLE_EQ(ch.transform.volume, 1);
    // No tween is created at all, so none can act on a clip started later.
    EXPECT_TRUE(SimpleActuator::actuators().empty());
}

TEST_F(SoundChannelTest, FadeDoesNotCarryOverToTheNextClip) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*next)(SoundChannel&, Sound*);
    };
    const Case cases[] = {
        {"playSound", [](SoundChannel& c, Sound* s) { c.playSound(s); }},
        {"loopSound", [](SoundChannel& c, Sound* s) { c.loopSound(s); }},
        {"stopSound then playSound",
         [](SoundChannel& c, Sound* s) {
             c.stopSound();
             c.playSound(s);
         }},
    };
    // The time runs on from case to case, because a clock set back to 1000 would upset the tweens.
    // The first case reads 2000 and 5000, the next 6000 and 9000.
    int now = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundChannel& ch = channel(7);
        ch.setVolume(0.9);
        ch.playSound(effect.get());
        ch.fadeOutSound(2);
        frameAt(now += 1000);
        ASSERT_LT(ch.transform.volume, 0.9);
        c.next(ch, other.get());
        // The new clip gets the channel's volume at once, not the value the fade had reached.
        EXPECT_DOUBLE_EQ(appliedVolume(), 0.9);
        // Three more seconds lie beyond the end of the old two-second fade, so one still running
        // would have brought the volume to 0.
        frameAt(now += 3000);
        EXPECT_DOUBLE_EQ(ch.transform.volume, 0.9);
        EXPECT_DOUBLE_EQ(appliedVolume(), 0.9) << "the new clip plays at the channel's volume";
        ch.stopSound();
    }
}

TEST_F(SoundChannelTest, FadeGoesOnThroughAPauseAndTheResumeTakesItsVolume) {
    SoundChannel& ch = channel(11);
    ch.loopSound(effect.get());
    ch.fadeOutSound(1);
    ch.setPause(true);
    // The fade follows the clock and not the playback, so it completes at 2000 ms although the
    // channel is paused.
    frameAt(2000);
    EXPECT_DOUBLE_EQ(ch.transform.volume, 0);
    ch.setPause(false);
    // Resuming applies the transform as it stands, so the loop comes back silent instead of at the
    // volume it had before the pause.
    EXPECT_DOUBLE_EQ(appliedVolume(), 0);
}

}  // namespace
