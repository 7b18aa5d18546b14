#pragma once
// What the intruders' three sight probes share. A probe is an actor of its own that starts at its
// intruder (the "target") and, while the monster is released and within reach of him, is thrown
// at the monster's visible body every 200 ms. The ground sends it home; a touch of the body it
// looks for ("vorrim") scares the intruder when some of it lies in his straight look through the
// open. `Shape` is the generated shape of one of the three behaviours; they share the fields
// "target", "ready" and "vorrim".

#include <cmath>
#include <numbers>
#include <string>

#include "actors/Actor.h"
#include "actors/Collision.h"
#include "behavior/EasyMath.h"
#include "behavior/Script.h"
#include "behavior/TimedTask.h"
#include "platform/Log.h"
#include "scripts/ActorTypes.h"
#include "scripts/intruders/IntruderDeaths.h"
#include "scripts/levels/LiveActors.h"

namespace scripts {

template <class Shape>
class SightProbe : public Shape {
public:
    using Shape::Shape;

    // The probe looks for the monster's body that is alive now (the last in the list of many).
    void _customEvent_released() {
        if (zentrel::Actor* body = currentBody()) lookFor(body);
    }

    static const platform::MemberTable& members() {
        static const platform::MemberTable table(
            Shape::members(),
            {platform::operation<&SightProbe::_customEvent_released>("_customEvent_released")});
        return table;
    }
    const platform::MemberTable& memberTable() const override { return members(); }

    // How far the monster's body may be from the intruder's centre to be seen (strictly less).
    static constexpr Straight REACH = reach::SIGHT;
    // A probe thrown at the body is called back this long after the throw, in ms.
    static constexpr double THROW_TIME = 200;
    // Home is this far above the intruder's top edge.
    static constexpr double HOME_ABOVE = 6;

protected:
    // What tells the three probes apart.
    struct Kind {
        double speed;         // of a throw
        bool groundFirst;     // the ground's collision listener is registered before the body's
        bool recycledByAHit;  // a probe scares its intruder once and is gone
    };

    // The behaviour on the target that hears the scare.
    virtual const std::string& receiver() const = 0;

    // The common part of `init`: the probe at the scene's corner until its first throw, and its
    // listeners.
    void start(const Kind& k) {
        kind = k;
        targetChecked = false;
        zentrel::Actor* probe = this->actor;
        probe->setX(0, true, true);
        probe->setY(0, true, true);
        this->addWhenUpdatedListener(nullptr, this->guarded([this](double, auto&) { step(); }));
        auto ground = this->guarded([this](zentrel::Collision& c, auto&) { groundTouch(c); });
        auto body = this->guarded([this](zentrel::Collision& c, auto&) { bodyTouch(c); });
        if (kind.groundFirst) {
            this->addCollisionListener(probe, ground);
            this->addCollisionListener(probe, body);
        } else {
            this->addCollisionListener(probe, body);
            this->addCollisionListener(probe, ground);
        }
    }

    void setReady(bool ready) {
        this->_ready = ready;
        this->propertyChanged("_ready", ready);
    }

private:
    // The monster's body that is out now: the last live one in the list; null when none is out.
    static zentrel::Actor* currentBody() {
        const auto bodies = LiveActors::ofType(types::SKIN);
        return bodies.empty() ? nullptr : bodies.back();
    }
    void lookFor(zentrel::Actor* body) {
        this->_vorrim = body;
        this->propertyChanged("_vorrim", platform::detail::objectValue(body));
    }
    // Once told of the monster, the probe keeps to its body that is out now: the monster leaves a
    // body behind when it goes into a boulder or through a teleporter and comes out in a new one.
    void followTheBody() {
        if (!this->_vorrim) return;
        zentrel::Actor* body = currentBody();
        if (body && body != this->_vorrim) lookFor(body);
    }

    // A probe the level data gave no intruder does nothing; the data is logged once.
    bool hasTarget() {
        if (this->_target) return true;
        if (!targetChecked) {
            targetChecked = true;
            platform::trace(IntruderDeaths::who("Sight probe", this->actor) +
                            ": \"target\" names no actor in the scene; the probe stays idle");
        }
        return false;
    }

    void step() {
        if (!hasTarget() || !IntruderDeaths::flag(RELEASED)) return;
        followTheBody();
        zentrel::Actor* target = this->_target;
        zentrel::Actor* probe = this->actor;
        const platform::Value skinX = IntruderDeaths::number(SKIN_X), skinY = IntruderDeaths::number(SKIN_Y);
        const double d = zentrel::EasyMath::distance_between_points(target->getXCenter(),
                                                                    target->getYCenter(), skinX, skinY);
        if (!REACH.within(d)) {
            sendHome();
            return;
        }
        probe->setVelocity(zentrel::EasyMath::angle_between_points(DEGREES, skinX, skinY, probe->getXCenter(),
                                                                   probe->getYCenter()),
                           kind.speed);
        if (!this->_ready) return;
        setReady(false);
        zentrel::Script::runLater(
            THROW_TIME,
            [this](zentrel::TimedTask&) {
                setReady(true);
                if (this->_target) sendHome();
            },
            probe);
    }

    // Back above the intruder, at rest.
    void sendHome() {
        zentrel::Actor* target = this->_target;
        this->actor->setX(target->getX(true), true, true);
        this->actor->setY(target->getY(true) - HOME_ABOVE, true, true);
    }

    // Some point of the round body, its centre or one round its rim, lies in the intruder's straight
    // look through the open: of a body in the ground he sees what shows of it.
    bool inSight(const zentrel::Actor* body) const {
        const zentrel::Actor* target = this->_target;
        const double inside = bodies::SKIN.radius() - 1;
        for (int i = -1; i < RIM_LOOKS; ++i) {
            const double a = i * 2 * std::numbers::pi / RIM_LOOKS, r = i < 0 ? 0 : inside;
            if (!IntruderDeaths::rockOnTheWay(target->getXCenter(), target->getYCenter(),
                                              body->getXCenter() + r * std::cos(a),
                                              body->getYCenter() + r * std::sin(a)))
                return true;
        }
        return false;
    }

    // The ground stops a throw; the pending call-back still comes.
    void groundTouch(zentrel::Collision& c) {
        if (hasTarget() && IntruderDeaths::byGroup(c, groups::GROUND)) sendHome();
    }

    void bodyTouch(zentrel::Collision& c) {
        if (!this->_vorrim || c.otherActor != this->_vorrim || !hasTarget()) return;
        // The intruder sees only what his eyes reach through the open: a probe that passed a hollow
        // outline of the rock to touch a body hidden in it is stopped there, as by the ground.
        if (!inSight(this->_vorrim)) {
            sendHome();
            return;
        }
        this->_target->say(receiver(), SCARED, {});
        sendHome();
        if (kind.recycledByAHit) zentrel::Script::recycleActor(this->actor);
    }

    static constexpr int RIM_LOOKS = 8;  // points round the body's rim a look may meet
    static inline const std::string RELEASED = "released", SKIN_X = "skin x", SKIN_Y = "skin y",
                                    DEGREES = "degrees", SCARED = "_customEvent_scared";

    Kind kind{};
    bool targetChecked = false;  // the missing target has been logged in this life
};

}  // namespace scripts
