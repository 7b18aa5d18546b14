// The archaeologists' event script: "ACH_4" for more than two deaths within a second, asked of
// the achievements bridge by every archaeologist when "fast deaths" rises above 2, not in every
// step it stays there.

#include <algorithm>
#include <string>

#include "IntruderFixture.h"
#include "actors/Actor.h"
#include "steamwrap/SteamWrap.h"

namespace {

using gamerules::IntruderAchievementFixture;
using platform::Value;
using zentrel::Actor;

class FastDeathsAchievement : public IntruderAchievementFixture {
protected:
    // Two archaeologists at rest, nothing near to frighten or devour them.
    void start() {
        quietLevel();
        ASSERT_NE(place(ARCHAEOLOGIST, 200, 200), nullptr);
        ASSERT_NE(place(ARCHAEOLOGIST, 500, 200), nullptr);
    }
};

TEST_F(FastDeathsAchievement, AskedForOnceAnArchaeologistWhenFastDeathsRisesAboveTwo) {
    struct Case {
        Value fastDeaths;
        bool earns;
    };
    const Case cases[] = {{Value(2), false},  {Value(2.0), false}, {Value(2.5), true},   {Value(3), true},
                          {Value(3.0), true}, {Value("3"), false}, {Value(true), false}, {Value(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"fast deaths\" " << c.fastDeaths.toString());
        again();
        start();
        setAttr("fast deaths", c.fastDeaths);
        wait(1000);
        EXPECT_EQ(requested("ACH_4"), c.earns ? 2 : 0) << "once by each of the two";
    }
}

TEST_F(FastDeathsAchievement, AskedForAgainAfterAFallAndANewRise) {
    start();
    setAttr("fast deaths", 3);
    frames(3);
    EXPECT_EQ(requested("ACH_4"), 2);
    setAttr("fast deaths", 4);
    frames(3);
    EXPECT_EQ(requested("ACH_4"), 2) << "still above 2: no new rise";
    setAttr("fast deaths", 0);
    frames(3);
    setAttr("fast deaths", 3);
    frame();
    EXPECT_EQ(requested("ACH_4"), 4);
}

}  // namespace
