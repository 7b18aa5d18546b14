#pragma once
// Whether each man on foot shows what he does, as a player sees it, read from a run played with
// `--track`: every few frames the program logs each intruder and boulder in play, its place and
// animation, whether anything bears an intruder and whether he is on the screen, and whether the
// game is paused. A man off the screen is not judged, nor a paused frame: nothing moves under a
// pause, whatever is drawn. The faults, named with the man, the scene and the frames:
//   - a glide: he moves steadily sideways while drawn standing (an idle pose, a stance, a shot, a
//     cower);
//   - a backward walk: he moves steadily against the way his stride faces;
//   - a stride on the spot: his walk or run cycles for a second and he stays where he is;
//   - in the air, with nothing under him: he turns, or takes a standing pose (he keeps the picture
//     he left his footing in until he lands), or runs on level air, sideways at one height.
// What bears a man is read from his contacts, not from the level's map: a boulder bears him as the
// ground does, and a man past a ledge's lip is in the air the step he leaves it. A boulder rolling
// beside a man moves him whatever he shows: it shoves or carries him, and he may slide on from its
// shove while it still rolls his way, within its reach, only slowing down; a boulder at rest moves
// nobody. Motion is judged over spans of time, the log saying how far apart its samples are.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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
    if (animation == "left" || animation == "right" || animation == "stand" ||
        animation.starts_with("shoot") || animation.starts_with("shaken ") ||
        (animation.size() == 1 && animation[0] >= '1' && animation[0] <= '6'))
        return {Pose::Standing, side};
    return {};
}

// Half a body's width and height, in pixels, near enough to the sprites' boxes (sprites.txt) for
// a touch that SHOVE_GAP widens: a man's, and each boulder's (none for other actors).
constexpr double MAN_HALF_W = 5, MAN_HALF_H = 16;
inline bool boulderHalf(int type, double& w, double& h) {
    namespace types = scripts::types;
    if (type == types::BOULDER)
        w = 15, h = 15;
    else if (type == types::TALL_BOULDER)
        w = 14, h = 31;
    else if (type == types::LONG_BOULDER)
        w = 31, h = 14;
    else
        return false;
    return true;
}

// Steady motion is judged over this long, and must cover at least this many pixels, every sample
// moving the same way: a walk at the slowest speed of the levels covers 3.7.
constexpr double MOTION_MS = 300;
constexpr double MOTION_PX = 2;
// A stride that stays within this many pixels for this long is one on the spot.
constexpr double STILL_MS = 1000;
constexpr double STILL_PX = 1;
// A man in the air who goes steadily sideways for this long, staying within this many pixels of
// one height, runs on level air: a body dropped from rest falls a pixel or two in that time.
constexpr double FLIGHT_MS = 150;
constexpr double LEVEL_PX = 3;
// The samples' spacing of a log that does not say it: the tests' 10 ms a frame.
constexpr double SAMPLE_MS = TRACK_EVERY * 10.0;

struct Sample {
    int frame;
    int tick;  // the count of unpaused tracked frames before it: the game's own time
    double x, y;
    std::string animation;
    bool alive;
    bool aloft;  // nothing bears him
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

// The boulder that touches the man at `from` or at `to` and moves his way in the span: it may
// shove or carry him. Its id; -1 for none.
constexpr double SHOVE_GAP = 24;
// A boulder moves once it goes more than this; a man's slide keeps its speed within it (the
// positions' rounding).
constexpr double SLIDE_PX = 0.05;
inline int boulderBeside(const std::map<int, Tracked>& all, const Sample& from, const Sample& to) {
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
        if ((touches(*a, from) || touches(*b, to)) && (b->x - a->x) * moved > 0 &&
            std::abs(b->x - a->x) > SLIDE_PX)
            return id;
    }
    return -1;
}

// For each span between two samples, the boulder that moved the man in it (-1 for none). Beside
// him and rolling his way, it shoves or carries him when it goes at least a third as far as he
// does; when it goes less far, he slides on from its shove, no faster than in the span before.
// Once it rests or he is past its reach, it moves him no more.
inline std::vector<int> shoved(const std::map<int, Tracked>& all, const std::vector<Sample>& samples) {
    std::vector<int> out(samples.empty() ? 0 : samples.size() - 1, -1);
    for (size_t k = 0; k < out.size(); ++k) {
        const Sample &from = samples[k], &to = samples[k + 1];
        const int id = boulderBeside(all, from, to);
        if (id < 0) continue;
        const Tracked& boulder = all.at(id);
        const double dx = to.x - from.x, rolled = at(boulder, to.frame)->x - at(boulder, from.frame)->x;
        const bool slides = k > 0 && out[k - 1] == id && from.tick == samples[k - 1].tick + 1 &&
                            std::abs(dx) <= std::abs(from.x - samples[k - 1].x) + SLIDE_PX;
        if (std::abs(rolled) >= std::abs(dx) / 3 || slides) out[k] = id;
    }
    return out;
}

// The faults of one man's samples, each told to `fault(first sample, last sample, what)`.
template <class Fault>
void judge(const std::map<int, Tracked>& all, const Tracked& man, double sampleMs, Fault fault) {
    const std::vector<Sample>& s = man.samples;
    if (s.empty()) return;
    const std::vector<int> byABoulder = shoved(all, s);
    auto samplesIn = [&](double ms) { return static_cast<size_t>(std::max(1.0, std::round(ms / sampleMs))); };
    const size_t motion = samplesIn(MOTION_MS), still = samplesIn(STILL_MS), flight = samplesIn(FLIGHT_MS);
    // Whether sample k+1 follows sample k with no tracked frame of the running game between them.
    auto next = [&](size_t k) { return s[k + 1].tick == s[k].tick + 1; };
    // Whether every span of [i, i + n] steps `way` along x.
    auto steady = [&](size_t i, size_t n, int way) {
        for (size_t k = i; k < i + n; ++k)
            if ((s[k + 1].x - s[k].x) * way <= 0) return false;
        return true;
    };

    // Whether a boulder moved him in any span of [i, i + n].
    auto pushed = [&](size_t i, size_t n) {
        return std::any_of(byABoulder.begin() + i, byABoulder.begin() + i + n, [](int b) { return b >= 0; });
    };

    // Stretches of one animation, alive, sampled without a gap.
    for (size_t first = 0; first < s.size();) {
        size_t end = first + 1;
        while (end < s.size() && s[end].animation == s[first].animation && s[end].alive && next(end - 1))
            ++end;
        const Pose pose = poseOf(man.type, s[first].animation);
        if (s[first].alive && pose.kind != Pose::Other) {
            for (size_t i = first; i + motion < end; ++i) {
                const double moved = s[i + motion].x - s[i].x;
                if (std::abs(moved) < MOTION_PX) continue;
                const int way = moved > 0 ? 1 : -1;
                const bool wrong = pose.kind == Pose::Standing || pose.side == -way;
                if (!wrong || pushed(i, motion) || !steady(i, motion, way)) continue;
                fault(s[i], s[i + motion],
                      pose.kind == Pose::Standing ? "glides in a standing pose" : "walks backwards");
                break;
            }
            for (size_t i = first; pose.kind == Pose::Stride && i + still < end; ++i) {
                bool stays = true;
                for (size_t k = i + 1; stays && k <= i + still; ++k)
                    stays = std::abs(s[k].x - s[i].x) < STILL_PX && std::abs(s[k].y - s[i].y) < STILL_PX;
                if (!stays) continue;
                fault(s[i], s[i + still], "strides on the spot");
                break;
            }
        }
        first = end;
    }

    // Flights: stretches alive and aloft, sampled without a gap, whatever he is drawn as.
    for (size_t first = 0, end; first < s.size(); first = end) {
        end = first + 1;
        if (!s[first].alive || !s[first].aloft) continue;
        while (end < s.size() && s[end].alive && s[end].aloft && next(end - 1)) ++end;
        bool turned = false, posed = false;
        for (size_t k = first; k + 1 < end; ++k) {
            const Pose was = poseOf(man.type, s[k].animation), is = poseOf(man.type, s[k + 1].animation);
            if (!turned && was.side * is.side < 0) {
                turned = true;
                fault(s[k], s[k + 1], "turns in the air");
            }
            if (!posed && is.kind == Pose::Standing && s[k + 1].animation != s[k].animation) {
                posed = true;
                fault(s[k], s[k + 1], "takes a standing pose in the air");
            }
        }
        for (size_t i = first; i + flight < end; ++i) {
            const double moved = s[i + flight].x - s[i].x;
            if (std::abs(moved) < MOTION_PX || pushed(i, flight) || !steady(i, flight, moved > 0 ? 1 : -1))
                continue;
            bool level = true;
            for (size_t k = i + 1; level && k <= i + flight; ++k)
                level = std::abs(s[k].y - s[i].y) < LEVEL_PX;
            if (!level) continue;
            fault(s[i], s[i + flight], "runs on level air");
            break;
        }
    }
}

}  // namespace detail

// The men's pictures at odds with what they do in the run's log: one line a fault. Each scene
// entered is followed on its own, for actor ids start again with every scene.
inline std::vector<std::string> picturesAtOdds(const std::string& log) {
    std::vector<std::string> faults;
    std::string scene = "(before any scene)";
    std::map<int, detail::Tracked> tracked;  // by actor id
    double sampleMs = SAMPLE_MS;

    auto judgeScene = [&] {
        for (const auto& [id, man] : tracked) {
            if (!isMan(man.type)) continue;
            detail::judge(
                tracked, man, sampleMs,
                [&, type = man.type, id = id](const Sample& a, const Sample& b, const std::string& what) {
                    std::ostringstream s;
                    s << scene << ": actor " << id << " of type " << type << " " << what << " (\""
                      << a.animation << "\"";
                    if (b.animation != a.animation) s << " to \"" << b.animation << "\"";
                    s << ", frames " << a.frame << " to " << b.frame << ", x " << a.x << " to " << b.x
                      << ", y " << a.y << " to " << b.y << ")";
                    faults.push_back(s.str());
                });
        }
        tracked.clear();
    };

    const std::string head = "tracked after frame ", switching = "Switching to scene ",
                      spacing = "tracking every ";
    std::set<int> paused;
    int lastFrame = -1, tick = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find(switching); at != std::string::npos) {
            judgeScene();
            scene = "scene " + line.substr(at + switching.size());
            continue;
        }
        if (const size_t at = line.find(spacing); at != std::string::npos) {
            std::istringstream rest(line.substr(at + spacing.size()));
            int every = 0;
            double frameMs = 0;
            std::string word;
            rest >> every >> word >> word >> frameMs;  // "N frames of MS ms"
            if (every > 0 && frameMs > 0) sampleMs = every * frameMs;
            continue;
        }
        const size_t at = line.find(head);
        if (at == std::string::npos) continue;
        std::istringstream rest(line.substr(at + head.size()));
        int frame = 0;
        std::string word;
        rest >> frame;
        rest.ignore(1);  // the colon
        rest >> word;    // "actor" or "paused"
        if (word == "paused") paused.insert(frame);
        if (word != "actor" || paused.count(frame)) continue;
        if (frame != lastFrame) ++tick;
        lastFrame = frame;
        const Report::Actor a = readActor(rest);
        std::string footing, sight;
        rest >> footing >> sight;
        if (sight == "unseen") continue;
        detail::Tracked& t = tracked[a.id];
        t.type = a.type;
        t.samples.push_back({frame, tick, a.x, a.y, a.animation, a.life == "alive", footing == "aloft"});
    }
    judgeScene();
    return faults;
}

}  // namespace playtest
