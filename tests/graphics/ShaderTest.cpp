// GPU programs built from GLSL stages on the offscreen stage's GL context: the locations of a
// linked program, and the log lines and unlinked program of each kind of failure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/StageFixture.h"
#include "graphics/shaders/Shader.h"
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/Log.h"

using namespace zentrel;

namespace {

class ShaderTest : public testsupport::StageTest {};

const std::string VERTEX = R"(
attribute vec2 aPosition;
varying vec2 vTexCoord;
void main() {
    vTexCoord = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
})";

const std::string FRAGMENT = R"(
uniform sampler2D uImage0;
uniform float uTime;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(uImage0, vTexCoord) * uTime;
})";

// Writes the vertex position, which a fragment stage has not.
const std::string VERTEX_ONLY = "void main() { gl_Position = vec4(0.0); }";

const std::string BROKEN = "void main() { this is not GLSL }";

// Two fragment stages that each define main: each compiles, the link fails.
const std::string OTHER_MAIN = "void main() { gl_FragColor = vec4(1.0); }";

TEST_F(ShaderTest, ALinkedProgramAnswersItsLocations) {
    platform::LogCapture log;
    Shader shader({Shader::Source{VERTEX}, {FRAGMENT, true}});  // no fragment flag: a vertex stage
    EXPECT_NE(shader.program, 0u);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_GE(shader.attribute("aPosition"), 0);
    EXPECT_GE(shader.uniform("uImage0"), 0);
    EXPECT_GE(shader.uniform("uTime"), 0);
    EXPECT_EQ(shader.uniform("uMissing"), -1);
    EXPECT_EQ(shader.attribute("aMissing"), -1);
    shader.bind();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<uint32_t>(current), shader.program);
    glUseProgram(0);
}

TEST_F(ShaderTest, Failures) {
    struct Case {
        const char* what;
        std::vector<Shader::Source> sources;
        size_t logLines;
        bool linkLines;  // the link log, then VALIDATE_STATUS and ERROR
    };
    const std::vector<Case> cases = {
        {"the first stage does not compile", {{BROKEN, true}, {VERTEX, false}}, 1, false},
        {"the fragment stage does not compile", {{VERTEX, false}, {BROKEN, true}}, 1, false},
        {"a vertex-only source as a fragment stage does not compile", {{VERTEX_ONLY, true}}, 1, false},
        {"two mains do not link", {{OTHER_MAIN, true}, {OTHER_MAIN, true}, {VERTEX, false}}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LogCapture log;
        Shader shader(c.sources);
        const auto lines = log.texts();
        ASSERT_EQ(lines.size(), c.logLines);
        if (c.linkLines) {
            EXPECT_TRUE(lines[1].find("VALIDATE_STATUS: ") != std::string::npos) << lines[1];
            EXPECT_TRUE(lines[2].find("ERROR: ") != std::string::npos) << lines[2];
        }
        EXPECT_EQ(shader.attribute("aPosition"), -1);
        EXPECT_EQ(shader.uniform("uTime"), -1);
        GLint linked = 1;
        glGetProgramiv(shader.program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, 0);
    }
}

// The vertex stage compiled before a failing fragment stage stays attached to the program.
TEST_F(ShaderTest, StagesBeforeAFailureStayAttached) {
    platform::LogCapture log;
    Shader shader({{VERTEX, false}, {BROKEN, true}});
    GLint attached = 0;
    glGetProgramiv(shader.program, GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 1);
}

}  // namespace
