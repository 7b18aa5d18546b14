// "Background Music" on the real engine and the game's data: entering a scene that carries it
// loops its music on its channel, whatever the player's music option says; a channel number the
// engine does not have plays nothing and says so once.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../levels/LevelFlowFixture.h"
#include "core/Engine.h"
#include "models/Sound.h"
#include "models/SoundChannel.h"
#include "scripts/ActorTypes.h"

namespace {

using gamerules::LevelFlowFixture;
using zentrel::Script;

using scripts::sounds::CAVERN_MUSIC;
using scripts::sounds::TITLE_MUSIC;

class BackgroundMusic : public LevelFlowFixture {
protected:
    // The plain scene, entered once without the behaviour; the music on `channel` before the
    // scene with the behaviour is entered.
    void SetUp() override {
        LevelFlowFixture::SetUp();
        enter(gamerules::kPlainScene);
    }

    // Enters the plain scene again, now carrying the behaviour with these values (id → text).
    void enterWith(const std::vector<std::pair<int, std::string>>& values) {
        const std::string xml = gamerules::plainSceneWith(29, values);
        ASSERT_FALSE(xml.empty());
        library().overrides["assets/data/scene-38.xml"] = xml;
        go(gamerules::kPlainScene);
        ASSERT_TRUE(Script::sceneHasBehavior("Background Music"));
    }

    // The sound resource playing on the channel, -1 when it is free.
    int playing(int channel) const {
        const auto& c = engine->channels.at(static_cast<size_t>(channel));
        return c->currentSound && c->currentClip ? c->currentClip->ID : -1;
    }
    bool looping(int channel) const { return engine->channels.at(static_cast<size_t>(channel))->looping; }
    // Channels that play something.
    std::vector<int> busy() const {
        std::vector<int> out;
        for (int n = 0; n < Script::CHANNELS; ++n)
            if (playing(n) >= 0) out.push_back(n);
        return out;
    }
    long linesNaming(const std::string& what) const {
        const auto lines = log.texts();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& t) {
            return t.find("\"Background Music\" of scene 38") != std::string::npos &&
                   t.find(what) != std::string::npos;
        });
    }
};

// Attribute ids, in declaration order.
enum MusicAttr { kChannel = 0, kStopFirst = 1, kMusic = 2 };

struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> values;
    int before;   // a sound looping on `channel` before the scene starts, -1 for none
    int channel;  // the channel looked at
    int after;    // what it plays afterwards, -1 for nothing
};

TEST_F(BackgroundMusic, LoopsItsMusicOnItsChannelWhenTheSceneStarts) {
    const Case cases[] = {
        {"the default channel 0", {{kMusic, "175"}}, -1, 0, CAVERN_MUSIC},
        {"3.9 is channel 3", {{kChannel, "3.9"}, {kMusic, "175"}}, -1, 3, CAVERN_MUSIC},
        {"the last channel", {{kChannel, "31"}, {kMusic, "175"}}, -1, 31, CAVERN_MUSIC},
        {"stopping first, over the title music",
         {{kChannel, "22"}, {kMusic, "175"}},
         TITLE_MUSIC,
         22,
         CAVERN_MUSIC},
        {"without stopping first, it still takes the channel",
         {{kChannel, "22"}, {kStopFirst, "false"}, {kMusic, "175"}},
         TITLE_MUSIC,
         22,
         CAVERN_MUSIC},
        {"no music: the channel is only stopped", {{kChannel, "22"}}, TITLE_MUSIC, 22, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script::stopAllSounds();
        // The player turned music off: this behaviour plays all the same.
        setAttr("music", false);
        if (c.before >= 0) Script::loopSoundOnChannel(Script::getSound(c.before), c.channel);
        enterWith(c.values);
        EXPECT_EQ(playing(c.channel), c.after);
        if (c.after >= 0) {
            EXPECT_TRUE(looping(c.channel));
            EXPECT_EQ(busy(), std::vector<int>{c.channel}) << "that channel alone";
        } else {
            EXPECT_TRUE(busy().empty());
        }
    }
}

// "Channel" beyond the engine's 32 channels: one line naming the scene and the behaviour, no
// channel touched, and the scene goes on.
TEST_F(BackgroundMusic, AChannelTheEngineDoesNotHavePlaysNothingAndSaysSoOnce) {
    for (const char* channel : {"32", "-1", "1e12", "-2147483649"}) {
        SCOPED_TRACE(channel);
        Script::stopAllSounds();
        Script::loopSoundOnChannel(Script::getSound(TITLE_MUSIC), 22);
        log.clear();
        enterWith({{kChannel, channel}, {kMusic, "175"}});
        EXPECT_EQ(busy(), std::vector<int>{22});
        EXPECT_EQ(playing(22), TITLE_MUSIC) << "nothing stopped either";
        EXPECT_EQ(linesNaming("no sound channel"), 1);
        frames(10);
        EXPECT_EQ(linesNaming("no sound channel"), 1);
    }
}

}  // namespace
