#pragma once
// The actuator that moves values over time, and the frame driver that advances every running
// actuator. Time is absolute: an update computes the tween's position from the clock reading
// it is given, never by adding frame times, so the driver may run any number of times per
// frame and always writes the values of its own clock reading.

#include <memory>
#include <vector>

#include "motion/actuators/GenericActuator.h"
#include "motion/actuators/PropertyDetails.h"

namespace zentrel::motion {

class SimpleActuator : public GenericActuator {
public:
    // Records the start time from the clock (platform::getTimer, in seconds). The first one
    // made while a stage is open hooks the driver to the stage's "enterFrame".
    SimpleActuator(TweenTarget target, double duration, platform::Value properties);
    static std::shared_ptr<GenericActuator> create(const TweenTarget& target, double duration,
                                                   const platform::Value& properties);

    using GenericActuator::onUpdate;
    IGenericActuator* autoVisible(bool flag = true) override;
    IGenericActuator* delay(double seconds) override;
    IGenericActuator* onUpdate(platform::Function f, platform::ValueList params = {}) override;
    // Starts the actuator: it joins the running list, behind those started before.
    void move() override;
    void pause() override;
    void resume() override;
    void stop(const platform::Value& properties, bool complete, bool sendEvent) override;

    // Builds the property details; start values are read here, at the first update.
    virtual void initialize();
    // Moves the properties to the clock reading now (seconds).
    virtual void update(double now);

    platform::Value getField(const TweenTarget& target, std::string_view name) const {
        return target.get(name);
    }
    void setField(const TweenTarget& target, std::string_view name, const platform::Value& v) const {
        target.set(name, v);
    }
    void setProperty(const PropertyDetails& details, const platform::Value& value) const {
        details.target.set(details.member, details.propertyName, value);
    }

    // One driver pass: every actuator running on entry is updated to the clock reading when
    // the reading is past its time offset; actuators started during the pass wait for the
    // next one. The engine calls it at the start of every step (and the frame loop as it
    // needs); nested calls from callbacks are allowed.
    static void stage_onEnterFrame();
    // The running list, in the order the actuators were started. Finished and stopped
    // actuators leave it on the pass that finds them inactive.
    static const std::vector<std::shared_ptr<SimpleActuator>>& actuators() { return running; }
    static size_t actuatorsLength() { return running.size(); }
    // The driver listens to the open stage's "enterFrame" (one pass per rendered frame). It
    // becomes false again when that stage goes, so the next actuator hooks the next stage.
    static inline bool addedEvent = false;

    double timeOffset = 0;  // clock reading (seconds) at which the current run's position is 0
    bool active = true;
    bool cacheVisible = false;
    int detailsLength = 0;
    bool initialized = false;
    bool paused = false;
    double pauseTime = 0;  // milliseconds
    std::vector<PropertyDetails> propertyDetails;
    bool sendChange = false;
    bool setVisible = false;
    double startTime;  // seconds
    bool toggleVisible = false;

protected:
    // The value written for a position on the detailed path: snapping applied.
    static platform::Value snapped(double value, bool snapping);
    // The bookkeeping at the end of a run (position 1). Returns false when the actuator
    // completed; repeatCallback says whether onRepeat runs.
    bool endOfRun(double now, bool repeatCallback);

private:
    static void listenToStage();

    static inline std::vector<std::shared_ptr<SimpleActuator>> running;
    static inline int passDepth = 0;
    bool dropped = false;
};

}  // namespace zentrel::motion
