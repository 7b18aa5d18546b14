#pragma once
// "Design 53": a patrol. Its actor walks back and forth along a stretch around where it started,
// turns back at the ends and when something hits it from the side, and can show its stretch as a
// line while the scene's "Game Debugger" is on. Its picture shows the way it walks.

#include "scripts/ScriptShapes.h"
#include "scripts/intruders/Footing.h"
#include "scripts/intruders/Stillness.h"

namespace zentrel {
class Collision;
class G;
}  // namespace zentrel

namespace scripts {

class Design_53_53 : public shape::Design_53_53 {
public:
    using shape::Design_53_53::Design_53_53;
    void init() override;

    // The scene behaviour whose "_Enabled" shows the stretches.
    static constexpr const char* DEBUGGER = "Game Debugger";
    // The picture of one who stands held where he is (pinned, or a patrol without a speed), the
    // way he was going: "stand left" or "stand right".
    static constexpr const char* STANDING = "stand ";

private:
    void checkData();
    void step();
    void showHisWalk();
    void sideHit(zentrel::Collision& c);
    void drawStretch(zentrel::G& g);

    // What bears him, and whether his walk gets him anywhere.
    Footing footing;
    Stillness stillness;
};

}  // namespace scripts
