#pragma once
// The base of the screen effects and what scripts see of them: one post-processing pass
// (`model`) whose uniforms are set, read and tweened by name, switched on and off through the
// engine's list of passes, and chained into another effect. An object of the base alone has no
// pass: its operations then log and do nothing.

#include <memory>
#include <string>

#include "motion/easing/IEasing.h"
#include "platform/Members.h"
#include "shaders/PostProcess.h"

namespace zentrel {

class BasicShader : public platform::MemberObject {
public:
    BasicShader() = default;
    ~BasicShader() override = default;

    virtual void setProperty(const std::string& name, double value);
    // -1.0 for a name the pass does not hold.
    virtual double getProperty(const std::string& name) const;
    virtual void tweenProperty(const std::string& name, double targetValue, double duration = 1.0,
                               motion::Ease ease = nullptr);
    // The pass becomes the engine's screen effect (replacing one already on the screen).
    virtual void enable();
    // Every pass of the engine goes, and this one leaves the display list.
    virtual void disable();
    virtual void setTimeScale(double value);
    // Adds this pass and points it at other's; returns other, so that chains read left to right.
    virtual BasicShader* combine(BasicShader* other);

    std::shared_ptr<PostProcess> model;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }
    std::string className() const override { return "BasicShader"; }

protected:
    // Builds the pass from the effect's own fragment program.
    void makeModel(const std::string& fragmentSource, bool literalText = true);

private:
    bool hasModel(const char* operation) const;
    platform::Value combineByName(const platform::ValueList& args);
    platform::Value tweenPropertyByName(const platform::ValueList& args);
};

}  // namespace zentrel
