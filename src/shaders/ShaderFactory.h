#pragma once
// Makes the post-processing pass, the effect base and the effects by their full class name
// ("com.zentrel.graphics.shaders.TintShader") with the constructor's arguments in order. A
// missing or null argument takes the constructor's default where it has one, else 0 (or the
// empty text). Needs the stage's GL context.

#include <memory>
#include <string>

#include "platform/Value.h"

namespace zentrel {

class ShaderFactory {
public:
    ShaderFactory() = delete;
    // Null, with a log line naming the class, for a name that is none of them.
    static std::shared_ptr<platform::Object> create(const std::string& className,
                                                    const platform::ValueList& args);
    // CSBShader.create by name: (setting name or null, value or null).
    static std::shared_ptr<platform::Object> createCSB(const platform::ValueList& args);
};

}  // namespace zentrel
