#pragma once
// What every animation an actor plays offers: its own frame clock, the frame to show, a repaint
// when the frame changed, and drawing its current frame into the drawing context.

#include <memory>
#include <vector>

#include "platform/BitmapData.h"

namespace zentrel {

class G;

class AbstractAnimation {
public:
    virtual ~AbstractAnimation() = default;

    // Advances the frame clock by `elapsed` milliseconds (at most one frame per call).
    virtual void update(double elapsed) = 0;
    virtual int getCurrentFrame() const = 0;
    virtual int getNumFrames() const = 0;
    // An out-of-range frame shows frame 0.
    virtual void setFrame(int frame) = 0;
    virtual bool isFinished() const = 0;
    virtual void reset() = 0;
    virtual bool needsBitmapUpdate() const = 0;
    virtual void updateBitmap() = 0;
    // The current frame into g at (x, y), turned by `angle` radians, at `alpha` 0..1.
    virtual void draw(G& g, double x, double y, double angle, double alpha) = 0;
    // The durations in use (milliseconds per frame); not a copy.
    virtual const std::vector<int>& getFrameDurations() const = 0;
    virtual void setFrameDurations(int time) = 0;
    virtual void setFrameDuration(int frame, int duration) = 0;
    virtual std::shared_ptr<platform::BitmapData> getCurrentImage() = 0;
};

}  // namespace zentrel
