#pragma once
// Whether each man on foot shows what he does, read from a run played with `--track`: every few
// frames the program logs each intruder and boulder in play, its place and animation. A live man
// who moves steadily sideways of himself must show a stride (a walk or a run) the way he goes; one
// who keeps a stride must get somewhere. Three faults, named with the man, the scene and the
// frames:
//   - a glide: he moves while drawn standing (an idle pose, a stance, a shot, a cower);
//   - a backward walk: he moves against the way his stride faces;
//   - a stride on the spot: his walk or run cycles for a second and he stays where he is.
// A man a boulder shoves or carries, or who slides on from its shove, moves as it makes him,
// whatever he shows. Samples are taken at the tests' 10 ms a frame.

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlaytestReport.h"
#include "scripts/ActorTypes.h"

namespace playtest {

// The option that has a run log the samples, and their spacing in frames.
constexpr int TRACK_EVERY = 5;
inline const std::string TRACK = " --track " + std::to_string(TRACK_EVERY);

// How a man is drawn: in a stride toward a side, standing (facing a side or none), or in a
// picture that says nothing of his motion (dead, a figure this check does not know).
struct Pose {
    enum Kind { Other, Standing, Stride } kind = Other;
    int side = 0;  // -1 left, 1 right, 0 neither
};

inline bool isMan(int type) {
    namespace types = scripts::types;
    return type == types::ARCHAEOLOGIST || type == types::SOLDIER || type == types::GUARD;
}

// The pose an animation of the men on foot (archaeologists, soldiers, guards) draws.
inline Pose poseOf(int type, const std::string& animation) {
    if (!isMan(type)) return {};
    const int side = animation.ends_with("left") ? -1 : animation.ends_with("right") ? 1 : 0;
    if (animation.starts_with("walk ") || animation.starts_with("scared ")) return {Pose::Stride, side};
    if (animation == "left" || animation == "right" || animation == "stand" || animation.starts_with("shoot") ||
        animation.starts_with("shaken ") || (animation.size() == 1 && animation[0] >= '1' && animation[0] <= '6'))
        return {Pose::Standing, side};
    return {};
}

// Half a body's width and height, in pixels, near enough to the sprites' boxes (sprites.txt) for
// a touch that SHOVE_GAP widens: a man's, and each boulder's (none for other actors).
constexpr double MAN_HALF_W = 5, MAN_HALF_H = 16;
inline bool boulderHalf(int type, double& w, double& h) {
    namespace types = scripts::types;
    if (type == types::BOULDER) w = 15, h = 15;
    else if (type == types::TALL_BOULDER) w = 14, h = 31;
    else if (type == types::LONG_BOULDER) w = 31, h = 14;
    else return false;
    return true;
}

// Steady sideways motion is judged over this many frames, and must cover at least this many
// pixels, every sample moving the same way: a walk at the slowest speed of the levels covers 3.7.
constexpr int MOTION_FRAMES = 30;
constexpr double MOTION_PX = 2;
// A stride that stays within this many pixels for this many frames is one on the spot.
constexpr int STILL_FRAMES = 100;
constexpr double STILL_PX = 1;

struct Sample {
    int frame;
    double x, y;
    std::string animation;
    bool alive;
};

namespace detail {

struct Tracked {
    int type = 0;
    std::vector<Sample> samples;
};

// The actor's sample at the frame; null when it has none.
inline const Sample* at(const Tracked& t, int frame) {
    const auto s = std::lower_bound(t.samples.begin(), t.samples.end(), frame,
                                    [](const Sample& a, int f) { return a.frame < f; });
    return s != t.samples.end() && s->frame == frame ? &*s : nullptr;
}

// Whether a boulder touches the man at `from` or at `to` and moves with him, the way he goes, at
// least a third as far: it shoves him or carries him.
constexpr double SHOVE_GAP = 24;
inline bool movedByABoulder(const std::map<int, Tracked>& all, const Sample& from, const Sample& to) {
    const double moved = to.x - from.x;
    for (const auto& [id, t] : all) {
        double w = 0, h = 0;
        if (!boulderHalf(t.type, w, h)) continue;
        const Sample *a = at(t, from.frame), *b = at(t, to.frame);
        if (!a || !b) continue;
        auto touches = [&](const Sample& boulder, const Sample& man) {
            return std::abs(boulder.x - man.x) <= w + MAN_HALF_W + SHOVE_GAP &&
                   std::abs(boulder.y - man.y) <= h + MAN_HALF_H + SHOVE_GAP;
        };
        if ((touches(*a, from) || touches(*b, to)) && (b->x - a->x) * moved >= moved * moved / 3) return true;
    }
    return false;
}

// For each span between two samples, whether a boulder moved the man in it: it shoved or carried
// him, or he still slides on the way it sent him, as fast as at least half his speed before.
inline std::vector<bool> shoved(const std::map<int, Tracked>& all, const std::vector<Sample>& samples) {
    std::vector<bool> out(samples.empty() ? 0 : samples.size() - 1);
    for (size_t k = 0; k < out.size(); ++k) {
        const double dx = samples[k + 1].x - samples[k].x;
        const double before = k > 0 ? samples[k].x - samples[k - 1].x : 0;
        out[k] = movedByABoulder(all, samples[k], samples[k + 1]) ||
                 (k > 0 && out[k - 1] && dx * before > 0 && std::abs(dx) >= std::abs(before) / 2);
    }
    return out;
}

}  // namespace detail

// The men's pictures at odds with what they do in the run's log: one line a fault. Each scene
// entered is followed on its own, for actor ids start again with every scene.
inline std::vector<std::string> picturesAtOdds(const std::string& log) {
    std::vector<std::string> faults;
    std::string scene = "(before any scene)";
    std::map<int, detail::Tracked> tracked;  // by actor id

    auto judge = [&] {
        for (const auto& [id, man] : tracked) {
            if (!isMan(man.type)) continue;
            const std::vector<Sample>& samples = man.samples;
            const std::vector<bool> byABoulder = detail::shoved(tracked, samples);
            auto fault = [&, type = man.type, id = id](const Sample& a, const Sample& b, const std::string& what) {
                std::ostringstream s;
                s << scene << ": actor " << id << " of type " << type << " " << what << " (\"" << a.animation
                  << "\", frames " << a.frame << " to " << b.frame << ", x " << a.x << " to " << b.x << ")";
                faults.push_back(s.str());
            };
            // Stretches of one animation, alive, sampled without a gap.
            for (size_t first = 0; first < samples.size();) {
                size_t end = first + 1;
                while (end < samples.size() && samples[end].animation == samples[first].animation &&
                       samples[end].alive && samples[end].frame == samples[end - 1].frame + TRACK_EVERY)
                    ++end;
                const Pose pose = poseOf(man.type, samples[first].animation);
                if (samples[first].alive && pose.kind != Pose::Other) {
                    const size_t window = MOTION_FRAMES / TRACK_EVERY;
                    for (size_t i = first; i + window < end; ++i) {
                        const Sample &a = samples[i], &b = samples[i + window];
                        const double moved = b.x - a.x;
                        if (std::abs(moved) < MOTION_PX) continue;
                        const int way = moved > 0 ? 1 : -1;
                        bool steady = true;
                        for (size_t k = i; steady && k < i + window; ++k)
                            steady = (samples[k + 1].x - samples[k].x) * way > 0;
                        const bool wrong = pose.kind == Pose::Standing || pose.side == -way;
                        bool pushed = false;
                        for (size_t k = i; !pushed && k < i + window; ++k) pushed = byABoulder[k];
                        if (!steady || !wrong || pushed) continue;
                        fault(a, b, pose.kind == Pose::Standing ? "glides in a standing pose" : "walks backwards");
                        break;
                    }
                    const size_t still = STILL_FRAMES / TRACK_EVERY;
                    for (size_t i = first; pose.kind == Pose::Stride && i + still < end; ++i) {
                        bool stays = true;
                        for (size_t k = i + 1; stays && k <= i + still; ++k)
                            stays = std::abs(samples[k].x - samples[i].x) < STILL_PX &&
                                    std::abs(samples[k].y - samples[i].y) < STILL_PX;
                        if (!stays) continue;
                        fault(samples[i], samples[i + still], "strides on the spot");
                        break;
                    }
                }
                first = end;
            }
        }
        tracked.clear();
    };

    const std::string head = "tracked after frame ", switching = "Switching to scene ";
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find(switching); at != std::string::npos) {
            judge();
            scene = "scene " + line.substr(at + switching.size());
            continue;
        }
        const size_t at = line.find(head);
        if (at == std::string::npos) continue;
        std::istringstream rest(line.substr(at + head.size()));
        int frame = 0;
        std::string word;
        rest >> frame;
        rest.ignore(1);  // the colon
        rest >> word;    // "actor"
        const Report::Actor a = readActor(rest);
        detail::Tracked& t = tracked[a.id];
        t.type = a.type;
        t.samples.push_back({frame, a.x, a.y, a.animation, a.life == "alive"});
    }
    judge();
    return faults;
}

}  // namespace playtest
