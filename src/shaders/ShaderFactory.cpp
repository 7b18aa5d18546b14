/*
 * Builds shader objects from a class name and a list of loosely typed arguments. create strips the
 * package prefix, looks the short name up in a table and calls the matching maker, which reads its
 * arguments by position and supplies defaults. A name that matches nothing is logged and gives
 * null. createCSB bypasses the table and hands an optional name and value to CSBShader::create.
 */
#include "shaders/ShaderFactory.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/ConstructorArgs.h"
#include "platform/Log.h"
#include "shaders/BloomShader.h"
#include "shaders/BlurShader.h"
#include "shaders/CSBShader.h"
#include "shaders/ExternalShader.h"
#include "shaders/GrainShader.h"
#include "shaders/GrayscaleShader.h"
#include "shaders/HueShader.h"
#include "shaders/InlineShader.h"
#include "shaders/InvertShader.h"
#include "shaders/ScanlineShader.h"
#include "shaders/SepiaShader.h"
#include "shaders/SharpenShader.h"
#include "shaders/TintShader.h"

namespace zentrel {

namespace {

using Args = platform::ConstructorArgs;
using Object = std::shared_ptr<platform::Object>;
using Maker = Object (*)(const Args&);

// Names must carry this prefix: "com.zentrel.graphics.shaders.HueShader" finds the entry
// "HueShader", while a bare "HueShader" is refused.
constexpr std::string_view prefix = "com.zentrel.graphics.shaders.";

// The lambdas capture nothing, so they convert to plain function pointers. Their defaults are
// written apart from those in the constructors' declarations and have to be kept in step, such as
// HueShader's 0.0 and true. make_shared matters too: PostProcess::enable needs a shared owner to
// add the pass to the root.
const std::pair<std::string_view, Maker> makers[] = {
    {"PostProcess",
     [](const Args& a) -> Object { return std::make_shared<PostProcess>(a.text(0), a.flag(1, false)); }},
    {"BasicShader", [](const Args&) -> Object { return std::make_shared<BasicShader>(); }},
    {"TintShader",
     [](const Args& a) -> Object {
         return std::make_shared<TintShader>(a.at(0).asInt(0), a.number(1, 1.0));
     }},
    {"SepiaShader", [](const Args&) -> Object { return std::make_shared<SepiaShader>(); }},
    {"InvertShader", [](const Args&) -> Object { return std::make_shared<InvertShader>(); }},
    {"HueShader",
     [](const Args& a) -> Object { return std::make_shared<HueShader>(a.number(0, 0.0), a.flag(1, true)); }},
    {"GrayscaleShader", [](const Args&) -> Object { return std::make_shared<GrayscaleShader>(); }},
    {"CSBShader",
     [](const Args& a) -> Object {
         return std::make_shared<CSBShader>(a.number(0, 1.0), a.number(1, 1.0), a.number(2, 1.0));
     }},
    {"InlineShader", [](const Args& a) -> Object { return std::make_shared<InlineShader>(a.text(0)); }},
    {"ExternalShader", [](const Args& a) -> Object { return std::make_shared<ExternalShader>(a.text(0)); }},
    {"SharpenShader",
     [](const Args& a) -> Object { return std::make_shared<SharpenShader>(a.number(0, 2.0)); }},
    {"ScanlineShader",
     [](const Args& a) -> Object { return std::make_shared<ScanlineShader>(a.number(0, 1.0)); }},
    {"GrainShader",
     [](const Args& a) -> Object {
         return std::make_shared<GrainShader>(a.number(0, 0.05), a.flag(1, false), a.number(2, 0.6),
                                              a.number(3, 1.6), a.number(4, 1.0));
     }},
    {"BlurShader",
     [](const Args& a) -> Object {
         return std::make_shared<BlurShader>(a.number(0, 2.0), a.number(1, 1.0), a.number(2, 1.0));
     }},
    {"BloomShader",
     [](const Args& a) -> Object {
         return std::make_shared<BloomShader>(a.number(0, 0.25), a.number(1, 0.004), a.number(2, 4),
                                              a.number(3, 3), a.number(4, 0.4), a.number(5, 0.6),
                                              a.number(6, 0.012), a.number(7, 0.009), a.number(8, 0.0075));
     }},
};

}  // namespace

std::shared_ptr<platform::Object> ShaderFactory::create(const std::string& className,
                                                        const platform::ValueList& args) {
    const std::string_view name(className);
    if (name.starts_with(prefix)) {
        const std::string_view shortName = name.substr(prefix.size());
        // The whole short name has to match, case included; the text after the prefix is not split
        // any further.
        for (const auto& [n, make] : makers)
            if (n == shortName) return make(Args{args});
    }
    platform::trace("ShaderFactory: no shader class named " + className);
    return nullptr;
}

// A null argument stays an empty optional instead of being turned into text or a number, so
// CSBShader::create can tell it from a given value.
std::shared_ptr<platform::Object> ShaderFactory::createCSB(const platform::ValueList& args) {
    const Args a{args};
    std::optional<std::string> name;
    if (!a.at(0).isNull()) name = a.at(0).asString();
    std::optional<double> value;
    if (!a.at(1).isNull()) value = a.at(1).asFloat(1.0);
    return CSBShader::create(name, value);
}

}  // namespace zentrel
