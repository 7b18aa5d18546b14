#pragma once
// The pause menu that a scene behaviour opens and closes on "the menu": a level's referee and the
// hub's "main menu area" place the same buttons, each in its own layout. Opening pauses the
// engine under the menu, closing recycles the menu's actors and lets the scene run again. `Shape`
// is the generated shape of the behaviour; it has the field `_pausemenu`.

#include <span>

#include "behavior/Script.h"
#include "core/Engine.h"
#include "scripts/ActorTypes.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

// One actor of a menu: its type and top-left corner in scene pixels.
struct MenuActor {
    int type;
    double x, y;
};

template <class Shape>
class PauseMenu : public Shape {
protected:

    // Registers the listener of "the menu": each release opens the menu (its actors made in the
    // order of `layout`) or closes it (its actors recycled type by type in `closeOrder`). Key
    // listeners also run while the engine is paused, so the same key closes the menu.
    void listenForMenu(std::span<const MenuActor> layout, std::span<const int> closeOrder) {
        this->addKeyStateListener("the menu",
                                  this->guarded([this, layout, closeOrder](bool, bool released, auto&) {
                                      if (!released) return;
                                      if (this->_pausemenu)
                                          closeMenu(closeOrder);
                                      else
                                          openMenu(layout);
                                  }));
    }

    void openMenu(std::span<const MenuActor> layout) {
        this->setFlag(this->_pausemenu, "_pausemenu", true);
        // A pending freeze timer would end the menu's pause when it runs.
        for (zentrel::Actor* a : LiveActors::ofType(types::FREEZE)) zentrel::Script::recycleActor(a);
        this->engine->pause();
        for (const MenuActor& m : layout)
            zentrel::Script::createRecycledActor(zentrel::Script::getActorType(m.type), m.x, m.y,
                                                 zentrel::Script::FRONT);
        // The cursor stays above the menu's actors.
        for (zentrel::Actor* a : LiveActors::ofType(types::CURSOR)) a->moveToTop();
    }

    // Takes the menu's actors away, type by type in `order`, and lets the scene run again; also
    // when the menu was not open.
    void closeMenu(std::span<const int> order) {
        for (int type : order)
            for (zentrel::Actor* a : LiveActors::ofType(type)) zentrel::Script::recycleActor(a);
        this->engine->unpause();
        this->setFlag(this->_pausemenu, "_pausemenu", false);
    }
};

}  // namespace scripts
