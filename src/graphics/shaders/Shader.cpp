/*
 * Builds a GPU program from GLSL sources and sends GL's own messages to the trace when a step
 * fails. The constructor runs the whole path: compile() turns each source into a stage, the stage
 * is attached, and the program is linked once all are in. The lookups and bind() then work on the
 * stored program id, which the destructor gives back.
 */
#include "graphics/shaders/Shader.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/Log.h"

namespace zentrel {

namespace {
// GL's length counts the closing zero, so the buffer is made that long and the zero dropped
// afterwards: a 20-character log reports 21 and returns 20 characters. A length of 0 skips the
// second call.
std::string shaderLog(GLuint stage) {
    GLint length = 0;
    glGetShaderiv(stage, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(stage, length, nullptr, text.data());
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, text.data());
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}
}  // namespace

Shader::Shader(const std::vector<Source>& sources) : program(glCreateProgram()) {
    for (const auto& source : sources) {
        // Inside a constructor this call reaches Shader's own compile(), even when a derived class
        // overrides it.
        const auto stage = compile(source.src, source.fragment ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER);
        if (!stage) return;  // not linked: the stages so far stay attached
        glAttachShader(program, *stage);
        // GL only marks an attached stage for deletion and frees it with the program, so the id
        // need not be kept.
        glDeleteShader(*stage);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        platform::trace(programLog(program));
        GLint validated = 0;
        glGetProgramiv(program, GL_VALIDATE_STATUS, &validated);
        platform::trace("VALIDATE_STATUS: " + std::to_string(validated));
        platform::trace("ERROR: " + std::to_string(glGetError()));
    }
}

Shader::~Shader() {
    // The program and its stages go with the last user of the shader.
    if (program != 0) glDeleteProgram(program);
}

std::optional<uint32_t> Shader::compile(const std::string& source, uint32_t type) {
    const GLuint stage = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint compiled = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        platform::trace(shaderLog(stage));
        glDeleteShader(stage);  // a stage that failed to compile is no use to anyone
        return std::nullopt;
    }
    return stage;
}

int32_t Shader::attribute(const std::string& name) const {
    return glGetAttribLocation(program, name.c_str());
}

int32_t Shader::uniform(const std::string& name) const {
    return glGetUniformLocation(program, name.c_str());
}

void Shader::bind() const {
    glUseProgram(program);
}

}  // namespace zentrel
