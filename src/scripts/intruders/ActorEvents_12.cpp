#include "scripts/intruders/ActorEvents_12.h"

#include <string>

#include "steamwrap/SteamWrap.h"

namespace scripts {

namespace {
const std::string FAST_DEATHS_KEY = "fast deaths", ACHIEVEMENT = "ACH_4";
}

void ActorEvents_12::init() {
    earned = false;
    addWhenUpdatedListener(nullptr, guarded([this](double, auto&) { step(); }));
}

void ActorEvents_12::step() {
    const auto fastDeaths = numberOf(getGameAttribute(FAST_DEATHS_KEY));
    const bool now = fastDeaths && *fastDeaths > FAST_DEATHS;
    // The bridge logs every request: ask once per rise, not a hundred times a second.
    if (now && !earned) zentrel::SteamWrap::setAchievement(ACHIEVEMENT);
    earned = now;
}

}  // namespace scripts
