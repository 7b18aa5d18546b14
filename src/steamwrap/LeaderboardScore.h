#pragma once
// One leaderboard entry, and its score text: "id,score,detail,rank" with decimal integers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel {

class LeaderboardScore {
public:
    LeaderboardScore(std::string leaderboardId, int32_t score, int32_t detail, int32_t rank = -1)
        : leaderboardId(std::move(leaderboardId)), score(score), detail(detail), rank(rank) {}

    std::string leaderboardId;
    int32_t score;
    int32_t detail;
    int32_t rank;  // -1 when none was given

    std::string toString() const;
    // None unless the text has exactly four comma-separated fields. An integer field that does
    // not start with a number gives 0 (score, detail) or -1 (rank); what follows a number is ignored.
    static std::optional<LeaderboardScore> fromString(std::string_view text);
};

}  // namespace zentrel
