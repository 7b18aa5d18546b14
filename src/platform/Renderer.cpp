#include "platform/Renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/BitmapData.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace platform {

namespace {

Renderer* currentRenderer = nullptr;

// Straight-alpha colours come in, with the colour transform's multipliers in aColor and its
// offsets in aColorOffset (127ths); the shader premultiplies so that every blend mode is one
// blend function on premultiplied colour. Built with COLOR_OFFSET defined or not: most draws
// have no offsets, and on a software rasteriser the extra varying costs every triangle. For the
// same reason a draw whose vertices all have one colour (the usual case: sprites of one alpha)
// takes that colour from a uniform (UNIFORM_COLOR) rather than interpolating it.
const char* vertexSource = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
attribute vec4 aColorOffset;
uniform vec2 uScale;
uniform vec2 uOffset;
varying vec2 vTexCoord;
#ifndef UNIFORM_COLOR
varying vec4 vColor;
#endif
#ifdef COLOR_OFFSET
varying vec4 vColorOffset;
#endif
void main() {
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
    vTexCoord = aTexCoord;
#ifndef UNIFORM_COLOR
    vColor = aColor;
#endif
#ifdef COLOR_OFFSET
    vColorOffset = aColorOffset / 127.0;
#endif
}
)";

const char* fragmentSource = R"(
uniform sampler2D uTexture;
varying vec2 vTexCoord;
#ifdef UNIFORM_COLOR
uniform vec4 uColor;
#define vColor uColor
#else
varying vec4 vColor;
#endif
#ifdef COLOR_OFFSET
varying vec4 vColorOffset;
#endif
void main() {
    vec4 c = texture2D(uTexture, vTexCoord) * vColor;
#ifdef COLOR_OFFSET
    c = clamp(c + vColorOffset, 0.0, 1.0);
#endif
    gl_FragColor = vec4(c.rgb * c.a, c.a);
}
)";

// DIFFERENCE, HARDLIGHT and OVERLAY depend on the colour below in a way no blend function can
// express: the target is copied to uBackdrop first and this shader composites (blending off).
// Backdrop colours are premultiplied, as the framebuffer holds them.
const char* backdropFragmentSource = R"(
uniform sampler2D uTexture;
uniform sampler2D uBackdrop;
uniform vec2 uTargetSize;
uniform int uMode;
varying vec2 vTexCoord;
varying vec4 vColor;
varying vec4 vColorOffset;
vec3 hardLight(vec3 top, vec3 bottom) {
    return mix(2.0 * top * bottom, 1.0 - 2.0 * (1.0 - top) * (1.0 - bottom), step(0.5, top));
}
void main() {
    vec4 s = clamp(texture2D(uTexture, vTexCoord) * vColor + vColorOffset, 0.0, 1.0);
    vec4 d = texture2D(uBackdrop, gl_FragCoord.xy / uTargetSize);
    vec3 below = d.a > 0.0 ? d.rgb / d.a : vec3(0.0);
    vec3 mixed = uMode == 0 ? abs(below - s.rgb) : uMode == 1 ? hardLight(s.rgb, below) : hardLight(below, s.rgb);
    vec3 c = s.a * (1.0 - d.a) * s.rgb + (1.0 - s.a) * d.rgb + s.a * d.a * mixed;
    gl_FragColor = vec4(c, s.a + d.a * (1.0 - s.a));
}
)";

// The backdrop shader's uMode of a mode, or -1 when a blend function draws it.
int backdropMode(BlendMode m) {
    switch (m) {
        case BlendMode::DIFFERENCE:
            return 0;
        case BlendMode::HARDLIGHT:
            return 1;
        case BlendMode::OVERLAY:
            return 2;
        default:
            return -1;
    }
}

GLuint compile(GLenum kind, const char* source, bool colorOffset, bool uniformColor) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {"#version 120\n", colorOffset ? "#define COLOR_OFFSET\n" : "",
                           uniformColor ? "#define UNIFORM_COLOR\n" : "", source};
    glShaderSource(s, 4, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        trace(std::string("Renderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

int toInt(double v) {
    if (!(v > -1e8)) return v != v ? 0 : -100000000;
    return v > 1e8 ? 100000000 : static_cast<int>(std::lround(v));
}

// LAYER has no drawing of its own and draws as NORMAL.
BlendMode drawnMode(BlendMode m) {
    switch (m) {
        case BlendMode::DIFFERENCE:
        case BlendMode::HARDLIGHT:
        case BlendMode::OVERLAY:
        case BlendMode::ADD:
        case BlendMode::MULTIPLY:
        case BlendMode::SCREEN:
        case BlendMode::SUBTRACT:
        case BlendMode::DARKEN:
        case BlendMode::LIGHTEN:
        case BlendMode::ERASE:
        case BlendMode::ALPHA:
        case BlendMode::INVERT:
            return m;
        default:
            return BlendMode::NORMAL;
    }
}

// The children of a big container (a layer of actors) lie far apart in memory, and a render
// touches each once: a node's fields are asked for a few children ahead, and its first child's
// (an actor's picture) half as far ahead, when the node itself is already at hand.
void prefetchObject(const DisplayObject* node) {
    const char* p = reinterpret_cast<const char*>(node);
    for (size_t offset = 0; offset < sizeof(Sprite); offset += 64) __builtin_prefetch(p + offset);
}

void prefetchAhead(DisplayObjectContainer& c, int i) {
    constexpr int kAhead = 8;
    const int n = c.numChildren();
    if (i + kAhead < n) prefetchObject(c.childAt(i + kAhead));
    if (i + kAhead / 2 < n) {
        DisplayObjectContainer* next = c.childAt(i + kAhead / 2)->asContainer();
        if (next && next->numChildren() > 0) prefetchObject(next->childAt(0));
    }
}

}  // namespace

Renderer::Renderer() {
    BitmapData::setReleaseListener([this](uint64_t serial) {
        std::lock_guard lock(releasedMutex);
        released.push_back(serial);
    });
}

Renderer::~Renderer() {
    BitmapData::setReleaseListener(nullptr);
    if (currentRenderer == this) currentRenderer = nullptr;
    for (auto& [serial, t] : textures) glDeleteTextures(1, &t.id);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (backdropTexture) glDeleteTextures(1, &backdropTexture);
    if (backdropProgram) glDeleteProgram(backdropProgram);
    if (buffers[0]) glDeleteBuffers(kBuffers, buffers);
    for (void* fence : framesInFlight) glDeleteSync(static_cast<GLsync>(fence));
    for (unsigned p : programs)
        if (p) glDeleteProgram(p);
}

Renderer* Renderer::current() {
    return currentRenderer;
}
void Renderer::setCurrent(Renderer* r) {
    currentRenderer = r;
}

// A program of the common vertex shader and the given fragment shader; 0 (logged) on failure.
static GLuint linkProgram(const char* fragment, bool colorOffset, bool uniformColor = false) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, colorOffset, uniformColor);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, colorOffset, uniformColor);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, 0, "aPosition");
    glBindAttribLocation(p, 1, "aTexCoord");
    glBindAttribLocation(p, 2, "aColor");
    glBindAttribLocation(p, 3, "aColorOffset");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        trace(std::string("Renderer: shader program does not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool Renderer::init() {
    for (int offsets = 0; offsets < kPrograms; ++offsets) {
        programs[offsets] = linkProgram(fragmentSource, offsets == 1, offsets == kUniformColor);
        if (!programs[offsets]) return false;
        locScale[offsets] = glGetUniformLocation(programs[offsets], "uScale");
        locOffset[offsets] = glGetUniformLocation(programs[offsets], "uOffset");
        glUseProgram(programs[offsets]);
        glUniform1i(glGetUniformLocation(programs[offsets], "uTexture"), 0);
    }
    locColor = glGetUniformLocation(programs[kUniformColor], "uColor");
    glUseProgram(0);
    glGenBuffers(kBuffers, buffers);
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const uint32_t white = 0xFFFFFFFF;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    return glGetError() == GL_NO_ERROR;
}

bool Renderer::makeBackdropProgram() {
    if (backdropProgram) return true;
    if (backdropFailed) return false;
    backdropProgram = linkProgram(backdropFragmentSource, true);
    if (!backdropProgram) {
        backdropFailed = true;  // logged once; those modes then draw as NORMAL
        return false;
    }
    backdropLocScale = glGetUniformLocation(backdropProgram, "uScale");
    backdropLocOffset = glGetUniformLocation(backdropProgram, "uOffset");
    backdropLocTargetSize = glGetUniformLocation(backdropProgram, "uTargetSize");
    backdropLocMode = glGetUniformLocation(backdropProgram, "uMode");
    glUseProgram(backdropProgram);
    glUniform1i(glGetUniformLocation(backdropProgram, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(backdropProgram, "uBackdrop"), 1);
    glUniform2f(backdropLocScale, projection[0], projection[1]);
    glUniform2f(backdropLocOffset, projection[2], projection[3]);
    glUniform2f(backdropLocTargetSize, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    glUseProgram(activeProgram);
    // On unit 1, where it is sampled: unit 0 holds the texture of the draw in progress.
    glActiveTexture(GL_TEXTURE1);
    glGenTextures(1, &backdropTexture);
    glBindTexture(GL_TEXTURE_2D, backdropTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void Renderer::freeReleased() {
    std::vector<uint64_t> gone;
    {
        std::lock_guard lock(releasedMutex);
        gone.swap(released);
    }
    for (uint64_t serial : gone) {
        auto it = textures.find(serial);
        if (it == textures.end()) continue;
        glDeleteTextures(1, &it->second.id);
        textures.erase(it);
    }
}

void Renderer::render(DisplayObject& root, int width, int height, std::optional<uint32_t> clearColor,
                      const Matrix& base, bool applyRootTransform, bool yDown) {
    if (inRender || !programs[0] || width <= 0 || height <= 0) return;
    if (clearColor) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(((*clearColor >> 16) & 0xFF) / 255.0f, ((*clearColor >> 8) & 0xFF) / 255.0f,
                     (*clearColor & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    begin(width, height, yDown);
    renderNode(root, base, ColorTransform{}, BlendMode::NORMAL, applyRootTransform);
    end();
}

void Renderer::walk(DisplayObject& root, int width, int height, const Matrix& base, bool applyRootTransform,
                    bool yDown) {
    if (inRender || width <= 0 || height <= 0) return;
    keptBefore = DisplayObjectContainer::keepDetached;
    DisplayObjectContainer::keepDetached = &detached;
    inRender = walking = true;
    // The culling by scroll rectangles reads the target's size.
    targetWidth = width;
    targetHeight = height;
    targetYDown = yDown;
    clip.reset();
    renderNode(root, base, ColorTransform{}, BlendMode::NORMAL, applyRootTransform);
    walking = inRender = false;
    DisplayObjectContainer::keepDetached = keptBefore;
    std::vector<std::shared_ptr<DisplayObject>> gone;
    gone.swap(detached);
}

namespace {

// Fences came with GL 3.2 and ARB_sync; a 2.1 context gets them where the driver offers either.
bool fencesSupported() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 3 || (major == 3 && minor >= 2)))
        return true;
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string_view name = "GL_ARB_sync";
    for (const char* at = list ? std::strstr(list, name.data()) : nullptr; at;
         at = std::strstr(at + 1, name.data()))
        if ((at == list || at[-1] == ' ') && (at[name.size()] == ' ' || at[name.size()] == '\0')) return true;
    return false;
}

}  // namespace

void Renderer::frameDone() {
    if (!fencesChecked) {
        fencesChecked = true;
        haveFences = fencesSupported();
    }
    GLsync fence = haveFences ? glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
    if (!fence) {
        glFinish();  // no fences: no frame is left in flight at all
        return;
    }
    framesInFlight.push_back(fence);
    while (framesInFlight.size() > static_cast<size_t>(kFramesInFlight)) {
        auto oldest = static_cast<GLsync>(framesInFlight.front());
        framesInFlight.pop_front();
        // The first wait flushes, so that the fence itself reaches the driver.
        GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
        while (glClientWaitSync(oldest, flags, 100'000'000) == GL_TIMEOUT_EXPIRED) flags = 0;
        glDeleteSync(oldest);
    }
}

void Renderer::begin(int width, int height, bool yDown) {
    keptBefore = DisplayObjectContainer::keepDetached;
    DisplayObjectContainer::keepDetached = &detached;
    beginTarget(width, height, yDown);
}

void Renderer::beginTarget(int width, int height, bool yDown) {
    freeReleased();
    inRender = true;
    targetWidth = width;
    targetHeight = height;
    targetYDown = yDown;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    projection[0] = 2.0f / width;
    projection[1] = yDown ? -2.0f / height : 2.0f / height;
    projection[2] = -1.0f;
    projection[3] = yDown ? 1.0f : -1.0f;
    if (backdropProgram) {
        glUseProgram(backdropProgram);
        glUniform2f(backdropLocScale, projection[0], projection[1]);
        glUniform2f(backdropLocOffset, projection[2], projection[3]);
        glUniform2f(backdropLocTargetSize, static_cast<float>(width), static_cast<float>(height));
    }
    for (int offsets = kPrograms - 1; offsets >= 0; --offsets) {
        glUseProgram(programs[offsets]);
        glUniform2f(locScale[offsets], projection[0], projection[1]);
        glUniform2f(locOffset[offsets], projection[2], projection[3]);
    }
    activeProgram = programs[0];
    uniformColorSet = false;
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glEnable(GL_BLEND);
    calls = 0;
    queuedCount = 0;
    commands.clear();
    clip.reset();
}

void Renderer::end() {
    submit();
    glBlendEquation(GL_FUNC_ADD);  // other GL code expects the default equation
    glDisable(GL_SCISSOR_TEST);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    // The offscreen driver only retires a frame's buffers when its commands are flushed; a
    // window's swap would flush, an offscreen one does not.
    glFlush();
    lastDrawCalls = calls;
    inRender = false;
    DisplayObjectContainer::keepDetached = keptBefore;
    // Freed here, after the walk; freeing may run destructors that change the display list.
    std::vector<std::shared_ptr<DisplayObject>> gone;
    gone.swap(detached);
}

void Renderer::renderNode(DisplayObject& node, const Matrix& parentMatrix, const ColorTransform& parentColor,
                          BlendMode parentBlend, bool applyTransform) {
    Matrix m = parentMatrix;
    ColorTransform color = parentColor;
    if (applyTransform) {
        if (!node.visible) return;
        m = node.localMatrix().concatenated(parentMatrix);
        if (node.alpha != 1 || !node.colorTransform.isIdentity()) {
            ColorTransform own = node.colorTransform;
            own.alphaMultiplier *= node.alpha;
            color = own.concatenated(parentColor);
        }
    }
    // Nothing of it can show (NaN counts as nothing).
    if (!(color.alphaMultiplier > 0) && !(color.alphaOffset > 0)) return;
    BlendMode blend = node.blendMode != BlendMode::NORMAL ? node.blendMode : parentBlend;
    std::optional<Clip> savedClip = clip;
    if (node.scrollRect) {
        const Rectangle& sr = *node.scrollRect;
        Point c[4] = {m.transformPoint({0, 0}), m.transformPoint({sr.width, 0}),
                      m.transformPoint({sr.width, sr.height}), m.transformPoint({0, sr.height})};
        double x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Point& p : c) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        int l = toInt(x0), t = toInt(y0), r = toInt(x1), b = toInt(y1);
        Clip outer = clip.value_or(Clip{0, 0, targetWidth, targetHeight});
        l = std::max(l, outer.x), t = std::max(t, outer.y);
        r = std::min(r, outer.x + outer.w), b = std::min(b, outer.y + outer.h);
        if (r <= l || b <= t || sr.isEmpty()) return;
        clip = Clip{l, t, r - l, b - t};
        m = Matrix{1, 0, 0, 1, -sr.x, -sr.y}.concatenated(m);
    }
    if (walking)
        node.contentWalked();
    else
        node.renderContent(*this, RenderState{m, color, blend});
    if (DisplayObjectContainer* c = node.asContainer()) {
        // Plain pointers: a child that drawing code takes out stays alive until the render ends
        // (keepDetached), and the count is read again after every child.
        for (int i = 0; i < c->numChildren(); ++i) {
            prefetchAhead(*c, i);
            renderNode(*c->childAt(i), m, color, blend, true);
        }
    }
    clip = savedClip;
}

void Renderer::drawView(const std::function<void()>& callback) {
    if (!inRender || intoImage) return;
    submit();
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    callback();
    // The view may have changed any of this.
    glViewport(0, 0, targetWidth, targetHeight);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(activeProgram);
    for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
    glEnable(GL_BLEND);
}

Renderer::Texture* Renderer::textureFor(const BitmapData& image) {
    Texture& t = textures[image.serial()];
    if (t.id && t.version == image.version()) return &t;
    if (!t.id) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.smooth = t.repeat = false;
    } else {
        glBindTexture(GL_TEXTURE_2D, t.id);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // 0xAARRGGBB words are B, G, R, A bytes in memory on little-endian machines.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    t.version = image.version();
    t.width = image.width();
    t.height = image.height();
    return &t;
}

Vertex* Renderer::reserve(size_t count) {
    const size_t need = queuedCount + count;
    if (need > queuedCapacity) {
        const size_t capacity = std::max({need, queuedCapacity * 2, size_t{4096}});
        std::unique_ptr<Vertex[]> bigger(new Vertex[capacity]);  // not zeroed: written before use
        if (queuedCount) std::memcpy(bigger.get(), queued.get(), queuedCount * sizeof(Vertex));
        queued = std::move(bigger);
        queuedCapacity = capacity;
    }
    return queued.get() + queuedCount;
}

namespace {

// A colour transform as drawTriangles applies it to vertex colours: multipliers 0..1 and
// offsets in 0..1 of the full channel.
struct VertexColor {
    float mul[4], off[4];
    explicit VertexColor(const ColorTransform& c)
        : mul{unit(c.redMultiplier), unit(c.greenMultiplier), unit(c.blueMultiplier),
              unit(c.alphaMultiplier)},
          off{offset(c.redOffset), offset(c.greenOffset), offset(c.blueOffset), offset(c.alphaOffset)} {}
    static float unit(double v) { return v > 0 ? (v < 1 ? static_cast<float>(v) : 1.0f) : 0.0f; }
    static float offset(double v) {
        return v > -255 ? (v < 255 ? static_cast<float>(v / 255) : 1.0f) : -1.0f;
    }

    // A vertex's multiplier byte and offset (127ths) through this transform.
    void apply(int i, uint8_t& multiplier, int8_t& offsetOut) const {
        if (mul[i] != 1) multiplier = static_cast<uint8_t>(multiplier * mul[i] + 0.5f);
        if (offsetOut == 0 && off[i] == 0) return;
        const float o = std::clamp(offsetOut / 127.0f * mul[i] + off[i], -1.0f, 1.0f) * 127.0f;
        offsetOut = static_cast<int8_t>(std::lround(o));
    }
};

// A vertex's multiplier bytes as one word (r in the low byte).
uint32_t packedColor(const Vertex& v) {
    return static_cast<uint32_t>(v.r) | static_cast<uint32_t>(v.g) << 8 | static_cast<uint32_t>(v.b) << 16 |
           static_cast<uint32_t>(v.a) << 24;
}

}  // namespace

void Renderer::drawTriangles(const BitmapData* image, bool smooth, bool repeat, BlendMode blend,
                             std::span<const Vertex> vertices, const Matrix& m, const ColorTransform& color) {
    if (!inRender || vertices.empty()) return;
    if (!(color.alphaMultiplier > 0) && !(color.alphaOffset > 0)) return;
    // A draw call counts vertices in an int.
    if (vertices.size() > static_cast<size_t>(std::numeric_limits<int>::max()) - queuedCount) return;
    State s;
    if (image) {
        if (image->width() <= 0 || image->height() <= 0) return;
        s.texture = image->serial();
        s.smooth = smooth;
        s.repeat = repeat;
        auto it = textures.find(image->serial());
        if (it == textures.end() || it->second.version != image->version()) {
            submit();  // what is queued was drawn with the image as it was
            textureFor(*image);
        }
    }
    s.blend = drawnMode(blend);
    s.colorOffset =
        color.redOffset != 0 || color.greenOffset != 0 || color.blueOffset != 0 || color.alphaOffset != 0;
    const bool fresh = commands.empty() || !(commands.back().state == s) || commands.back().clip != clip;
    if (fresh) commands.push_back(Command{s, clip, static_cast<int>(queuedCount), 0});
    const size_t n = vertices.size();
    Vertex* out = reserve(n);
    const Vertex* in = vertices.data();
    const bool plainColor = color.isIdentity();
    if (plainColor && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0) {
        std::memcpy(out, in, n * sizeof(Vertex));
    } else {
        const double ma = m.a, mb = m.b, mc = m.c, md = m.d, tx = m.tx, ty = m.ty;
        for (size_t i = 0; i < n; ++i) {
            out[i] = in[i];
            out[i].x = toFloat(ma * in[i].x + mc * in[i].y + tx);
            out[i].y = toFloat(mb * in[i].x + md * in[i].y + ty);
        }
        if (!plainColor) {
            const VertexColor vc(color);
            for (size_t i = 0; i < n; ++i) {
                Vertex& o = out[i];
                vc.apply(0, o.r, o.ro);
                vc.apply(1, o.g, o.go);
                vc.apply(2, o.b, o.bo);
                vc.apply(3, o.a, o.ao);
            }
        }
    }
    Command& command = commands.back();
    if (fresh) command.color = packedColor(out[0]);
    if (command.sameColor) {
        const uint32_t first = command.color;
        for (size_t i = 0; i < n; ++i) {
            if (packedColor(out[i]) != first) {
                command.sameColor = false;
                break;
            }
        }
    }
    queuedCount += n;
    command.count += static_cast<int>(n);
}

void Renderer::submit() {
    if (commands.empty()) return;
    // The whole queue goes up in one copy, into the buffer whose turn it is.
    const size_t bytes = queuedCount * sizeof(Vertex);
    const int i = nextBuffer;
    nextBuffer = (nextBuffer + 1) % kBuffers;
    glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
    if (bytes > bufferBytes[i]) {
        bufferBytes[i] = std::max({bytes + bytes / 2, size_t{64} << 10});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes[i]), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), queued.get());
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    // Whole numbers, not normalised: the shader divides by 127, exact at 0 and ±127.
    glVertexAttribPointer(3, 4, GL_BYTE, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, ro)));
    for (const Command& c : commands) draw(c);
    commands.clear();
    queuedCount = 0;
}

void Renderer::draw(const Command& command) {
    const State& state = command.state;
    GLuint tex = whiteTexture;
    if (state.texture) {
        auto it = textures.find(state.texture);
        if (it == textures.end()) return;
        Texture& t = it->second;
        tex = t.id;
        glBindTexture(GL_TEXTURE_2D, tex);
        if (t.smooth != state.smooth) {
            GLint f = state.smooth ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
            t.smooth = state.smooth;
        }
        if (t.repeat != state.repeat) {
            GLint w = state.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
            t.repeat = state.repeat;
        }
    } else {
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    if (command.clip) {
        glEnable(GL_SCISSOR_TEST);
        const Clip& c = *command.clip;
        glScissor(c.x, targetYDown ? targetHeight - (c.y + c.h) : c.y, c.w, c.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    ++calls;
    const bool uniform = !state.colorOffset && command.sameColor;
    if (const unsigned wanted = programs[uniform ? kUniformColor : state.colorOffset];
        wanted != activeProgram) {
        glUseProgram(wanted);
        activeProgram = wanted;
    }
    if (uniform && (!uniformColorSet || uniformColor != command.color)) {
        const uint32_t c = command.color;
        glUniform4f(locColor, (c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f,
                    (c >> 24) / 255.0f);
        uniformColor = c;
        uniformColorSet = true;
    }
    if (int mode = backdropMode(state.blend); mode >= 0 && makeBackdropProgram()) {
        drawOverBackdrop(mode, command);
        return;
    }
    // Colours arrive premultiplied. Alpha uses the same factors; it only matters for image
    // targets (BitmapData.draw).
    GLenum equation = GL_FUNC_ADD;
    switch (state.blend) {
        case BlendMode::ADD:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::MULTIPLY:
            glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::SCREEN:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
            break;
        // Destination minus source.
        case BlendMode::SUBTRACT:
            equation = GL_FUNC_REVERSE_SUBTRACT;
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        // The darker or lighter of each channel (exact for opaque sources).
        case BlendMode::DARKEN:
            equation = GL_MIN;
            break;
        case BlendMode::LIGHTEN:
            equation = GL_MAX;
            break;
        // The source's alpha clears the destination (ERASE) or is all that is kept of it (ALPHA).
        case BlendMode::ERASE:
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::ALPHA:
            glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
            break;
        // Inverts what is below where the source is opaque (exact for white sources).
        case BlendMode::INVERT:
            glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            break;
        default:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
    glBlendEquation(equation);
    glDrawArrays(GL_TRIANGLES, command.first, command.count);
}

void Renderer::drawOverBackdrop(int mode, const Command& command) {
    // The whole target as it is now; triangles of one batch that overlap each other all see
    // what was below the batch.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, backdropTexture);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, targetWidth, targetHeight, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(backdropProgram);
    glUniform1i(backdropLocMode, mode);
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, command.first, command.count);
    glEnable(GL_BLEND);
    glUseProgram(activeProgram);
}

std::shared_ptr<BitmapData> Renderer::readPixels(int width, int height, bool yDown, bool opaque) const {
    auto out = std::make_shared<BitmapData>(std::max(0, width), std::max(0, height), true, 0);
    if (width <= 0 || height <= 0) return out;
    std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    auto& px = out->mutablePixels();
    for (int y = 0; y < height; ++y) {
        int src = yDown ? height - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            uint32_t p = rows[static_cast<size_t>(src) * width + x];
            px[static_cast<size_t>(y) * width + x] = opaque ? (p | 0xFF000000u) : p;
        }
    }
    return out;
}

bool Renderer::drawInto(BitmapData& target, DisplayObject& source, const Matrix& matrix) {
    if (inRender || !programs[0]) {
        trace("BitmapData.draw: cannot draw into an image while the stage is being rendered");
        return false;
    }
    const int w = target.width(), h = target.height();
    if (w <= 0 || h <= 0) return false;
    GLint viewport[4], bound = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A post-processing pass may have the frame's framebuffer bound: it is given back after.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // A renderbuffer, not a texture: Mesa's llvmpipe drops draws into freshly made texture
    // framebuffers.
    GLuint rbo = 0, fbo = 0;
    glGenRenderbuffers(1, &rbo);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        intoImage = true;
        begin(w, h, false);
        // Start from the image itself, copied (no blending); the shader stores it premultiplied,
        // as the blend functions expect of the framebuffer.
        glDisable(GL_BLEND);
        drawTriangles(&target, false, false, BlendMode::NORMAL, imageQuad(w, h), Matrix{}, ColorTransform{});
        submit();
        glEnable(GL_BLEND);
        renderNode(source, matrix, ColorTransform{}, BlendMode::NORMAL, false);
        end();
        intoImage = false;
        std::vector<uint32_t> pre(static_cast<size_t>(w) * h);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pre.data());
        auto& px = target.mutablePixels();
        for (size_t i = 0; i < pre.size(); ++i) {
            uint32_t p = pre[i], a = p >> 24;
            if (a == 0) {
                px[i] = 0;
                continue;
            }
            auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            px[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
        if (!target.transparent())
            for (uint32_t& p : px) p |= 0xFF000000u;
    } else {
        trace("BitmapData.draw: offscreen framebuffer is not complete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &rbo);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return ok;
}

}  // namespace platform
