#pragma once
// A tutorial level's scene script: every drawn frame it picks one hint line from the monster's
// progress (the game attributes its scripts write) and draws it over the scene. `Shape` is the
// scene's generated shape.

#include <optional>
#include <string>

#include "behavior/Script.h"
#include "graphics/G.h"
#include "scripts/ActorTypes.h"

namespace scripts {

template <class Shape>
class HintScene : public Shape {
public:
    void init() override {
        this->addWhenDrawingListener(nullptr, this->guarded([this](zentrel::G& g, double, double, auto&) {
            if (const Hint* h = hint()) {
                g.setFont(zentrel::Script::getFont(FONT));
                g.drawString(h->text, h->x, h->y);
            }
        }));
    }

protected:
    static constexpr int FONT = fonts::STONE;

    struct Hint {
        const char* text;
        double x, y;
    };

    // The hint of this frame; null for none.
    virtual const Hint* hint() = 0;

    // True when the game attribute holds a number equal to n; a missing value or a value of
    // another kind (the text "0") is not.
    static bool holds(const std::string& key, double n) {
        auto v = Shape::numberOf(zentrel::Script::getGameAttribute(key));
        return v && *v == n;
    }
};

}  // namespace scripts
