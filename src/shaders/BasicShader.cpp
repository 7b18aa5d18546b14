/*
 * Forwards named settings and switches to one post-processing pass, and gives scripts the same
 * operations through a member table. A derived effect calls `makeModel` in its constructor; until
 * then `hasModel` logs each operation and stops it before the null pass is touched. Putting the
 * pass on the screen also needs a running engine, while uniforms, tweens and the time scale need
 * the pass alone.
 */
#include "shaders/BasicShader.h"

#include "core/Engine.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Log.h"

namespace zentrel {

void BasicShader::makeModel(const std::string& fragmentSource, bool literalText) {
    model = std::make_shared<PostProcess>(fragmentSource, literalText);
}

bool BasicShader::hasModel(const char* operation) const {
    if (model) return true;
    platform::trace(className() + "." + operation + ": the effect has no pass");
    return false;
}

void BasicShader::setProperty(const std::string& name, double value) {
    if (hasModel("setProperty")) model->setUniform(name, value);
}

double BasicShader::getProperty(const std::string& name) const {
    return hasModel("getProperty") ? model->getUniform(name) : -1.0;
}

void BasicShader::tweenProperty(const std::string& name, double targetValue, double duration,
                                motion::Ease ease) {
    if (hasModel("tweenProperty")) model->tweenUniform(name, targetValue, duration, std::move(ease));
}

void BasicShader::enable() {
    if (hasModel("enable") && Engine::engine) Engine::engine->addShader(model, true);
}

// Clearing comes first and takes the engine's other passes too. The parent is read only
// afterwards, so a pass that is already detached by then is not removed again.
void BasicShader::disable() {
    if (!hasModel("disable")) return;
    if (Engine::engine) Engine::engine->clearShaders();
    if (platform::DisplayObjectContainer* parent = model->parent()) parent->removeChild(model.get());
}

void BasicShader::setTimeScale(double value) {
    if (hasModel("setTimeScale")) model->timeScale = value;
}

// `a->combine(b)->combine(c)` points a at b, then b at c. An effect without a pass hands on
// `other`, so the chain goes on past it. A null `other` leaves this pass pointing at nothing and
// comes back as null, so no call may follow it.
BasicShader* BasicShader::combine(BasicShader* other) {
    if (!hasModel("combine")) return other;
    if (Engine::engine) Engine::engine->addShader(model, true);
    model->set_to(other ? other->model.get() : nullptr);
    return other;
}

// An object that is not a `BasicShader` casts to null and so unlinks the pass, yet the script gets
// its own argument back.
platform::Value BasicShader::combineByName(const platform::ValueList& args) {
    combine(args.empty() ? nullptr : dynamic_cast<BasicShader*>(args[0].objectRef().get()));
    return args.empty() ? platform::Value() : args[0];
}

// Needs a name and a target; a missing duration counts as 1, and the easing stays at its null
// default.
platform::Value BasicShader::tweenPropertyByName(const platform::ValueList& args) {
    if (args.size() < 2) return {};
    tweenProperty(args[0].asString(), args[1].asFloat(0), args.size() > 2 ? args[2].asFloat(1.0) : 1.0);
    return {};
}

const platform::MemberTable& BasicShader::members() {
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     platform::operation<&BasicShader::setProperty>("setProperty"),
                                     platform::operation<&BasicShader::getProperty>("getProperty"),
                                     platform::method<&BasicShader::tweenPropertyByName>("tweenProperty"),
                                     platform::operation<&BasicShader::enable>("enable"),
                                     platform::operation<&BasicShader::disable>("disable"),
                                     platform::operation<&BasicShader::setTimeScale>("setTimeScale"),
                                     platform::method<&BasicShader::combineByName>("combine"),
                                     platform::field<&BasicShader::model>("model"),
                                 });
    return table;
}

}  // namespace zentrel
