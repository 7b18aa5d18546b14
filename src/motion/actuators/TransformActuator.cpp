/*
 * Tweens a target's colour tint and its sound volume and pan by moving numbers inside transform
 * objects that the actuator holds. initialize reads the starting state, prepares an end object and
 * a tween object for each kind, and lists property details that point at the tween object. The
 * base update moves those numbers, and the override here then assigns the tween object to the
 * target. apply takes the short way: it runs initialize for the end objects and assigns them at
 * once. A null end object marks a kind that is not tweened.
 */
#include "motion/actuators/TransformActuator.h"

#include "platform/Log.h"

namespace zentrel::motion {

using platform::Value;

namespace {

constexpr const char* COLOR_NAMES[] = {"redMultiplier", "greenMultiplier", "blueMultiplier",
                                       "redOffset",     "greenOffset",     "blueOffset"};

// Gives null when the value holds no object or one of another kind, so callers test the result.
// The pointer does not own the object; the Value it came from must outlive its use.
platform::MemberObject* objectOf(const Value& v) {
    return dynamic_cast<platform::MemberObject*>(v.objectRef().get());
}

}  // namespace

std::shared_ptr<GenericActuator> TransformActuator::create(const TweenTarget& target, double duration,
                                                           const Value& properties) {
    return std::make_shared<TransformActuator>(target, duration, properties);
}

// Obtains a transform by reading the target's own and overwriting it: multipliers of 1 and offsets
// of 0 leave colours unchanged. Gives a null Value when the target has no transform to read.
Value TransformActuator::newColorTransform() const {
    Value transformValue = target.get("transform");  // holds the object while it is used
    platform::MemberObject* transform = objectOf(transformValue);
    Value fresh = transform ? transform->getProperty("colorTransform") : Value();
    if (platform::MemberObject* ct = objectOf(fresh)) {
        for (const char* name : {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier"})
            ct->setProperty(name, Value(1.0));
        for (const char* name : {"redOffset", "greenOffset", "blueOffset", "alphaOffset"})
            ct->setProperty(name, Value(0.0));
        return fresh;
    }
    return Value();
}

Value TransformActuator::newSoundTransform() const {
    Value fresh = target.get("soundTransform");
    if (platform::MemberObject* st = objectOf(fresh)) {
        st->setProperty("volume", Value(1.0));
        st->setProperty("pan", Value(0.0));
        return fresh;
    }
    return Value();
}

void TransformActuator::assignColor(const Value& colorTransform) const {
    Value transformValue = target.get("transform");
    if (platform::MemberObject* transform = objectOf(transformValue))
        transform->setProperty("colorTransform", colorTransform);
}

void TransformActuator::initialize() {
    // initialize can run more than once, since apply calls it again; without this the details of
    // an earlier run would be listed twice.
    propertyDetails.clear();
    platform::MemberObject* object = target.object();
    if (hasField(properties, "colorValue") && object && object->isDisplayObject()) initializeColor();
    if (hasField(properties, "soundVolume") || hasField(properties, "soundPan")) initializeSound();
    detailsLength = static_cast<int>(propertyDetails.size());
    initialized = true;
}

void TransformActuator::initializeColor() {
    int color = propertyValue(properties, "colorValue").asInt();
    double strength = propertyValue(properties, "colorStrength").asFloat(0);
    double multiplier = 0;
    // Splits the colour into its red, green and blue bytes: 0xFF8000 gives 255, 128 and 0.
    std::array<double, 3> offsets{static_cast<double>((color >> 16) & 0xFF),
                                  static_cast<double>((color >> 8) & 0xFF),
                                  static_cast<double>(color & 0xFF)};
    // Up to strength 0.5 the original colour stays whole while the tint is added; beyond that the
    // tint is full and the original fades. Strength 0.25 gives multiplier 1 and half offsets, 0.75
    // gives multiplier 0.5 and full offsets. At 1 or more the multiplier stays 0, leaving the
    // plain colour.
    if (strength < 1) {
        double offset;
        if (strength < 0.5) {
            multiplier = 1;
            offset = strength * 2;
        } else {
            multiplier = 1 - (strength - 0.5) * 2;
            offset = 1;
        }
        for (double& o : offsets) o = offset * o;
    }
    std::array<double, 7> ends{multiplier, multiplier, multiplier, offsets[0], offsets[1], offsets[2], 0};
    bool tweenAlpha = hasField(properties, "colorAlpha");
    // Without colorAlpha the end object takes the target's present alpha, and no alpha detail is
    // added below.
    ends[6] = tweenAlpha ? propertyValue(properties, "colorAlpha").asFloat(0)
                         : getField(target, "alpha").asFloat(1);

    // Start values first: a platform that hands out one shared object would see them reset.
    Value transformValue = target.get("transform");
    platform::MemberObject* transform = objectOf(transformValue);
    Value current = transform ? transform->getProperty("colorTransform") : Value();
    platform::MemberObject* currentObject = objectOf(current);
    // Leaving before endColorTransform is set keeps it null on a first run, so update and apply
    // assign no colour.
    if (!currentObject) {
        platform::trace("Colour tween: the target has no colour transform; nothing is tinted");
        return;
    }
    std::array<double, 7> starts{};
    for (int i = 0; i < 6; ++i) starts[i] = currentObject->getProperty(COLOR_NAMES[i]).asFloat(0);
    starts[6] = currentObject->getProperty("alphaMultiplier").asFloat(1);

    endColorTransform = newColorTransform();
    if (platform::MemberObject* end = objectOf(endColorTransform)) {
        for (int i = 0; i < 6; ++i) end->setProperty(COLOR_NAMES[i], Value(ends[i]));
        end->setProperty("alphaMultiplier", Value(ends[6]));
    }
    tweenColorTransform = newColorTransform();
    TweenTarget tweened(tweenColorTransform);
    // A detail stores the start and the change, not the end: a multiplier going from 1 to 0 has
    // change -1.
    for (int i = 0; i < 6; ++i)
        propertyDetails.emplace_back(tweened, COLOR_NAMES[i], starts[i], ends[i] - starts[i], true);
    if (tweenAlpha)
        propertyDetails.emplace_back(tweened, "alphaMultiplier", starts[6], ends[6] - starts[6], true);
}

void TransformActuator::initializeSound() {
    Value start = target.get("soundTransform");
    platform::MemberObject* startObject = objectOf(start);
    if (!startObject) {
        platform::trace("Sound tween: the target has no sound transform; nothing is faded");
        return;
    }
    double startVolume = startObject->getProperty("volume").asFloat(1);
    double startPan = startObject->getProperty("pan").asFloat(0);

    // Read again and not reset to neutral, so that a value without a tween keeps its present
    // setting in the end object, such as the pan when only soundVolume is given.
    endSoundTransform = target.get("soundTransform");
    tweenSoundTransform = newSoundTransform();
    platform::MemberObject* end = objectOf(endSoundTransform);
    TweenTarget tweened(tweenSoundTransform);
    if (hasField(properties, "soundVolume")) {
        double volume = propertyValue(properties, "soundVolume").asFloat(0);
        if (end) end->setProperty("volume", Value(volume));
        // Fading from volume 1 to 0.25 stores start 1 and change -0.75.
        propertyDetails.emplace_back(tweened, "volume", startVolume, volume - startVolume, true);
    }
    if (hasField(properties, "soundPan")) {
        double pan = propertyValue(properties, "soundPan").asFloat(0);
        if (end) end->setProperty("pan", Value(pan));
        propertyDetails.emplace_back(tweened, "pan", startPan, pan - startPan, true);
    }
}

void TransformActuator::update(double now) {
    // Must come first: the first base update runs initialize, which sets the end objects tested
    // below, and each update moves the numbers about to be assigned.
    SimpleActuator::update(now);
    if (!endColorTransform.isNull()) assignColor(tweenColorTransform);
    if (!endSoundTransform.isNull()) target.set("soundTransform", tweenSoundTransform);
}

void TransformActuator::apply() {
    // Needed even if the tween never ran, because the end objects are built there.
    initialize();
    if (!endColorTransform.isNull()) assignColor(endColorTransform);
    if (!endSoundTransform.isNull()) target.set("soundTransform", endSoundTransform);
}

}  // namespace zentrel::motion
