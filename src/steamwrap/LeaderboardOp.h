#pragma once
// One queued leaderboard request: find a leaderboard, upload a score, or download scores.

#include <optional>
#include <string>

#include "steamwrap/LeaderboardScore.h"

namespace zentrel {

struct LeaderboardOp {
    enum Kind { FIND = 0, UPLOAD = 1, DOWNLOAD = 2 };

    Kind kind;
    std::string leaderboardId;              // FIND and DOWNLOAD
    std::optional<LeaderboardScore> score;  // UPLOAD

    static LeaderboardOp find(std::string id) { return {FIND, std::move(id), std::nullopt}; }
    static LeaderboardOp upload(LeaderboardScore s) { return {UPLOAD, {}, std::move(s)}; }
    static LeaderboardOp download(std::string id) { return {DOWNLOAD, std::move(id), std::nullopt}; }

    // True for a FIND of the same leaderboard (requests are only ever compared with a FIND).
    bool isFind(const std::string& id) const { return kind == FIND && leaderboardId == id; }
};

}  // namespace zentrel
