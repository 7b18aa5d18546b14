#pragma once
// What every text page of the story shares: a click counter that starts at 0 on each entry, the
// cursor made on entry, a press anywhere that adds 1, and a drawing closure that shows what the
// count stands for. The pages that end go back to the hub, fading to black. `Shape` is the page
// scene's generated shape, which has the counter's field `_stage` ("stage").

#include <string>

#include "actors/Actor.h"
#include "graphics/G.h"
#include "scripts/ActorTypes.h"
#include "scripts/ScriptShapes.h"
#include "scripts/story/GameTexts.h"

namespace scripts {

namespace story {
// Asks for the hub: a 2-second fade to black, then a 0.2-second fade in. A page asks on every frame
// while it is leaving; the engine ignores the request while a transition runs.
void leaveForHub();
}  // namespace story

template <class Shape>
class StoryPage : public Shape {
public:
    void init() override {
        this->setNumber(this->_stage, "_stage", 0);
        zentrel::Script::createRecycledActor(zentrel::Script::getActorType(types::CURSOR), 0, 0,
                                             zentrel::Script::FRONT);
        if (zentrel::Actor* cursor = zentrel::Script::getLastCreatedActor())
            cursor->setAnimation("arrow point");
        entered();
        this->addWhenDrawingListener(
            nullptr, this->guarded([this](zentrel::G& g, double, double, auto&) { draw(g); }));
        this->addMousePressedListener(
            this->guarded([this](auto&) { this->setNumber(this->_stage, "_stage", this->_stage + 1); }));
    }

protected:
    static constexpr int TEXT_FONT = fonts::AMETHYST;
    static constexpr const char* PROMPT = "click to continue";
    static constexpr double PROMPT_X = 590, PROMPT_Y = 444;

    // What a page does on entry besides the cursor, before its closures are registered.
    virtual void entered() {}
    // One drawn frame.
    virtual void draw(zentrel::G& g) = 0;
};

// A page of text that one click dismisses: the prompt, and the page's seventeen slots until the
// click, then the way back to the hub. A count written below 0 from outside shows the prompt alone.
template <class Shape, const texts::Page& PAGE>
class TextPage : public StoryPage<Shape> {
protected:
    void draw(zentrel::G& g) override {
        g.setFont(zentrel::Script::getFont(this->TEXT_FONT));
        g.drawString(this->PROMPT, this->PROMPT_X, this->PROMPT_Y);
        if (this->_stage > 0) {
            story::leaveForHub();
            return;
        }
        if (this->_stage > -1)
            for (const texts::PageSlot& slot : PAGE) g.drawString(std::string(slot.text), slot.x, slot.y);
    }
};

}  // namespace scripts
