#pragma once
// The game fixture for the stock behaviours: a plain effect actor (no gravity, touching nothing)
// given pictures of known colours under the animation names a test needs, behaviours of the
// game's table attached with their values by display name, controls held and let go as the
// engine's input delivers them, and the plain screen made larger than the screen when the
// camera has to scroll.

#include <deque>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../vorrim/MonsterFixture.h"
#include "actors/Actor.h"
#include "models/Behavior.h"
#include "platform/BitmapData.h"

namespace gamerules {

// Gives the actor animations of a solid colour under the names: one size × size frame each, or
// with `ms` > 0 two frames of `ms` played once.
inline void giveAnimations(zentrel::Actor* a, std::initializer_list<const char*> names, int ms = 0,
                           uint32_t color = 0xFF806040u, int width = 16, int height = 16) {
    static int nextID = 5000;  // clear of the game's own animation ids
    // An animation keeps a pointer to its frame times, as it would into its sprite's.
    static std::deque<std::vector<int>> durations;
    for (const char* name : names) {
        const int frames = ms > 0 ? 2 : 1;
        auto image = std::make_shared<platform::BitmapData>(width * frames, height, true, color);
        durations.emplace_back(static_cast<size_t>(frames), ms > 0 ? ms : 100);
        a->addAnim(nextID++, name, image, frames, width, height, frames, 1, width / 2.0, height / 2.0,
                   &durations.back(), ms <= 0, nullptr);
    }
}

// Shows the animation with the actor's top-left corner at (x, y): a picture of another size than
// the one it had is placed about the same centre.
inline void showAt(zentrel::Actor* a, const char* animation, double x, double y) {
    a->setAnimation(animation);
    a->setX(x);
    a->setY(y);
}

class StockFixture : public MonsterFixture {
protected:
    static constexpr int kDust = 10;  // an effect: no gravity, meets nothing

    zentrel::Actor* plain(double x = 400, double y = 200) { return place(kDust, x, y); }
    // A plain actor showing one square of a colour, its top-left corner at (x, y).
    zentrel::Actor* square(double x, double y, int width = 16, int height = 16,
                           uint32_t color = 0xFF806040u) {
        zentrel::Actor* a = plain(x, y);
        giveAnimations(a, {"square"}, 0, color, width, height);
        showAt(a, "square", x, y);
        return a;
    }
    // Out of play for good: an actor recycled into the pool would bring the behaviours attached
    // to it by hand back to life with the next actor of its type.
    static void retire(zentrel::Actor* a) { a->die(); }

    // Attribute values by display name, as the data gives them (text), keyed by the attribute ids
    // of the behaviour's definition.
    static platform::ValueMap valuesOf(int behaviorID,
                                       std::initializer_list<std::pair<const char*, const char*>> named) {
        platform::ValueMap out;
        const auto* definition = zentrel::Data::instance()->behaviors.find(behaviorID);
        EXPECT_TRUE(definition && *definition) << "behaviour " << behaviorID;
        if (!definition || !*definition) return out;
        for (const auto& [display, text] : named) {
            bool found = false;
            for (const auto& [id, attribute] : (*definition)->attributes)
                if (attribute.fullName == display) {
                    out.set(id, text);
                    found = true;
                }
            EXPECT_TRUE(found) << "behaviour " << behaviorID << " has no attribute \"" << display << "\"";
        }
        return out;
    }
    template <class T>
    T* attachNamed(zentrel::Actor* a, int behaviorID,
                   std::initializer_list<std::pair<const char*, const char*>> named = {}) {
        return attachTo<T>(a, behaviorID, valuesOf(behaviorID, named));
    }

    // A control goes down or up with the input of the next step.
    static void hold(const char* control) { zentrel::Script::simulateKeyPress(control); }
    static void letGo(const char* control) { zentrel::Script::simulateKeyRelease(control); }

    // Log lines that contain every fragment.
    size_t logged(std::initializer_list<std::string> fragments) const {
        size_t n = 0;
        for (const std::string& line : log.texts()) {
            bool all = true;
            for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
            n += all;
        }
        return n;
    }

    // The plain screen, `factor` times the screen's size, so that the camera can scroll.
    void enterLargePlain(int factor) {
        const std::string file = "assets/data/scene-38.xml";
        std::ifstream in(std::string(ZENTREL_SOURCE_DIR) + "/" + file, std::ios::binary);
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string size = "width=\"864\" height=\"480\"";
        const auto at = xml.find(size);
        ASSERT_NE(at, std::string::npos);
        xml.replace(
            at, size.size(),
            "width=\"" + std::to_string(864 * factor) + "\" height=\"" + std::to_string(480 * factor) + "\"");
        dataOverrides[file] = xml;
        enterPlain();
        ASSERT_EQ(zentrel::Script::getSceneWidth(), 864 * factor);
    }
};

}  // namespace gamerules
