/*
 * Turns a full class name and an argument list into a transition: the package prefix is stripped,
 * the rest is looked up in a fixed table, and the matching row's function reads its arguments by
 * position and builds the object. A name that lacks the prefix or has no row is logged and gives
 * null. The table is constant, so calls share no changing state.
 */
#include "transitions/TransitionFactory.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/ConstructorArgs.h"
#include "platform/Log.h"
#include "transitions/BlindsTransition.h"
#include "transitions/BubblesTransition.h"
#include "transitions/CircleTransition.h"
#include "transitions/CrossfadeTransition.h"
#include "transitions/FadeInTransition.h"
#include "transitions/FadeOutTransition.h"
#include "transitions/PixelizeTransition.h"
#include "transitions/RectangleTransition.h"
#include "transitions/SlideTransition.h"

namespace zentrel {

namespace {

using Args = platform::ConstructorArgs;

using Maker = std::shared_ptr<Transition> (*)(const Args&);

constexpr std::string_view prefix = "com.zentrel.graphics.transitions.";

// A kind can be created by name only if it has a row here. The lambdas capture nothing, so they
// convert to plain function pointers; those building a derived class spell out the return type
// because the pointer's signature must match exactly.
const std::pair<std::string_view, Maker> makers[] = {
    {"Transition", [](const Args& a) { return std::make_shared<Transition>(a.number(0)); }},
    {"FadeOutTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<FadeOutTransition>(a.number(0), a.optionalInt(1));
     }},
    {"FadeInTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<FadeInTransition>(a.number(0), a.optionalInt(1));
     }},
    {"CrossfadeTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<CrossfadeTransition>(a.display(0), a.number(1));
     }},
    {"SlideTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<SlideTransition>(a.display(0), a.display(1), a.number(2), a.text(3));
     }},
    {"PixelizeTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<PixelizeTransition>(a.number(0), a.at(1).asInt(0), a.at(2).asInt(0));
     }},
    {"RectangleTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<RectangleTransition>(a.text(0), a.number(1), a.at(2).asInt(0));
     }},
    {"CircleTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<CircleTransition>(a.text(0), a.number(1), a.optionalInt(2));
     }},
    {"BubblesTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<BubblesTransition>(a.text(0), a.number(1), a.optionalInt(2),
                                                    a.optionalInt(3));
     }},
    {"BlindsTransition",
     [](const Args& a) -> std::shared_ptr<Transition> {
         return std::make_shared<BlindsTransition>(a.text(0), a.number(1), a.optionalInt(2),
                                                   a.at(3).asInt(0));
     }},
};

}  // namespace

std::shared_ptr<Transition> TransitionFactory::create(const std::string& className,
                                                      const platform::ValueList& args) {
    // The view borrows className's characters, so trimming it copies nothing and leaves the full
    // name intact for the log line.
    std::string_view name = className;
    if (name.starts_with(prefix)) {
        name.remove_prefix(prefix.size());
        for (const auto& [kind, make] : makers) {
            if (kind == name) return make(Args{args});
        }
    }
    // Reached by both failures: a bare "FadeOutTransition" ends here although it has a row,
    // because without the prefix the table is never searched.
    platform::trace("No transition class named \"" + className + "\"");
    return nullptr;
}

}  // namespace zentrel
