/*
 * Moves numeric members over time. A stage listener shared by the actuators calls
 * stage_onEnterFrame, which updates the active entries of the shared running list once their
 * timeOffset has passed. move() puts an actuator on that list, the first update() reads its start
 * values through initialize(), and endOfRun() either restarts the run or completes it. A stopped
 * or finished actuator only turns inactive; a frame pass takes it off the list later.
 */
#include "motion/actuators/SimpleActuator.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace zentrel::motion {

using platform::Value;

SimpleActuator::SimpleActuator(TweenTarget target, double duration, Value properties)
    : GenericActuator(std::move(target), duration, std::move(properties)),
      startTime(platform::getTimer() / 1000.0) {
    if (!addedEvent) listenToStage();
}

void SimpleActuator::listenToStage() {
    platform::Stage* stage = platform::Stage::current();
    // No window yet: the engine's steps drive the tweens, and a later actuator tries again.
    if (!stage) return;
    // Dies with the listener, that is with the stage.
    struct Hook {
        ~Hook() { addedEvent = false; }
    };
    // Copies of the listener share one Hook, so addedEvent is cleared only when the last copy is
    // gone; the next actuator constructed then registers again.
    auto hook = std::make_shared<Hook>();
    stage->addEventListener(platform::Event::ENTER_FRAME, [hook](platform::Event&) { stage_onEnterFrame(); });
    addedEvent = true;
}

std::shared_ptr<GenericActuator> SimpleActuator::create(const TweenTarget& target, double duration,
                                                        const Value& properties) {
    return std::make_shared<SimpleActuator>(target, duration, properties);
}

IGenericActuator* SimpleActuator::autoVisible(bool flag) {
    _autoVisible = flag;
    if (!flag) {
        toggleVisible = false;
        // move() may already have shown the target; turning the option off puts the cached value
        // back.
        if (setVisible) setField(target, "visible", Value(cacheVisible));
    }
    return this;
}

IGenericActuator* SimpleActuator::delay(double seconds) {
    _delay = seconds;
    // Counts from startTime, not from now, so a second call replaces the first delay instead of
    // adding to it.
    timeOffset = startTime + seconds;
    return this;
}

IGenericActuator* SimpleActuator::onUpdate(platform::Function f, platform::ValueList params) {
    GenericActuator::onUpdate(std::move(f), std::move(params));
    sendChange = true;
    return this;
}

void SimpleActuator::move() {
    platform::MemberObject* object = target.object();
    toggleVisible = hasField(properties, "alpha") && object && object->isDisplayObject();
    if (toggleVisible) {
        Value endAlpha = propertyValue(properties, "alpha");
        bool endsHidden = endAlpha.isNumber() && endAlpha.asFloat() == 0;
        Value visible = getField(target, "visible");
        if (!endsHidden && visible == Value(false)) {
            setVisible = true;
            cacheVisible = visible.asBool();
            setField(target, "visible", Value(true));
        }
    }
    // Overwrites an offset that delay() set, so delay() has to be called after move(). The
    // shared_from_this() below also needs the actuator to be owned by a shared_ptr already, as
    // create() arranges.
    timeOffset = startTime;
    running.push_back(std::static_pointer_cast<SimpleActuator>(shared_from_this()));
}

void SimpleActuator::pause() {
    // Pausing again must not restart the pause: the time already paused would be lost on resume.
    if (paused) return;
    paused = true;
    pauseTime = platform::getTimer();
}

void SimpleActuator::resume() {
    if (!paused) return;
    paused = false;
    // Shifting the offset by the time spent paused lets the position go on from where it stood.
    timeOffset += (platform::getTimer() - pauseTime) / 1000;
}

void SimpleActuator::stop(const Value& props, bool completeIt, bool sendEvent) {
    if (!active) return;
    bool match = props.isNull();
    if (!match) {
        for (const std::string& name : propertyNames(props)) {
            if (hasField(properties, name)) {
                match = true;
                break;
            }
        }
    }
    if (!match) return;
    auto self = weak_from_this().lock();
    // Cleared before the calls below, so a stop() made from one of their callbacks returns at
    // once.
    active = false;
    if (completeIt) apply();
    complete(sendEvent);
}

void SimpleActuator::initialize() {
    for (const std::string& name : propertyNames(properties)) {
        bool isField = target.hasField(name);
        double start = getField(target, name).asFloat(0);
        double end = propertyValue(properties, name).asFloat(0);
        propertyDetails.emplace_back(target, name, start, end - start, isField);
    }
    detailsLength = static_cast<int>(propertyDetails.size());
    initialized = true;
}

Value SimpleActuator::snapped(double value, bool snapping) {
    if (!snapping) return Value(value);
    // Halves round up: 2.5 gives 3 and -2.5 gives -2.
    double whole = std::floor(value + 0.5);
    // A whole number outside the int range stays a float rather than overflowing.
    if (whole >= -2147483648.0 && whole <= 2147483647.0) return Value(static_cast<int>(whole));
    return Value(whole);
}

void SimpleActuator::update(double now) {
    if (paused) return;
    // The frame pass calls this only when now is past timeOffset, so a duration of 0 gives
    // infinity, which the clamp turns into 1.
    double position = (now - timeOffset) / duration;
    if (position > 1) position = 1;
    if (!initialized) initialize();

    if (!special) {
        double fraction = _ease->calculate(position);
        for (int i = 0; i < detailsLength; ++i) {
            const PropertyDetails& d = propertyDetails[i];
            setProperty(d, Value(d.start + d.change * fraction));
        }
    } else {
        double fraction = _ease->calculate(_reverse ? 1 - position : position);
        for (int i = 0; i < detailsLength; ++i) {
            const PropertyDetails& d = propertyDetails[i];
            double value;
            const std::string& name = d.propertyName;
            if (_smartRotation &&
                (name == "rotation" || name == "rotationX" || name == "rotationY" || name == "rotationZ")) {
                // Takes the shorter way round: a change of 270 becomes -90 and 450 becomes 90,
                // which end at the same angle.
                double r = std::fmod(d.change, 360.0);
                if (r > 180)
                    r -= 360;
                else if (r < -180)
                    r += 360;
                value = d.start + r * fraction;
            } else {
                value = d.start + d.change * fraction;
            }
            setProperty(d, snapped(value, _snapping));
        }
    }

    if (position == 1 && !endOfRun(now, true)) return;
    if (sendChange) change();
}

// Returns false once the tween is complete, true when another run begins. A _repeat of 2 gives
// three runs in all, and a negative one is never counted down, so it repeats without end. The
// delay is waited again before each repeat.
bool SimpleActuator::endOfRun(double now, bool repeatCallback) {
    if (_repeat == 0) {
        active = false;
        if (toggleVisible && getField(target, "alpha") == Value(0)) setField(target, "visible", Value(false));
        complete(true);
        return false;
    }
    if (repeatCallback && _onRepeat) _onRepeat(_onRepeatParams);
    if (_reflect) _reverse = !_reverse;
    startTime = now;
    timeOffset = now + _delay;
    if (_repeat > 0) --_repeat;
    return true;
}

void SimpleActuator::stage_onEnterFrame() {
    double now = platform::getTimer() / 1000.0;
    // Actuators appended by callbacks during this pass lie beyond n and wait for a later pass.
    size_t n = running.size();
    // Entries leave the list only when the outermost pass ends (also when a callback throws),
    // so positions stay put for passes that callbacks start inside this one.
    struct PassGuard {
        PassGuard() { ++passDepth; }
        ~PassGuard() {
            if (--passDepth == 0) std::erase_if(running, [](const auto& a) { return a->dropped; });
        }
    } guard;
    for (size_t j = 0; j < n; ++j) {
        // The list holds the actuator until this pass ends, and appends may move the slots.
        SimpleActuator* a = running[j].get();
        if (!a->active) {
            a->dropped = true;
            continue;
        }
        if (now > a->timeOffset) a->update(now);
    }
}

}  // namespace zentrel::motion
