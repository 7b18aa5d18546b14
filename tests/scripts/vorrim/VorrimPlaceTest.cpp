// Where the Vorrim is: read from "vorrimgravity" and whether its leading actor is in play, and
// written back as the whole number of each place.

#include <string>

#include "MonsterFixture.h"
#include "scripts/ActorTypes.h"
#include "scripts/vorrim/VorrimPlace.h"

namespace {

using platform::Value;
using scripts::VorrimPlace;
using Where = scripts::VorrimPlace::Where;

class VorrimPlaceTest : public gamerules::MonsterFixture {
protected:
    void SetUp() override { enterPlain(); }

    static const char* name(Where w) {
        static const char* const names[] = {"nowhere", "ground", "passing", "boulder"};
        return names[static_cast<int>(w)];
    }
};

// The number alone says passing or in a boulder; OPEN is in the ground only with the leading actor
// in play. A decimal number reads as the whole one; a value that is no number, or a number of no
// place, puts it nowhere.
TEST_F(VorrimPlaceTest, TheNumberAndTheLeaderTellWhereItIs) {
    struct Case {
        Value held;
        bool leader;  // a live leading actor
        Where where;
        bool open;
    };
    const Case cases[] = {
        {Value(VorrimPlace::OPEN), true, Where::Ground, true},
        {Value(VorrimPlace::OPEN), false, Where::Nowhere, true},
        {Value(0.0), true, Where::Ground, true},
        {Value(VorrimPlace::PASSING), true, Where::Passing, false},
        {Value(1.0), false, Where::Passing, false},
        {Value(VorrimPlace::IN_BOULDER), false, Where::Boulder, false},
        {Value(2.0), true, Where::Boulder, false},
        {Value(3), true, Where::Nowhere, false},
        {Value("2"), true, Where::Nowhere, false},
        {Value(), true, Where::Nowhere, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.toString() + (c.leader ? ", leader in play" : ", no leader"));
        zentrel::Actor* leader = c.leader ? place(scripts::types::VORRIM, 200, 100) : nullptr;
        setAttr("vorrimgravity", c.held);
        EXPECT_STREQ(name(VorrimPlace::now()), name(c.where));
        EXPECT_EQ(VorrimPlace::inGround(), c.where == Where::Ground);
        EXPECT_EQ(VorrimPlace::present(), c.where == Where::Ground || c.where == Where::Boulder);
        EXPECT_EQ(VorrimPlace::inTheOpen(), c.open);
        EXPECT_EQ(VorrimPlace::passing(), c.where == Where::Passing);
        EXPECT_EQ(VorrimPlace::inBoulder(), c.where == Where::Boulder);
        EXPECT_EQ(VorrimPlace::known(), c.held.isNumber());
        if (leader) zentrel::Script::recycleActor(leader);
    }
}

// Each place is written as its whole number, whoever writes it, and reads back as the place
// written.
TEST_F(VorrimPlaceTest, EachPlaceIsWrittenAsItsWholeNumber) {
    struct Case {
        Where where;
        int number;
    };
    const Case cases[] = {
        {Where::Nowhere, VorrimPlace::OPEN},
        {Where::Ground, VorrimPlace::OPEN},
        {Where::Passing, VorrimPlace::PASSING},
        {Where::Boulder, VorrimPlace::IN_BOULDER},
    };
    zentrel::Actor* leader = place(scripts::types::VORRIM, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.where));
        setAttr("vorrimgravity", Value("none"));
        VorrimPlace::set(c.where);
        const Value held = attr("vorrimgravity");
        EXPECT_TRUE(held.isInt());
        EXPECT_EQ(held.asFloat(), c.number);
        // With the leader in play, OPEN reads as the ground whichever place wrote it.
        const Where back = c.where == Where::Nowhere ? Where::Ground : c.where;
        EXPECT_STREQ(name(VorrimPlace::now()), name(back));
    }
    zentrel::Script::recycleActor(leader);
}

}  // namespace
