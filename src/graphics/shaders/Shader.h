#pragma once
// One linked GPU program made from GLSL stage sources, in order. Failures are logged (the
// compile log; or the link log, the validate status and the GL error) and leave a program that
// is not linked, whose location lookups answer -1. Needs the window's GL context current.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrel {

class Shader {
public:
    struct Source {
        std::string src;
        bool fragment = false;  // else a vertex stage
    };

    explicit Shader(const std::vector<Source>& sources);
    virtual ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // One compiled stage of GL type `type`, or none (logged) when it does not compile.
    virtual std::optional<uint32_t> compile(const std::string& source, uint32_t type);
    virtual int32_t attribute(const std::string& name) const;
    virtual int32_t uniform(const std::string& name) const;
    virtual void bind() const;

    uint32_t program;
};

}  // namespace zentrel
