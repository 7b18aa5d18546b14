// The bridge: start-up without a library, with a refusing or a missing native start, the guarded
// achievement and stat operations and their outcome lines, the event callback, the stats resend,
// hooks, and the functions a library lacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SteamDoubleFixture.h"
#include "core/ScriptError.h"

using namespace zentrel;
using steamtest::BridgeTest;
using Lines = std::vector<std::string>;

TEST_F(BridgeTest, WithoutALibraryTheBridgeStaysInactiveAndSilent) {
    SteamWrap::libraryFile = "/nonexistent/libsteamwrap.so";
    EXPECT_FALSE(SteamWrap::setAchievement("ACH_0"));  // before init: nothing at all
    EXPECT_TRUE(lines().empty());
    SteamWrap::init(77);
    Lines got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "init functions");
    // rfind with position 0 tests only for a prefix. The text between the file name and the
    // closing parenthesis is left open, so only the two ends of the line are pinned.
    EXPECT_EQ(got[1].rfind("Running non-Steam version (/nonexistent/libsteamwrap.so", 0), 0u) << got[1];
    EXPECT_EQ(got[1].back(), ')');
    EXPECT_FALSE(SteamWrap::active);
    // A library that cannot be loaded leaves wantQuit false, and the game may go on without Steam.
    // Only a library that loads and then refuses to start sets it.
    EXPECT_FALSE(SteamWrap::wantQuit);
    // The id is kept even though the start failed.
    EXPECT_EQ(SteamWrap::appId, 77);
    log.clear();
    // A scripted run's calls all return without effect.
    for (const char* id : {"ACH_0", "ACH_5", "ACH_10"}) EXPECT_FALSE(SteamWrap::setAchievement(id));
    EXPECT_FALSE(SteamWrap::clearAchievement("ACH_0"));
    EXPECT_FALSE(SteamWrap::setStat("x", 5));
    EXPECT_FALSE(SteamWrap::storeStats());
    SteamWrap::onEnterFrame();
    SteamWrap::shutdown();
    EXPECT_FALSE(SteamWrap::downloadLeaderboardScore("b"));
    SteamWrap::uploadScore("b", 3);
    // The upload and the download above must not leave work queued for a bridge that never
    // started.
    EXPECT_TRUE(SteamWrap::leaderboardOps->empty());
    EXPECT_TRUE(lines().empty());
    // Unlike the guarded operations, which return false, this one throws while no library is
    // bound, so a caller has to check active first.
    EXPECT_THROW(SteamWrap::getAccountID(), ScriptError);
}

// Calls init directly, since the fixture's start() would discard the very calls and lines compared
// here. The order matters: both stats requests follow a successful native start.
TEST_F(BridgeTest, StartUpOnTheLibrary) {
    SteamWrap::init(480);
    EXPECT_EQ(lines(), (Lines{"init functions", "Steam active"}));
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_Init(callback)", "SteamWrap_RequestStats()",
                                   "SteamWrap_RequestGlobalStats()"}));
    EXPECT_TRUE(SteamWrap::active);
    // A second start changes nothing.
    SteamWrap::leaderboardIds->push_back("kept");
    stub.clear();
    SteamWrap::init(9);
    EXPECT_EQ(SteamWrap::appId, 480);
    // The entry pushed before the second init is still there, so a repeated start does not rebuild
    // the bridge's lists.
    EXPECT_EQ(SteamWrap::leaderboardIds->size(), 1u);
    EXPECT_TRUE(stub.calls().empty());
}

TEST_F(BridgeTest, ARefusedStartSetsWantQuitAndRequestsNoStats) {
    // The answer has to be set before init, which asks for it once and decides on it at once.
    stub.result("SteamWrap_Init", STEAMWRAP_INT, 0);
    SteamWrap::init(480);
    EXPECT_EQ(lines(), (Lines{"init functions", "Steam failed to activate"}));
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_Init(callback)"}));
    EXPECT_FALSE(SteamWrap::active);
    EXPECT_TRUE(SteamWrap::wantQuit);
    // A later start tries again.
    stub.result("SteamWrap_Init", STEAMWRAP_INT, 1);
    // What makes init a no-op is an active bridge, not an earlier attempt: 480 was refused, yet
    // 481 goes through to the native start.
    SteamWrap::init(481);
    EXPECT_TRUE(SteamWrap::active);
}

TEST_F(BridgeTest, OutcomeLinesOfTheGuardedOperations) {
    start();
    struct Case {
        const char* name;
        std::function<bool()> call;
        const char* primitive;  // its result is set to `ok`
        bool ok;
        const char* nativeCall;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"achievement granted", [] { return SteamWrap::setAchievement("ACH_0"); }, "SteamWrap_SetAchievement",
         true, "SteamWrap_SetAchievement(ACH_0)", "[STEAM] setAchievement(ACH_0)  SUCCEEDED"},
        {"achievement refused", [] { return SteamWrap::setAchievement("ACH_0"); }, "SteamWrap_SetAchievement",
         false, "SteamWrap_SetAchievement(ACH_0)", "[STEAM] setAchievement(ACH_0)  FAILED"},
        {"achievement cleared", [] { return SteamWrap::clearAchievement("ACH_3"); },
         "SteamWrap_ClearAchievement", true, "SteamWrap_ClearAchievement(ACH_3)",
         "[STEAM] clearAchievement(ACH_3)  SUCCEEDED"},
        {"stat", [] { return SteamWrap::setStat("x", 5); }, "SteamWrap_SetStat", true,
         "SteamWrap_SetStat(x,5)", "[STEAM] setStat(x,5)  SUCCEEDED"},
        {"store", [] { return SteamWrap::storeStats(); }, "SteamWrap_StoreStats", false,
         "SteamWrap_StoreStats()", "[STEAM] storeStats()  FAILED"},
    };
    // Calls and lines are cleared for each case so that the exact comparisons see one native call
    // and one log line. For the stat case, setStat("x", 5) must give "SteamWrap_SetStat(x,5)"
    // natively and the same arguments in the log, with two spaces before the outcome.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stub.clear();
        log.clear();
        stub.result(c.primitive, STEAMWRAP_INT, c.ok ? 1 : 0);
        EXPECT_EQ(c.call(), c.ok);
        EXPECT_EQ(stub.calls(), (Lines{c.nativeCall}));
        EXPECT_EQ(lines(), (Lines{c.line}));
    }
    // No record of granted achievements: every grant goes to the native side and is logged.
    stub.clear();
    log.clear();
    for (int frame = 0; frame < 3; ++frame) SteamWrap::setAchievement("ACH_6");
    EXPECT_EQ(stub.calls().size(), 3u);
    EXPECT_EQ(lines().size(), 3u);
    // An absent result counts as a failure.
    stub.result("SteamWrap_SetAchievement", STEAMWRAP_NONE);
    EXPECT_FALSE(SteamWrap::setAchievement("ACH_1"));
}

TEST_F(BridgeTest, AnAchievementSetReachesTheDoubleAndItsAnswerReachesTheHook) {
    std::vector<std::string> stored;
    // The hook is set before start() and still fires afterwards, so init leaves hooks in place.
    SteamWrap::whenAchievementStored = [&](const std::string& data) { stored.push_back(data); };
    start();
    EXPECT_TRUE(SteamWrap::setAchievement("ACH_5"));
    EXPECT_TRUE(stored.empty());  // events wait for the pump
    SteamWrap::onEnterFrame();
    EXPECT_EQ(stored, (std::vector<std::string>{"ACH_5"}));
    EXPECT_TRUE(log.contains("[STEAM] UserAchievementStored SUCCESS (ACH_5)"));
}

TEST_F(BridgeTest, EventsAreTracedAndSetTheBridgesFlags) {
    std::vector<std::string> stored;
    SteamWrap::whenAchievementStored = [&](const std::string& data) { stored.push_back(data); };
    start();
    struct Case {
        const char* type;
        int successKind;
        double success;
        const char* data;
        const char* line;
    };
    // Success is judged as an integer that is not zero: 0.5 becomes 0 and fails, -1 passes, and an
    // absent value fails. Null data is printed as "null", and an unknown type is still traced.
    const std::vector<Case> cases = {
        {"UserStatsReceived", STEAMWRAP_FLOAT, 0.5, "u", "[STEAM] UserStatsReceived FAIL (u)"},
        {"GlobalStatsReceived", STEAMWRAP_INT, -1, "g", "[STEAM] GlobalStatsReceived SUCCESS (g)"},
        {"UserAchievementStored", STEAMWRAP_INT, 0, "ACH_2", "[STEAM] UserAchievementStored FAIL (ACH_2)"},
        {"SomethingElse", STEAMWRAP_INT, 1, nullptr, "[STEAM] SomethingElse SUCCESS (null)"},
        {"UserStatsStored", STEAMWRAP_NONE, 0, "s", "[STEAM] UserStatsStored FAIL (s)"},
    };
    for (const Case& c : cases) stub.event(c.type, c.successKind, c.success, c.data);
    SteamWrap::onEnterFrame();
    Lines expected;
    for (const Case& c : cases) expected.push_back(c.line);
    // Five events give exactly five lines, although the pump is followed by a resend. The resend
    // therefore logs no outcome line, unlike a scripted storeStats().
    EXPECT_EQ(lines(), expected);
    EXPECT_FALSE(SteamWrap::haveReceivedUserStats);          // 0.5 truncates to a failure
    EXPECT_TRUE(SteamWrap::haveGlobalStats);                 // -1 is a success
    EXPECT_EQ(stored, (std::vector<std::string>{"ACH_2"}));  // on failure too
    // The failed store is sent again after the pump, and the flag is cleared...
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_RunCallbacks()", "SteamWrap_StoreStats()"}));
    EXPECT_FALSE(SteamWrap::wantStoreStats);
    stub.clear();
    SteamWrap::onEnterFrame();  // ...so it goes once
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_RunCallbacks()"}));
    // A successful store cancels a pending resend.
    SteamWrap::wantStoreStats = true;
    // The three values are type, success and data. The handler is called directly because
    // onEnterFrame also clears the flag by resending, which would hide whether the event itself
    // cancelled it.
    SteamWrap::steamWrap_onEvent({{STEAMWRAP_TEXT, 0, 0, "UserStatsStored", nullptr},
                                  {STEAMWRAP_INT, 1, 0, nullptr, nullptr},
                                  {STEAMWRAP_NONE, 0, 0, nullptr, nullptr}});
    EXPECT_FALSE(SteamWrap::wantStoreStats);
}

TEST_F(BridgeTest, TheTraceHookSeesEveryLineButTheFirstBeforeTheLog) {
    Lines hooked;
    SteamWrap::whenTrace = [&](const std::string& line) {
        hooked.push_back(line);
        EXPECT_FALSE(log.contains(line)) << "logged before the hook saw it: " << line;
    };
    // Uses init rather than start(), which would clear the log and with it the first line checked
    // at the end.
    SteamWrap::init(480);
    SteamWrap::setAchievement("ACH_7");
    EXPECT_EQ(hooked, (Lines{"Steam active", "[STEAM] setAchievement(ACH_7)  SUCCEEDED"}));
    EXPECT_EQ(lines().front(), "init functions");
}

TEST_F(BridgeTest, ShutdownKeepsTheBridgeActive) {
    start();
    SteamWrap::shutdown();
    EXPECT_EQ(stub.calls(), (Lines{"SteamWrap_Shutdown()"}));
    // Scripted calls still reach the native side after shutdown, because active is left set. The
    // count of two below is the shutdown plus this grant.
    EXPECT_TRUE(SteamWrap::setAchievement("ACH_4"));
    EXPECT_EQ(stub.calls().size(), 2u);
    EXPECT_EQ(SteamWrap::getAccountID(), 1);
    EXPECT_EQ(SteamWrap::isSteamRunning().asInt(), 1);
    stub.result("SteamWrap_GetAccountID", STEAMWRAP_NONE);
    // An absent result reads as 0 here and raises no error; the error is kept for a function that
    // could not be bound.
    EXPECT_EQ(SteamWrap::getAccountID(), 0);
}

TEST(BridgeMissingFunctions, AFunctionTheLibraryLacksRaisesNullFunctionPointer) {
    platform::LogCapture log;
    SteamWrap::reset();
    SteamWrap::libraryFile = STEAMDOUBLE_WITHOUT_ACCOUNT_ID_FILE;
    SteamWrap::init(1);
    // A missing function does not stop the start or the other operations; it shows only when that
    // function is called.
    EXPECT_TRUE(SteamWrap::active);
    EXPECT_TRUE(SteamWrap::setAchievement("ACH_0"));
    try {
        SteamWrap::getAccountID();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Null Function Pointer");
    }

    // Without this reset the bridge would still be active, and the next init would return without
    // trying the other library.
    SteamWrap::reset();
    SteamWrap::libraryFile = STEAMDOUBLE_WITHOUT_INIT_FILE;
    EXPECT_THROW(SteamWrap::init(1), ScriptError);  // the binding guard does not cover the start
    EXPECT_FALSE(SteamWrap::active);
    // The bridge's state is static and outlives the test, so it is put back by hand, as the
    // fixture's TearDown does for the others.
    SteamWrap::reset();
    SteamWrap::libraryFile.clear();
}
