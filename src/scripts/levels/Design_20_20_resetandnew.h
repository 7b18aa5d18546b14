#pragma once
// "reset and new", the referee of every level scene: it starts the level's counters, marks the
// level solved and returns to the hub once every intruder is gone, restarts it on "reset",
// skips it on "proceed", silences the game on "mute" (and gives the sound back on the next
// "mute"), and opens and closes the level's pause menu on "the menu" or on the menu's resume
// event.

#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/menus/PauseMenu.h"

namespace scripts {

class Design_20_20_resetandnew : public PauseMenu<shape::Design_20_20_resetandnew> {
public:
    static constexpr int HUB = scenes::HUB;

    void init() override;
    // Sent by the menu's resume button: closes the menu whatever its state.
    void _customEvent_resume(const platform::ValueList& args = {});

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(
            shape::Design_20_20_resetandnew::members(),
            {
                platform::method<&Design_20_20_resetandnew::_customEvent_resume>("_customEvent_resume"),
            });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    int level() const;
    void step();
    void solve();
    void skip();
};

}  // namespace scripts
