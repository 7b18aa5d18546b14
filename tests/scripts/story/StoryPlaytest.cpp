// The story played as a player plays it, through `vorrim-playtest` from a played save: the title
// leads to the intro, the intro to the hub, the hub's page buttons to the pages and the pages back;
// the credits, open once the last level is solved, grant their achievement, heard through the
// stand-in of the store's library the program loads in place of the real one.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../PlaytestRun.h"
#include "platform/BitmapData.h"

namespace {

using playtest::PlaytestRun;

// The page buttons along the hub's top, at their centres: the first journal page and the credits.
constexpr int FIRST_PAGE_X = 94, CREDITS_X = 822, BUTTON_Y = 52;

class StoryRun : public PlaytestRun {
protected:
    // The title, the intro, the hub; the page button at x; the page, clicked at frame 1200.
    std::string toThePageAndBack(int x) {
        const std::string at = " " + std::to_string(x) + " " + std::to_string(BUTTON_Y) + "\n";
        const playtest::fs::path input = dir / "input.txt";
        std::ofstream(input) << playtest::TITLE_TO_HUB << "862 mousemove" << at << "877 mousedown" << at
                             << "882 mouseup" << at << "1200 mousedown 400 240\n1201 mouseup 400 240\n";
        return input.string();
    }
    // The scenes switched to, in order.
    static std::vector<int> switches(const std::string& log) {
        std::vector<int> out;
        const std::string mark = "Switching to scene ";
        for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
            out.push_back(std::stoi(log.substr(at + mark.size())));
        return out;
    }
    // Pixels of the rectangle brighter than the cave (any channel above 128): text or art.
    static int bright(const platform::BitmapData& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = image.getPixel32(x, y);
                n += ((c >> 16) & 0xFF) > 128 || ((c >> 8) & 0xFF) > 128 || (c & 0xFF) > 128;
            }
        return n;
    }
};

TEST_F(StoryRun, TheTitleLeadsThroughTheIntroToTheHubAndAJournalPageBackToIt) {
    writeSave(playedSave({"solved", "unlocked"}));
    const playtest::Outcome r = play(toThePageAndBack(FIRST_PAGE_X), 1460, shots({500, 1150, 1450}));
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(switches(r.log), (std::vector<int>{99, 53, 101, 53})) << r.log;

    const auto intro = shot(500), page = shot(1150), hub = shot(1450);
    ASSERT_TRUE(intro && page && hub);
    EXPECT_GT(bright(*intro, 100, 20, 700, 300), 500) << "the intro's how-to-play lines";
    EXPECT_GT(bright(*page, 0, 30, 864, 380), 2000) << "the page's lines";
    EXPECT_GT(bright(*page, 580, 430, 864, 460), 50) << "\"click to continue\"";
    EXPECT_GT(bright(*hub, 82, 40, 106, 64), 100) << "back in the hub, its page button shown";
    // Between the hub's first two rows of level buttons, where the page had a line.
    EXPECT_GT(bright(*page, 0, 132, 864, 152), 100);
    EXPECT_EQ(bright(*hub, 0, 132, 864, 152), 0) << "no page line left over the hub";
    const platform::ValueMap save = readSave();
    EXPECT_EQ(statusOf(save, 1), "solved") << "the pages change no progress";
}

TEST_F(StoryRun, AfterTheLastLevelTheCreditsGrantTheirAchievementAndLeadBack) {
    useStoreStandIn();

    platform::ValueMap save = playedSave({});
    platform::ValueList status{"ignore"};
    status.insert(status.end(), 59, platform::Value("solved"));
    save.set("level status", platform::Value::list(std::move(status)));
    save.set("levels complete", 59);
    writeSave(save);

    const playtest::Outcome r = play(toThePageAndBack(CREDITS_X), 1460);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(switches(r.log), (std::vector<int>{99, 53, 128, 53})) << r.log;
    const size_t credits = r.log.find("Switching to scene 128");
    ASSERT_NE(credits, std::string::npos);
    EXPECT_NE(r.log.find("Steam active"), std::string::npos) << "the stand-in was loaded";
    EXPECT_NE(r.log.find("[STEAM] setAchievement(ACH_10)  SUCCEEDED", credits), std::string::npos) << r.log;
}

}  // namespace
