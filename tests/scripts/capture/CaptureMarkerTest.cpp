// The capture marker: "ACH_5" at once, and the level starts again 1100 ms later behind a fade out
// and a fade in of a second each. A second marker's reload during the first one's fade is dropped.

#include <algorithm>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "actors/Actor.h"
#include "core/Transition.h"
#include "transitions/FadeInTransition.h"
#include "transitions/FadeOutTransition.h"

namespace {

using gamerules::CaptureFixture;

class CaptureMarker : public CaptureFixture {
protected:
    long switches() const {
        const auto lines = log.texts();
        return std::count(lines.begin(), lines.end(),
                          "Switching to scene " + std::to_string(gamerules::kPlainScene));
    }
};

TEST_F(CaptureMarker, ItEarnsAch5AndRestartsTheLevel) {
    struct Case {
        const char* what;
        std::vector<int> placedAt;  // ms
    };
    const Case cases[] = {
        {"one capture", {0}},
        {"two captures close together", {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        start();
        int now = 0;
        for (int at : c.placedAt) {
            wait(at - now);
            now = at;
            const long before = requested("ACH_5");
            ASSERT_NE(place(MARKER, 100 + at, 100), nullptr);
            EXPECT_EQ(requested("ACH_5"), before + 1) << "at once";
        }
        wait(1090 - now);
        EXPECT_EQ(switches(), 0);
        EXPECT_FALSE(engine->isTransitioning());
        frame();
        EXPECT_EQ(switches(), 1) << "1100 ms after the first marker";
        ASSERT_TRUE(engine->isTransitioning());
        auto* out = dynamic_cast<zentrel::FadeOutTransition*>(engine->leave.get());
        auto* in = dynamic_cast<zentrel::FadeInTransition*>(engine->enter.get());
        ASSERT_NE(out, nullptr) << "it fades out";
        ASSERT_NE(in, nullptr) << "and in";
        EXPECT_EQ(out->getDuration(), 1.0);
        EXPECT_EQ(in->getDuration(), 1.0);
        wait(500);
        EXPECT_EQ(switches(), 1) << "a second request while the fade runs is dropped";
        EXPECT_EQ(live(MARKER).size(), c.placedAt.size()) << "the old level shows until faded out";
        wait(600);
        EXPECT_EQ(engine->scene->ID, gamerules::kPlainScene);
        EXPECT_TRUE(live(MARKER).empty()) << "the level started again";
        EXPECT_EQ(requested("ACH_5"), static_cast<long>(c.placedAt.size()));
    }
}

}  // namespace
