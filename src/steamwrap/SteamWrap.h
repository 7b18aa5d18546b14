#pragma once
// The game's bridge to the store's client: binds the native library "steamwrap" at run time by
// name, starts it once with an event callback, and offers guarded achievement, stat and
// leaderboard operations that log their outcome. Where the library cannot be loaded the bridge
// stays inactive: every operation returns false or does nothing. Main thread only; the native
// side's events arrive nested inside onEnterFrame.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "steamwrap/LeaderboardOp.h"
#include "steamwrap/LeaderboardScore.h"
#include "steamwrap/SteamNative.h"

namespace zentrel {

class SteamWrap {
public:
    SteamWrap() = delete;

    static inline bool active = false;
    static inline bool wantQuit = false;
    static inline std::function<void(const std::string&)> whenAchievementStored;
    static inline std::function<void(const LeaderboardScore&)> whenLeaderboardScoreDownloaded;
    static inline std::function<void(const LeaderboardScore&)> whenLeaderboardScoreUploaded;
    static inline std::function<void(const std::string&)> whenTrace;
    static inline bool haveGlobalStats = false;
    static inline bool haveReceivedUserStats = false;
    static inline bool wantStoreStats = false;
    static inline int32_t appId = 0;
    static inline std::optional<std::vector<std::string>> leaderboardIds;
    static inline std::optional<std::deque<LeaderboardOp>> leaderboardOps;

    // The library file to load; empty looks for libsteamwrap.so beside the program, then on the
    // system's library path.
    static inline std::string libraryFile;

    // Starts the bridge once; after a failed start a later call tries again.
    static void init(int32_t appId);
    static bool setAchievement(const std::string& id);
    static bool clearAchievement(const std::string& id);
    static bool setStat(const std::string& id, int32_t value);
    static bool storeStats();
    // Delivers the native side's pending events and resends a failed stats store.
    static void onEnterFrame();
    // Closes the native side; the bridge stays active.
    static void shutdown();
    // Need init to have bound the library first (ScriptError "Null Function Pointer" otherwise).
    static platform::Value isSteamRunning();
    static int32_t getAccountID();
    // Gives the message to whenTrace, then logs it.
    static void customTrace(const std::string& message);
    // Logs "[STEAM] name(p1,p2)  SUCCEEDED" (or FAILED) and returns the result.
    static bool report(const std::string& name, const std::vector<std::string>& params, bool result);
    // The event callback the native side calls.
    static void steamWrap_onEvent(const SteamWrapEvent& event);

    // Leaderboards: requests go out one at a time, the next when the previous one's answer
    // arrives or at once when the native side refuses one.
    static bool uploadLeaderboardScore(const LeaderboardScore& score);
    static bool downloadLeaderboardScore(const std::string& id);
    static void uploadScore(const std::string& id, double score);
    static void findLeaderboardIfNecessary(const std::string& id);
    static void processNextLeaderboardOp();

    // Back to the state at program start (unbound, inactive, no hooks); for a host that starts
    // the game again in one process.
    static void reset();

    // The primitives in binding order.
    enum Primitive {
        SteamWrap_Init,
        SteamWrap_Shutdown,
        SteamWrap_RunCallbacks,
        SteamWrap_RequestStats,
        SteamWrap_GetStat,
        SteamWrap_SetStat,
        SteamWrap_SetAchievement,
        SteamWrap_ClearAchievement,
        SteamWrap_StoreStats,
        SteamWrap_FindLeaderboard,
        SteamWrap_UploadScore,
        SteamWrap_DownloadScores,
        SteamWrap_RequestGlobalStats,
        SteamWrap_GetGlobalStat,
        SteamWrap_IsSteamRunning,
        SteamWrap_GetAccountID,
        PRIMITIVE_COUNT
    };

private:
    static void bind();
    static SteamWrapValue call(Primitive p, std::initializer_list<SteamWrapValue> args = {});
    static bool guardedAchievement(Primitive p, const char* name, const std::string& id);

    static inline void* library = nullptr;
    static inline SteamWrapFunction handles[PRIMITIVE_COUNT] = {};
};

}  // namespace zentrel
