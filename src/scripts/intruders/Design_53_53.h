#pragma once
// "Design 53": a patrol. Its actor walks back and forth along a stretch around where it started,
// turns back at the ends and when something hits it from the side, and can show its stretch as a
// line while the scene's "Game Debugger" is on. Its picture shows the way it walks.

#include "models/EngineConfig.h"
#include "scripts/ScriptShapes.h"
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
    // The picture of one who stands; a step that moves him less than HELD pixels, for
    // HELD_STEPS steps in a row, has him standing (pinned, or a patrol without a speed).
    static constexpr const char* STANDING = "stand";
    static constexpr double HELD = 0.01;
    static constexpr int HELD_STEPS = 250 / zentrel::EngineConfig::STEP_MS;

private:
    void checkData();
    void step();
    void showHisWalk();
    void sideHit(zentrel::Collision& c);
    void drawStretch(zentrel::G& g);

    // Whether his walk gets him anywhere.
    Stillness stillness;
};

}  // namespace scripts
