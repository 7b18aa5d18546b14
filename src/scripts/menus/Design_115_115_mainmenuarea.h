#pragma once
// "main menu area", the hub's pause menu: "the menu" opens and closes the level's menu without
// its back-to-hub button, and while it is open the game-wide kill totals and the hint of the
// hidden progress reset are drawn beside it.

#include "scripts/ScriptShapes.h"
#include "scripts/menus/PauseMenu.h"

namespace scripts {

class Design_115_115_mainmenuarea : public PauseMenu<shape::Design_115_115_mainmenuarea> {
public:
    void init() override;
    // Sent by the menu's resume button: closes the menu whatever its state.
    void _customEvent_resume(const platform::ValueList& args = {});

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(
            shape::Design_115_115_mainmenuarea::members(),
            {
                platform::method<&Design_115_115_mainmenuarea::_customEvent_resume>("_customEvent_resume"),
            });
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    void draw(zentrel::G& g);
};

}  // namespace scripts
