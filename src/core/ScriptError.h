#pragma once
// An error that a script raises as text. Listener walks, messages and behaviour start-up log it
// and go on; every other exception passes on to the caller.

#include <stdexcept>
#include <string>

namespace zentrel {

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace zentrel
