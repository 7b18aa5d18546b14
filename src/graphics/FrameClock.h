#pragma once
// The frame clock every animation shares: frame durations (a resource's list shared by every
// actor of a type, copied on the first write), advancing by elapsed time, following a model's
// shared clock, setting and resetting the frame. An animation class gives it its fields by name
// (frameIndex, timer, numFrames, looping, finished, needsUpdate, model, individualDurations,
// durations, ownDurations) and declares it a friend.

#include <cstddef>
#include <vector>

#include "models/Sprite.h"

namespace zentrel {

struct FrameClock {
    template <class A>
    static int durationAt(const A& a, int frame) {
        if (!a.durations || frame < 0 || static_cast<size_t>(frame) >= a.durations->size()) return 0;
        return (*a.durations)[static_cast<size_t>(frame)];
    }

    template <class A>
    static void update(A& a, double elapsed) {
        if (a.model && a.looping) {
            a.timer = a.model->sharedTimer;
            if (a.frameIndex != a.model->sharedFrameIndex) {
                a.frameIndex = a.model->sharedFrameIndex;
                a.needsUpdate = true;
            }
            return;
        }
        a.timer += elapsed;
        if (a.numFrames <= 0) return;
        const int start = a.frameIndex;
        // Strictly greater: a frame of d ms is left on the first call after d ms have passed, and
        // the surplus stays in the timer for the next frame.
        const double d = durationAt(a, a.frameIndex);
        if (a.timer > d) {
            a.timer -= d;
            ++a.frameIndex;
            if (a.frameIndex >= a.numFrames) {
                if (a.looping) {
                    a.frameIndex = 0;
                } else {
                    a.finished = true;
                    a.frameIndex = start;
                }
            }
        }
        if (a.frameIndex != start) a.needsUpdate = true;
    }

    template <class A>
    static void setFrame(A& a, int frame) {
        if (frame < 0 || frame >= a.numFrames) frame = 0;
        if (frame != a.frameIndex) {
            a.frameIndex = frame;
            a.needsUpdate = true;
        }
        a.finished = false;
        a.timer = 0;
        if (a.model) a.model->sharedFrameIndex = frame;
    }

    template <class A>
    static void reset(A& a) {
        a.timer = 0;
        a.frameIndex = 0;
        a.finished = false;
        a.needsUpdate = true;
    }

    template <class A>
    static const std::vector<int>& getFrameDurations(const A& a) {
        static const std::vector<int> none;
        return a.durations ? *a.durations : none;
    }

    template <class A>
    static void setFrameDurations(A& a, int time) {
        if (!a.durations) return;
        a.ownDurations.assign(a.durations->size(), time);
        a.durations = &a.ownDurations;
        a.individualDurations = true;
    }

    template <class A>
    static void setFrameDuration(A& a, int frame, int duration) {
        if (!a.individualDurations) {
            // Copy on first write: the shared list belongs to every actor of the type.
            a.ownDurations = a.durations ? *a.durations : std::vector<int>{};
            a.durations = &a.ownDurations;
            a.individualDurations = true;
        }
        if (frame >= 0 && static_cast<size_t>(frame) < a.ownDurations.size())
            a.ownDurations[static_cast<size_t>(frame)] = duration;
    }
};

}  // namespace zentrel
