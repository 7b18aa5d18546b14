/*
 * Runs full-screen passes that can be chained: the scene is captured into a pass's texture, and
 * the pass draws that texture through its program into the next pass's framebuffer or the default
 * one. The constructor sets up the framebuffer, its attachments, the quad and the program, then
 * looks up the slots that draw uses later. Both capture and draw first compare the target size and
 * remake the attachments when it has changed. Named uniforms live in heap records that tweens
 * change in place and draw uploads. The by-name methods turn argument lists into calls of the
 * typed ones.
 */
#include "shaders/PostProcess.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <pugixml.hpp>

#include "core/Engine.h"
#include "io/MyAssets.h"
#include "motion/Actuate.h"
#include "platform/Assets.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Log.h"
#include "platform/Stage.h"

namespace zentrel {

namespace {

// What a pass whose own program did not build draws with: its picture unchanged.
const char* copyFragment = R"(
uniform sampler2D uImage0;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(uImage0, vTexCoord);
})";

// The size must be strictly greater, so an id that is just ".glslx" counts as a plain fragment
// program. The same test keeps the subtraction from wrapping below zero.
bool endsInGlslx(const std::string& id) {
    static const std::string ext = ".glslx";
    return id.size() > ext.size() && id.compare(id.size() - ext.size(), ext.size(), ext) == 0;
}

// The text of an element's only content (a text or character-data section).
std::string content(const pugi::xml_node& element) {
    // Only the first child counts. In pugixml an empty element gives a null node here, whose value
    // is the empty string.
    return element.first_child().value();
}

bool linked(const Shader& shader) {
    // Starts at 0 so that a query which fails and writes nothing counts as not linked.
    GLint ok = 0;
    glGetProgramiv(shader.program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

}  // namespace

const std::string PostProcess::vertexShader =
    "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
    "attribute vec4 aVertex;\nattribute vec2 aTexCoord;\nvarying vec2 vTexCoord;\n"
    "void main() {\n vTexCoord = aTexCoord;\n gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);\n}";

// Two triangles that cover clip space: corners from -1 to 1 go with texture coordinates from 0 to
// 1, so (-1, -1) samples (0, 0), the bottom left. Four floats a vertex give the 16-byte stride
// that draw uses; a change of layout has to be made in both places.
std::vector<float> PostProcess::vertices() {
    return {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
}

const platform::MemberTable& PostProcess::Uniform::members() {
    static const platform::MemberTable table(MemberObject::members(),
                                             {
                                                 platform::field<&Uniform::id>("id"),
                                                 platform::field<&Uniform::value>("value"),
                                             });
    return table;
}

// A current stage wins. Without one, full screen takes the screen resolution, and otherwise the
// project size is scaled and cut to whole pixels: a width of 333 at scale 1.5 gives 499.
void PostProcess::targetSize(int& width, int& height) {
    if (platform::Stage* s = platform::Stage::current()) {
        width = s->stageWidth();
        height = s->stageHeight();
        return;
    }
    if (Engine::engine && Engine::engine->isInFullScreen()) {
        width = static_cast<int>(platform::Stage::screenResolutionX());
        height = static_cast<int>(platform::Stage::screenResolutionY());
        return;
    }
    width = static_cast<int>(MyAssets::stageWidth * MyAssets::gameScale);
    height = static_cast<int>(MyAssets::stageHeight * MyAssets::gameScale);
}

PostProcess::PostProcess(const std::string& fragmentShader, bool literalText) {
    // Both callbacks hold a bare `this`, so neither may be called once the pass is gone. draw
    // advances the clock itself; `walked` advances it without drawing.
    render = [this](const platform::Rectangle&) { draw(); };
    walked = [this] { advanceTime(); };
    glGenFramebuffers(1, &framebuffer);
    // Needs the framebuffer name generated just above. Called from a constructor, this runs
    // PostProcess's own rebuild, createTexture and createRenderbuffer, even when a subclass
    // overrides them.
    rebuild();
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::vector<float> quad = vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(float)), quad.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Has to precede the lookups below, which read from `shader`; makeProgram leaves it set on
    // every path, with the copying program if need be.
    makeProgram(fragmentShader, literalText);
    imageUniform = shader->uniform("uImage0");
    timeUniform = shader->uniform("uTime");
    resolutionUniform = shader->uniform("uResolution");
    resolutionUsUniform = shader->uniform("uResolutionUs");
    vertexSlot = shader->attribute("aVertex");
    texCoordSlot = shader->attribute("aTexCoord");
}

// Gathers vertex and fragment sources, then links them; the flag in each Source is true for the
// fragment one. `sources` stays empty when the asset is missing, is not XML or lacks its fragment
// element. That case and a failed link both leave `built` false and end in the copying program.
void PostProcess::makeProgram(const std::string& fragmentShader, bool literalText) {
    std::vector<Shader::Source> sources;
    if (literalText) {
        sources = {{vertexShader, false}, {fragmentShader, true}};
    } else if (const std::optional<std::string> text = platform::Assets::getText(fragmentShader); !text) {
        platform::trace("PostProcess: no shader asset \"" + fragmentShader + "\"");
    } else if (endsInGlslx(fragmentShader)) {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_string(text->c_str());
        const pugi::xml_node first = doc.first_child();
        // pugixml lets a null node be queried and gives a null node back, so this lookup can come
        // before the parse result is tested.
        const pugi::xml_node fragment = first.child("fragment");
        if (!parsed || !first) {
            platform::trace("PostProcess: " + fragmentShader + " is not XML: " + parsed.description());
        } else if (!fragment) {
            platform::trace("PostProcess: " + fragmentShader + " has no fragment element");
        } else {
            const pugi::xml_node vertex = first.child("vertex");
            sources = {{vertex ? content(vertex) : vertexShader, false}, {content(fragment), true}};
        }
    } else {
        sources = {{vertexShader, false}, {*text, true}};
    }
    if (!sources.empty()) {
        shader = std::make_unique<Shader>(sources);
        built = linked(*shader);
    }
    if (!built) {
        // With no sources the reason has already been logged above, so only a failed link is
        // announced here.
        if (!sources.empty())
            platform::trace("PostProcess: the program did not build; the pass copies its picture");
        shader = std::make_unique<Shader>(
            std::vector<Shader::Source>{{vertexShader, false}, {copyFragment, true}});
    }
}

PostProcess::~PostProcess() {
    // Tweens were given raw pointers to these records, and the map frees them after this body, so
    // the tweens are stopped and unloaded while the records still exist.
    for (auto& [name, record] : uniforms) {
        motion::Actuate::stop(record.get(), {}, false, false);
        motion::Actuate::unloadForTarget(record.get());
    }
    // The program goes with `shader`.
    if (texture) glDeleteTextures(1, &texture);
    if (renderbuffer) glDeleteRenderbuffers(1, &renderbuffer);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (buffer) glDeleteBuffers(1, &buffer);
}

// Replaces both attachments. The framebuffer is bound first because the attaching calls act on
// whichever one is bound. It ends with framebuffer 0 and texture 0 bound, so a caller that wants
// to draw into a framebuffer must bind it afterwards.
void PostProcess::rebuild() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    if (renderbuffer) glDeleteRenderbuffers(1, &renderbuffer);
    texture = renderbuffer = 0;
    int w = 0, h = 0;
    targetSize(w, h);
    createTexture(w, h);
    createRenderbuffer(w, h);
    // Recorded even when the framebuffer turns out incomplete, so fitToTarget does not try again
    // each frame but waits for the size to change.
    builtWidth = w;
    builtHeight = h;
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    complete = status == GL_FRAMEBUFFER_COMPLETE;
    if (status == GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT)
        platform::trace("FRAMEBUFFER_INCOMPLETE_ATTACHMENT");
    else if (status == GL_FRAMEBUFFER_UNSUPPORTED)
        platform::trace("GL_FRAMEBUFFER_UNSUPPORTED");
    else if (!complete)
        platform::trace("Check frame buffer: " + std::to_string(status));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Attaches to the framebuffer bound at the time and leaves the new texture bound; rebuild does the
// binding before and the unbinding after. The storage starts without defined content, and capture
// or an earlier pass clears it before drawing.
void PostProcess::createTexture(int width, int height) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // Clamping keeps samples at the border from blending with the opposite edge. The minifying
    // filter must be one without mipmaps: none are made, and GL's default filter would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

// Like createTexture, this acts on the bound framebuffer. Width and height are to be the
// texture's, since both attach to the same framebuffer.
void PostProcess::createRenderbuffer(int width, int height) {
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
}

void PostProcess::fitToTarget() {
    int w = 0, h = 0;
    targetSize(w, h);
    if (w != builtWidth || h != builtHeight) rebuild();
}

void PostProcess::capture() {
    // Must come before the bind below, since a rebuild ends with framebuffer 0 bound.
    fitToTarget();
    if (!complete) return;  // the stage draws where it would without the pass
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (platform::Stage* s = platform::Stage::current()) glViewport(0, 0, s->stageWidth(), s->stageHeight());
    // Without this, the last frame's picture would show through wherever the stage draws nothing,
    // and its depths could reject new drawing.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A stored name only has its value replaced, so the record keeps its address and a running tween
// still points at it. A new name is stored only if the program has such a uniform; otherwise the
// call does nothing.
void PostProcess::setUniform(const std::string& name, double value) {
    if (auto it = uniforms.find(name); it != uniforms.end()) {
        it->second->value = value;
        return;
    }
    const int32_t id = shader->uniform(name);
    if (id != -1) uniforms.emplace(name, std::make_unique<Uniform>(id, value));
}

double PostProcess::getUniform(const std::string& name) const {
    auto it = uniforms.find(name);
    return it == uniforms.end() ? -1.0 : it->second->value;
}

void PostProcess::tweenUniform(const std::string& name, double targetValue, double duration,
                               motion::Ease ease) {
    auto it = uniforms.find(name);
    if (it == uniforms.end()) return;
    // The tween changes `value` in the record itself, and the next draw uploads whatever it then
    // holds.
    auto tween = motion::Actuate::tween(it->second.get(), duration,
                                        motion::Actuate::properties({{"value", targetValue}}));
    if (tween && ease) tween->ease(ease);
}

// renderTo keeps the bare GL name and `next` a weak reference, so linking does not keep the next
// pass alive, and draw can tell when the name has outlived its owner. If nextPass is not held by a
// shared_ptr, `next` is empty and draw goes to the default framebuffer.
PostProcess* PostProcess::set_to(PostProcess* nextPass) {
    renderTo = nextPass ? nextPass->framebuffer : defaultFramebuffer;
    next = nextPass ? nextPass->weak_from_this() : std::weak_ptr<platform::DisplayObject>();
    return nextPass;
}

// The root takes a shared pointer, so the pass must already be owned by one. When that or the root
// is lacking, nothing is added, but the target is still set.
void PostProcess::enable(PostProcess* nextPass) {
    std::shared_ptr<platform::DisplayObject> self = weak_from_this().lock();
    if (!Engine::engine || !Engine::engine->root || !self) {
        platform::trace("PostProcess.enable: no engine root, or the pass is not shared");
    } else {
        platform::DisplayObjectContainer* root = Engine::engine->root;
        root->addChildAt(self, root->numChildren());
    }
    set_to(nextPass);
}

void PostProcess::advanceTime() {
    // With 16 ms elapsed and a timeScale of 0.5 the clock gains 8 ms; a timeScale of 0 holds it
    // still.
    time += timeScale * Engine::elapsedTime;
}

void PostProcess::draw() {
    // Comes before the early return, so the clock runs on even while the framebuffer is
    // incomplete.
    advanceTime();
    fitToTarget();
    if (!complete) return;  // its picture never came: the frame goes on without it
    // Into the next pass only while that pass lives, is drawn itself (on the stage) and can
    // take it; else onto the screen, so that the picture is never lost.
    GLuint target = renderTo;
    if (target != defaultFramebuffer) {
        auto* nextPass = dynamic_cast<PostProcess*>(next.lock().get());
        // The name comparison catches a renderTo that was assigned apart from set_to and so no
        // longer belongs to `next`.
        if (!nextPass || nextPass->framebuffer != renderTo || !nextPass->usable() || !nextPass->stage())
            target = defaultFramebuffer;
    }
    // Bound only now because fitToTarget may have rebuilt and left framebuffer 0 bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    int w = 0, h = 0;
    targetSize(w, h);
    glViewport(0, 0, w, h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(shader->program);
    // A slot is -1 when the program has no such attribute, and the cast would turn that into a
    // huge index, hence the tests here and below.
    if (vertexSlot >= 0) glEnableVertexAttribArray(static_cast<GLuint>(vertexSlot));
    if (texCoordSlot >= 0) glEnableVertexAttribArray(static_cast<GLuint>(texCoordSlot));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // With a buffer bound, the last argument is a byte offset into it, not an address: 0 for x and
    // y, 8 for u and v.
    if (vertexSlot >= 0)
        glVertexAttribPointer(static_cast<GLuint>(vertexSlot), 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    if (texCoordSlot >= 0)
        glVertexAttribPointer(static_cast<GLuint>(texCoordSlot), 2, GL_FLOAT, GL_FALSE, 16,
                              reinterpret_cast<void*>(8));
    int stageW = w, stageH = h;
    if (platform::Stage* s = platform::Stage::current()) stageW = s->stageWidth(), stageH = s->stageHeight();
    // The 0 names the texture unit made active above. These uploads need the program in use, and
    // GL ignores a location of -1, so uniforms need no test as the attribute slots do.
    glUniform1i(imageUniform, 0);
    glUniform1f(timeUniform, static_cast<float>(time));
    glUniform2f(resolutionUniform, static_cast<float>(stageW), static_cast<float>(stageH));
    // uResolutionUs is the size with the game scale taken out, cut to whole numbers: 960 by 640 at
    // scale 1.5 gives 640 by 426. A scale of 0 or less counts as 1, which avoids a division by
    // zero.
    const double scale = MyAssets::gameScale > 0 ? MyAssets::gameScale : 1.0;
    glUniform2f(resolutionUsUniform, static_cast<float>(static_cast<int>(stageW / scale)),
                static_cast<float>(static_cast<int>(stageH / scale)));
    // Uploaded last, so a stored uniform named like a built-in one, such as uTime, overrides the
    // value set above.
    for (const auto& [name, record] : uniforms) glUniform1f(record->id, static_cast<float>(record->value));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // The buffer, texture, attribute arrays and program are released so that later drawing does
    // not inherit them. The framebuffer and viewport are not reset: `target` stays bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (vertexSlot >= 0) glDisableVertexAttribArray(static_cast<GLuint>(vertexSlot));
    if (texCoordSlot >= 0) glDisableVertexAttribArray(static_cast<GLuint>(texCoordSlot));
    glUseProgram(0);
    // Every error is drained, so an older one cannot hide the one that matters.
    bool invalidFramebuffer = false;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        invalidFramebuffer = invalidFramebuffer || e == GL_INVALID_FRAMEBUFFER_OPERATION;
    if (invalidFramebuffer) platform::trace("INVALID_FRAMEBUFFER_OPERATION!!");
}

// An object that is not a PostProcess casts to null and so selects the default framebuffer, yet
// the argument itself is still what is returned.
platform::Value PostProcess::setToByName(const platform::ValueList& args) {
    auto* nextPass = args.empty() ? nullptr : dynamic_cast<PostProcess*>(args[0].objectRef().get());
    set_to(nextPass);
    return args.empty() ? platform::Value() : args[0];
}

platform::Value PostProcess::enableByName(const platform::ValueList& args) {
    enable(args.empty() ? nullptr : dynamic_cast<PostProcess*>(args[0].objectRef().get()));
    return {};
}

// Needs a name and a target value, else it does nothing. The duration falls back to 1 second, and
// no ease can be passed this way, so the default one applies.
platform::Value PostProcess::tweenUniformByName(const platform::ValueList& args) {
    if (args.size() < 2) return {};
    tweenUniform(args[0].asString(), args[1].asFloat(0), args.size() > 2 ? args[2].asFloat(1.0) : 1.0);
    return {};
}

namespace {
// `to` is written only: it has no storage to read.
void writeTo(platform::MemberObject& o, const platform::Value& v) {
    // The cast is unchecked: it relies on `o` being a PostProcess, which is why this setter
    // belongs in that class's table.
    static_cast<PostProcess&>(o).set_to(dynamic_cast<PostProcess*>(v.objectRef().get()));
}
}  // namespace

const platform::MemberTable& PostProcess::members() {
    static const platform::MemberTable table(
        OpenGLView::members(),
        {
            platform::Member{"to", nullptr, &writeTo, nullptr},
            platform::operation<&PostProcess::setUniform>("setUniform"),
            platform::operation<&PostProcess::getUniform>("getUniform"),
            platform::method<&PostProcess::tweenUniformByName>("tweenUniform"),
            platform::method<&PostProcess::setToByName>("set_to"),
            platform::method<&PostProcess::enableByName>("enable"),
            platform::operation<&PostProcess::rebuild>("rebuild"),
            platform::operation<&PostProcess::createRenderbuffer>("createRenderbuffer"),
            platform::operation<&PostProcess::createTexture>("createTexture"),
            platform::operation<&PostProcess::capture>("capture"),
            platform::field<&PostProcess::time>("time"),
            platform::field<&PostProcess::timeScale>("timeScale"),
        });
    return table;
}

}  // namespace zentrel
