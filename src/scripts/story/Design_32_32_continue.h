#pragma once
// The title scene's "continue": loads the saved progress (creating it on the very first start),
// starts the title music, shows "click to continue" after a while, and on a click reloads the
// saved progress and fades over to the scene the title leads to.

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"

namespace scripts {

class Design_32_32_continue : public shape::Design_32_32_continue {
public:
    static constexpr int TEXT_DELAY = 3700;   // ms until "click to continue" shows
    static constexpr int RELOAD_DELAY = 200;  // ms from a click to the second load
    static constexpr int RETRY_MS = 100;      // a click during the fade-in tries again this much later
    static constexpr int MUSIC_CHANNEL = 22;
    static constexpr double MUSIC_VOLUME = 0.6;
    static constexpr int TITLE_MUSIC = sounds::TITLE_MUSIC;
    static constexpr int GAME_MUSIC = sounds::CAVERN_MUSIC;
    static constexpr int ROAR = sounds::ROAR;
    static constexpr int TEXT_FONT = fonts::STONE;

    void init() override;

private:
    void setClickTo(bool value);
    void setRoar(bool value);
    // Loads the saved progress, mends what was unreadable in it, then calls `then`.
    void loadProgress(const zentrel::Script::Completion& then);
    void onTitleLoaded();
    void onClickLoaded(bool loaded);
    void recycleIntro();
};

}  // namespace scripts
