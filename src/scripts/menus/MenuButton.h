#pragma once
// What the pause menu's buttons share: listeners that act on one mouse state of the button's own
// actor each, and the pictures a button shows for them. `Shape` is the generated shape of the
// button's event script.

#include <functional>
#include <string>

#include "actors/Actor.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"

namespace scripts {

template <class Shape>
class MenuButton : public Shape {
public:
    using Shape::Shape;

protected:
    // The button actor's mouse states the buttons answer.
    static constexpr int ENTERED = 1;   // the pointer has just come over it
    static constexpr int LEFT = -1;     // the pointer has just gone off it
    static constexpr int PRESSED = 3;   // the left button went down over it
    static constexpr int RELEASED = 5;  // the left button came up over it

    // `f` runs in each step the button's actor is in `state`, while the behaviour is enabled.
    void onState(int state, std::function<void()> f) {
        this->addMouseOverActorListener(this->actor, this->guarded([state, f = std::move(f)](int now, auto&) {
            if (now == state) f();
        }));
    }
    void showOn(int state, std::string animation) {
        onState(state, [this, animation = std::move(animation)] { this->actor->setAnimation(animation); });
    }
    // `f` runs `ms` later unless the button is gone by then; the task does not look at whether
    // the behaviour is enabled.
    void later(double ms, std::function<void()> f) {
        zentrel::Script::runLater(
            ms, [f = std::move(f)](zentrel::TimedTask&) { f(); }, this->actor);
    }
};

}  // namespace scripts
