/*
 * Loads the native client library, calls its functions through a table of handles, and turns its
 * event records into flags, hook calls and queue steps. init must come first: it creates the
 * leaderboard lists, binds the handles and sets active, which guards the stat, achievement and
 * leaderboard requests. Those for leaderboards go through leaderboardOps; processNextLeaderboardOp
 * sends from its front, and an answering event in steamWrap_onEvent calls it again. onEnterFrame
 * has to run regularly, since it asks the native side to deliver its events.
 */
#include "steamwrap/SteamWrap.h"

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "core/ScriptError.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// The order must match the Primitive enum: bind stores the function found for entry i in
// handles[i], and call picks the handle by enum value. A new primitive needs its name at the same
// position here.
constexpr const char* kNames[SteamWrap::PRIMITIVE_COUNT] = {
    "SteamWrap_Init",
    "SteamWrap_Shutdown",
    "SteamWrap_RunCallbacks",
    "SteamWrap_RequestStats",
    "SteamWrap_GetStat",
    "SteamWrap_SetStat",
    "SteamWrap_SetAchievement",
    "SteamWrap_ClearAchievement",
    "SteamWrap_StoreStats",
    "SteamWrap_FindLeaderboard",
    "SteamWrap_UploadScore",
    "SteamWrap_DownloadScores",
    "SteamWrap_RequestGlobalStats",
    "SteamWrap_GetGlobalStat",
    "SteamWrap_IsSteamRunning",
    "SteamWrap_GetAccountID",
};

// Borrows the characters of s rather than copying them, so s must stay alive and unchanged until
// the native call returns.
SteamWrapValue text(const std::string& s) {
    return {STEAMWRAP_TEXT, 0, 0, s.c_str(), nullptr};
}
SteamWrapValue integer(int32_t i) {
    return {STEAMWRAP_INT, i, 0, nullptr, nullptr};
}

// Present and non-zero.
bool succeeded(const SteamWrapValue& v) {
    switch (v.kind) {
        case STEAMWRAP_INT:
            return v.integer != 0;
        case STEAMWRAP_FLOAT:
            // The fraction is dropped first, so 0.9 counts as failure and -1.5 as success; NaN and
            // infinity are failures.
            return std::isfinite(v.number) && std::trunc(v.number) != 0;
        default:
            return false;
    }
}

std::string asText(const SteamWrapValue& v) {
    switch (v.kind) {
        case STEAMWRAP_INT:
            return std::to_string(v.integer);
        case STEAMWRAP_FLOAT:
            return platform::Value(v.number).toString();
        case STEAMWRAP_TEXT:
            return v.text ? v.text : "null";
        default:
            return "null";
    }
}

void onNativeEvent(const SteamWrapEvent* event) {
    if (event) SteamWrap::steamWrap_onEvent(*event);
}

std::filesystem::path programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

void SteamWrap::bind() {
    std::string error;
    void* lib = nullptr;
    std::vector<std::string> candidates;
    if (!libraryFile.empty()) {
        candidates.push_back(libraryFile);
    } else {
        auto beside = programFolder() / "libsteamwrap.so";
        if (!programFolder().empty()) candidates.push_back(beside.string());
        candidates.push_back("libsteamwrap.so");
    }
    for (const std::string& file : candidates) {
        // Clears any older error, so the text read after a failed dlopen belongs to this
        // candidate. If no candidate loads, the last one's message is thrown.
        dlerror();
        lib = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (lib) break;
        const char* e = dlerror();
        error = e ? e : "cannot load " + file;
    }
    if (!lib) throw std::runtime_error(error);
    library = lib;
    // A function the library lacks leaves its handle unset.
    for (int i = 0; i < PRIMITIVE_COUNT; ++i)
        handles[i] = reinterpret_cast<SteamWrapFunction>(dlsym(lib, kNames[i]));
}

SteamWrapValue SteamWrap::call(Primitive p, std::initializer_list<SteamWrapValue> args) {
    if (!handles[p]) throw ScriptError("Null Function Pointer");
    return handles[p](args.begin());
}

void SteamWrap::init(int32_t id) {
    if (active) return;
    appId = id;
    // Created before active can become true, because the leaderboard methods need both lists. On a
    // retry this also drops earlier ids and requests.
    leaderboardIds.emplace();
    leaderboardOps.emplace();
    try {
        platform::trace("init functions");
        bind();
    } catch (const std::exception& e) {
        // A library that cannot be loaded lets the game run on: active stays false and wantQuit is
        // not touched, unlike after a refused start below.
        customTrace(std::string("Running non-Steam version (") + e.what() + ")");
        return;
    }
    SteamWrapValue callback{STEAMWRAP_CALLBACK, 0, 0, nullptr, &onNativeEvent};
    if (succeeded(call(SteamWrap_Init, {callback}))) {
        active = true;
        customTrace("Steam active");
        call(SteamWrap_RequestStats);
        call(SteamWrap_RequestGlobalStats);
    } else {
        active = false;
        customTrace("Steam failed to activate");
        wantQuit = true;
    }
}

bool SteamWrap::guardedAchievement(Primitive p, const char* name, const std::string& id) {
    if (!active) return false;
    return report(name, {id}, succeeded(call(p, {text(id)})));
}

bool SteamWrap::setAchievement(const std::string& id) {
    return guardedAchievement(SteamWrap_SetAchievement, "setAchievement", id);
}

bool SteamWrap::clearAchievement(const std::string& id) {
    return guardedAchievement(SteamWrap_ClearAchievement, "clearAchievement", id);
}

bool SteamWrap::setStat(const std::string& id, int32_t value) {
    if (!active) return false;
    return report("setStat", {id, std::to_string(value)},
                  succeeded(call(SteamWrap_SetStat, {text(id), integer(value)})));
}

bool SteamWrap::storeStats() {
    if (!active) return false;
    return report("storeStats", {}, succeeded(call(SteamWrap_StoreStats)));
}

void SteamWrap::onEnterFrame() {
    if (!active) return;
    // Events arrive inside this call, so a UserStatsStored failure raises wantStoreStats in time
    // for the resend just below.
    call(SteamWrap_RunCallbacks);
    if (wantStoreStats) {
        // Lowered before the call, so that a failure event arriving during it can raise the flag
        // again for the next frame.
        wantStoreStats = false;
        call(SteamWrap_StoreStats);
    }
}

void SteamWrap::shutdown() {
    if (active) call(SteamWrap_Shutdown);
}

platform::Value SteamWrap::isSteamRunning() {
    SteamWrapValue v = call(SteamWrap_IsSteamRunning);
    switch (v.kind) {
        case STEAMWRAP_INT:
            return platform::Value(v.integer);
        case STEAMWRAP_FLOAT:
            return platform::Value(v.number);
        case STEAMWRAP_TEXT:
            return v.text ? platform::Value(std::string(v.text)) : platform::Value();
        default:
            return {};
    }
}

int32_t SteamWrap::getAccountID() {
    SteamWrapValue v = call(SteamWrap_GetAccountID);
    if (v.kind == STEAMWRAP_INT) return v.integer;
    // The range test keeps the cast defined, as converting a double outside the int32_t range is
    // undefined behaviour. 12.9 gives 12, while 3000000000 and NaN give 0.
    if (v.kind == STEAMWRAP_FLOAT && std::isfinite(v.number) && std::abs(v.number) < 2147483648.0)
        return static_cast<int32_t>(v.number);
    return 0;
}

void SteamWrap::customTrace(const std::string& message) {
    if (whenTrace) whenTrace(message);
    platform::trace(message);
}

bool SteamWrap::report(const std::string& name, const std::vector<std::string>& params, bool result) {
    std::string line = "[STEAM] " + name + "(";
    for (size_t i = 0; i < params.size(); ++i) line += (i ? "," : "") + params[i];
    line += ") ";
    line += result ? " SUCCEEDED" : " FAILED";
    customTrace(line);
    return result;
}

void SteamWrap::steamWrap_onEvent(const SteamWrapEvent& event) {
    // Type and data are copied out first, so that the hooks and nested native calls further down
    // do not depend on the sender's text staying alive.
    const std::string type = asText(event.type);
    const bool success = succeeded(event.success);
    const std::string data = asText(event.data);
    customTrace("[STEAM] " + type + (success ? " SUCCESS" : " FAIL") + " (" + data + ")");
    if (type == "UserStatsReceived") {
        haveReceivedUserStats = success;
    } else if (type == "UserStatsStored") {
        wantStoreStats = !success;
    } else if (type == "UserAchievementStored") {
        if (whenAchievementStored) whenAchievementStored(data);
    } else if (type == "GlobalStatsReceived") {
        haveGlobalStats = success;
    } else if (type == "LeaderboardFound") {
        // Recorded before the queue moves on, so later requests for this leaderboard skip the
        // FIND. A failed find adds nothing, yet the queue still advances.
        if (success && leaderboardIds) leaderboardIds->push_back(data);
        processNextLeaderboardOp();
    } else if (type == "ScoreDownloaded") {
        if (success) {
            // Records are separated by semicolons: "a,9,0,1;a,7,0,2" gives two hook calls. An
            // empty piece, as after a trailing semicolon, has too few fields and is skipped.
            size_t start = 0;
            for (;;) {
                size_t end = data.find(';', start);
                auto score = LeaderboardScore::fromString(std::string_view(data).substr(
                    start, end == std::string::npos ? std::string::npos : end - start));
                if (score && whenLeaderboardScoreDownloaded) whenLeaderboardScoreDownloaded(*score);
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
        processNextLeaderboardOp();
    } else if (type == "ScoreUploaded") {
        if (success) {
            auto score = LeaderboardScore::fromString(data);
            if (score && whenLeaderboardScoreUploaded) whenLeaderboardScoreUploaded(*score);
        }
        processNextLeaderboardOp();
    }
}

bool SteamWrap::uploadLeaderboardScore(const LeaderboardScore& score) {
    if (!active || !leaderboardOps) return false;
    // Read before anything is queued, since the pushes below leave the queue non-empty. For an
    // unknown leaderboard on an empty queue, a FIND goes in ahead of the UPLOAD and is sent first;
    // once it is accepted, the UPLOAD waits for LeaderboardFound.
    const bool wasEmpty = leaderboardOps->empty();
    findLeaderboardIfNecessary(score.leaderboardId);
    leaderboardOps->push_back(LeaderboardOp::upload(score));
    if (wasEmpty) processNextLeaderboardOp();
    return true;
}

bool SteamWrap::downloadLeaderboardScore(const std::string& id) {
    if (!active || !leaderboardOps) return false;
    const bool wasEmpty = leaderboardOps->empty();
    findLeaderboardIfNecessary(id);
    leaderboardOps->push_back(LeaderboardOp::download(id));
    if (wasEmpty) processNextLeaderboardOp();
    return true;
}

void SteamWrap::uploadScore(const std::string& id, double score) {
    // Truncated toward zero; a score beyond the 32-bit range is held at its end.
    double t = std::isfinite(score) ? std::trunc(score) : 0;
    // Clamping before the cast keeps it defined: 3000000000 becomes 2147483647, and -2.7 was
    // already cut to -2. NaN and infinities have become 0 above.
    t = std::fmin(std::fmax(t, -2147483648.0), 2147483647.0);
    uploadLeaderboardScore(LeaderboardScore(id, static_cast<int32_t>(t), -1, -1));
}

void SteamWrap::findLeaderboardIfNecessary(const std::string& id) {
    if (!leaderboardOps || !leaderboardIds) return;
    for (const std::string& known : *leaderboardIds)
        if (known == id) return;
    // A FIND still waiting in the queue will be sent before anything appended now, so one is
    // enough.
    for (const LeaderboardOp& op : *leaderboardOps)
        if (op.isFind(id)) return;
    leaderboardOps->push_back(LeaderboardOp::find(id));
}

void SteamWrap::processNextLeaderboardOp() {
    while (leaderboardOps && !leaderboardOps->empty()) {
        // op takes the strings out of the queue and keeps them alive through the native call,
        // which reads them through borrowed pointers, even if the queue changes meanwhile.
        LeaderboardOp op = std::move(leaderboardOps->front());
        leaderboardOps->pop_front();
        bool accepted = false;
        switch (op.kind) {
            case LeaderboardOp::FIND:
                accepted = report("Leaderboard.FIND", {op.leaderboardId},
                                  succeeded(call(SteamWrap_FindLeaderboard, {text(op.leaderboardId)})));
                break;
            case LeaderboardOp::UPLOAD:
                accepted = report("Leaderboard.UPLOAD", {op.score->toString()},
                                  succeeded(call(SteamWrap_UploadScore,
                                                 {text(op.score->leaderboardId), integer(op.score->score),
                                                  integer(op.score->detail)})));
                break;
            case LeaderboardOp::DOWNLOAD:
                accepted = report("Leaderboard.DOWNLOAD", {op.leaderboardId},
                                  succeeded(call(SteamWrap_DownloadScores,
                                                 {text(op.leaderboardId), integer(0), integer(0)})));
                break;
        }
        // An accepted request waits for its event, which resumes the queue; a refused one is
        // dropped and the loop sends the next at once.
        if (accepted) return;
    }
}

void SteamWrap::reset() {
    active = wantQuit = haveGlobalStats = haveReceivedUserStats = wantStoreStats = false;
    whenAchievementStored = nullptr;
    whenLeaderboardScoreDownloaded = nullptr;
    whenLeaderboardScoreUploaded = nullptr;
    whenTrace = nullptr;
    appId = 0;
    // With both lists unset and the handles null, leaderboard requests return false and direct
    // calls throw until init runs again. libraryFile keeps its value.
    leaderboardIds.reset();
    leaderboardOps.reset();
    for (auto& h : handles) h = nullptr;
    // The library stays loaded: the native side may still hold the callback.
    library = nullptr;
}

}  // namespace zentrel
