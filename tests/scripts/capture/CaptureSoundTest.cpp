// A shot sounds when it is fired and a trap when it is set, each only while "sound on" is set.

#include <string>

#include "CaptureFixture.h"

namespace {

using gamerules::CaptureFixture;
using platform::Value;

class CaptureSound : public CaptureFixture {};

TEST_F(CaptureSound, ShotsAndTrapsSoundOnlyWithSoundOn) {
    struct Maker {
        int type, sound;
    };
    const Maker makers[] = {{SHOT, 145}, {DOWN_SHOT, 145}, {TRAP, 118}};
    struct Setting {
        const char* what;
        Value soundOn;
        bool heard;
    };
    const Setting settings[] = {
        {"sound on", Value(true), true},
        {"sound off", Value(false), false},
        {"nobody says", Value(), false},
    };
    for (const Maker& m : makers)
        for (const Setting& s : settings) {
            SCOPED_TRACE("type " + std::to_string(m.type) + ", " + s.what);
            again();
            start();
            setAttr("sound on", s.soundOn);
            ASSERT_NE(place(m.type, 400, 200), nullptr);
            EXPECT_EQ(playing(m.sound), s.heard);
        }
}

}  // namespace
