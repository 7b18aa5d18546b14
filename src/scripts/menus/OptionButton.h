#pragma once
// What the pause menu's option buttons share: the button shows whether its option (a game
// attribute) is on ("1c", "2c", "3c") or off ("1", "2", "3") as well as where the pointer is, and
// a press flips the option, shows the pressed picture of the new state and, 200 ms later, its idle
// picture. `Shape` is the generated shape of the button's event script.

#include <string>

#include "scripts/menus/MenuButton.h"

namespace scripts {

template <class Shape>
class OptionButton : public MenuButton<Shape> {
public:
    using MenuButton<Shape>::MenuButton;

protected:
    static constexpr double IDLE_AGAIN_MS = 200;

    enum class Order { EnterLeavePress, PressLeaveEnter };

    // The game attribute the button switches.
    virtual const char* option() const = 0;
    // What the option's change does besides, once the attribute holds the new state.
    virtual void switched(bool /*on*/) {}

    // A button whose option is on shows it from the start; the listeners go in `order`.
    void start(Order order) {
        if (isOn()) this->actor->setAnimation("1c");
        auto enter = [this] { this->onState(this->ENTERED, [this] { show("2"); }); };
        auto leave = [this] { this->onState(this->LEFT, [this] { show("1"); }); };
        auto press = [this] { this->onState(this->PRESSED, [this] { flip(); }); };
        if (order == Order::EnterLeavePress) {
            enter();
            leave();
            press();
        } else {
            press();
            leave();
            enter();
        }
    }

    // The option by the truth test of game attributes: missing or false is off.
    bool isOn() const { return this->isSet(zentrel::Script::getGameAttribute(option())); }

private:
    // The picture of `pointer` ("1", "2" or "3") for the option's state now.
    void show(const std::string& pointer) { this->actor->setAnimation(pointer + (isOn() ? "c" : "")); }

    void flip() {
        const bool on = !isOn();
        const std::string suffix = on ? "c" : "";
        this->actor->setAnimation("3" + suffix);
        zentrel::Script::setGameAttribute(option(), on);
        // The idle picture of the state this press made, wherever the pointer is by then.
        this->later(IDLE_AGAIN_MS, [a = this->actor, idle = "1" + suffix] { a->setAnimation(idle); });
        switched(on);
    }
};

}  // namespace scripts
