#pragma once
// What the two horizontal movement behaviours share: the line "Prevent Vertical Movement" holds
// (the actor's height when the behaviour starts), the left and right controls, the two move
// events and the check of their data. Each class adds its own step.

#include <initializer_list>
#include <string>

#include "scripts/ScriptShapes.h"
#include "scripts/stock/MovementData.h"

namespace scripts {

template <class Shape>
class TwoWayMovement : public Shape {
public:
    using Shape::Shape;

    // Each sets the move for the step to come (or, in the turning variant with the controls off,
    // until the next event).
    void _customEvent_MoveLeft() { this->setNumber(this->_MoveX, "_MoveX", -1); }
    void _customEvent_MoveRight() { this->setNumber(this->_MoveX, "_MoveX", 1); }

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(
            Shape::members(),
            {platform::operation<&TwoWayMovement::_customEvent_MoveLeft>("_customEvent_MoveLeft"),
             platform::operation<&TwoWayMovement::_customEvent_MoveRight>("_customEvent_MoveRight")});
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }

protected:
    // Takes the line to hold, checks the controls and the animations the data names, and runs
    // `step` in every step of the actor while the behaviour is enabled.
    template <class Step>
    void start(const char* behaviour, std::initializer_list<MovementData::Named> animations, Step step) {
        this->setNumber(this->_StartY, "_StartY", this->actor->getY(true));
        const std::string who = MovementData::who(behaviour, this->actor);
        if (this->_UseControls)
            MovementData::checkControls(
                who, {{"Left Control", this->_LeftControl}, {"Right Control", this->_RightControl}});
        if (this->_UseAnimations) MovementData::checkAnimations(this->actor, who, animations);
        this->addWhenUpdatedListener(nullptr, this->guarded([step](double, auto&) { step(); }));
    }
    // The controls as a move: -1 left, 1 right, 0 for neither or both.
    int keys() const {
        return MovementData::key(this->_RightControl) - MovementData::key(this->_LeftControl);
    }
    void holdLine() {
        if (!this->_PreventVerticalMovement) return;
        this->actor->setY(this->_StartY);
        this->actor->setYVelocity(0);
    }
    void stopTurning() {
        if (this->_StopTurning && this->_MoveX != 0) this->actor->setAngularVelocity(0);
    }
};

}  // namespace scripts
