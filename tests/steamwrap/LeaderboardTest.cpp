// Leaderboards: the score text both ways, and the request queue on the stand-in library (FIND
// ahead of what needs it, one request out at a time, refused requests dropped, answers parsed).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SteamDoubleFixture.h"
#include "steamwrap/LeaderboardScore.h"

using namespace zentrel;
using steamtest::BridgeTest;
using Lines = std::vector<std::string>;

TEST(LeaderboardScoreText, ParsesAndWrites) {
    struct Case {
        const char* text;
        bool parses;
        std::string id;
        int score, detail, rank;
    };
    const std::vector<Case> cases = {
        {"b,100,7,3", true, "b", 100, 7, 3}, {"b,100,7,", true, "b", 100, 7, -1},
        {"b,x,7,3", true, "b", 0, 7, 3},     {"b,100,7,3x", true, "b", 100, 7, 3},
        {"b, 12,7,3", true, "b", 12, 7, 3},  {"b,0x1F,7,3", true, "b", 31, 7, 3},
        {"b,0x,7,3", true, "b", 0, 7, 3},    {"b,-4,+2,-1", true, "b", -4, 2, -1},
        {",1,2,3", true, "", 1, 2, 3},       {"a,1,2", false, "", 0, 0, 0},
        {"a,1,2,3,4", false, "", 0, 0, 0},   {"", false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = LeaderboardScore::fromString(c.text);
        ASSERT_EQ(s.has_value(), c.parses);
        if (!s) continue;
        EXPECT_EQ(s->leaderboardId, c.id);
        EXPECT_EQ(s->score, c.score);
        EXPECT_EQ(s->detail, c.detail);
        EXPECT_EQ(s->rank, c.rank);
    }
    EXPECT_EQ(LeaderboardScore::fromString("b,100,7,3")->toString(), "b,100,7,3");
    EXPECT_EQ(LeaderboardScore("b", -5, -1).toString(), "b,-5,-1,-1");
}

TEST_F(BridgeTest, AnUploadToANewLeaderboardFindsItFirst) {
    start();
    SteamWrap::uploadScore("b", 12.9);
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_FindLeaderboard(b)"}));
    EXPECT_EQ(lines(), (Lines{"[STEAM] Leaderboard.FIND(b)  SUCCEEDED"}));
    ASSERT_EQ(SteamWrap::leaderboardOps->size(), 1u);  // the upload waits for the answer

    stub.clear();
    log.clear();
    stub.event("LeaderboardFound", STEAMWRAP_INT, 0, "b");  // sent on failure too
    SteamWrap::onEnterFrame();
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_RunCallbacks()", "SteamWrap_UploadScore(b,12,-1)"}));
    EXPECT_TRUE(log.contains("[STEAM] Leaderboard.UPLOAD(b,12,-1,-1)  SUCCEEDED"));
    EXPECT_TRUE(SteamWrap::leaderboardIds->empty());  // a failed find records nothing

    std::vector<int> uploaded;
    SteamWrap::whenLeaderboardScoreUploaded = [&](const LeaderboardScore& s) { uploaded.push_back(s.score); };
    stub.event("ScoreUploaded", STEAMWRAP_INT, 1, "b,12,-1,-1");
    stub.event("LeaderboardFound", STEAMWRAP_INT, 1, "b");
    SteamWrap::onEnterFrame();
    EXPECT_EQ(uploaded, (std::vector<int>{12}));
    EXPECT_EQ(*SteamWrap::leaderboardIds, (std::vector<std::string>{"b"}));
    // Once found, no FIND is queued for it again: the upload goes out at once.
    stub.clear();
    SteamWrap::uploadScore("b", -12.9);
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_UploadScore(b,-12,-1)"}));
    EXPECT_TRUE(SteamWrap::leaderboardOps->empty());
}

TEST_F(BridgeTest, FindsWaitingInTheQueueAreNotRepeated) {
    start();
    // Two uploads in a row when idle: the first FIND went out at once and no longer waits.
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("n", 1, 0));
    SteamWrap::uploadLeaderboardScore(LeaderboardScore("n", 2, 0));
    ASSERT_EQ(SteamWrap::leaderboardOps->size(), 3u);
    EXPECT_EQ((*SteamWrap::leaderboardOps)[0].kind, LeaderboardOp::UPLOAD);
    EXPECT_TRUE((*SteamWrap::leaderboardOps)[1].isFind("n"));
    EXPECT_EQ((*SteamWrap::leaderboardOps)[2].kind, LeaderboardOp::UPLOAD);
    // A third while that FIND waits adds none.
    SteamWrap::downloadLeaderboardScore("n");
    EXPECT_EQ(SteamWrap::leaderboardOps->size(), 4u);
}

TEST_F(BridgeTest, RefusedRequestsAreDroppedAndTheNextGoesOutAtOnce) {
    start();
    stub.result("SteamWrap_FindLeaderboard", STEAMWRAP_INT, 0);
    EXPECT_TRUE(SteamWrap::downloadLeaderboardScore("d"));
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_FindLeaderboard(d)", "SteamWrap_DownloadScores(d,0,0)"}));
    EXPECT_EQ(lines(),
              (Lines{"[STEAM] Leaderboard.FIND(d)  FAILED", "[STEAM] Leaderboard.DOWNLOAD(d)  SUCCEEDED"}));
    EXPECT_TRUE(SteamWrap::leaderboardOps->empty());

    std::vector<int> downloaded;
    SteamWrap::whenLeaderboardScoreDownloaded = [&](const LeaderboardScore& s) {
        downloaded.push_back(s.score);
    };
    stub.event("ScoreDownloaded", STEAMWRAP_INT, 1, "a,1,2,3;a,4,5,6;bad;");
    SteamWrap::onEnterFrame();
    EXPECT_EQ(downloaded, (std::vector<int>{1, 4}));
    stub.event("ScoreDownloaded", STEAMWRAP_INT, 0, "a,7,8,9");
    SteamWrap::onEnterFrame();
    EXPECT_EQ(downloaded.size(), 2u);  // a failed answer calls no hook
}
