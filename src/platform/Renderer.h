#pragma once
// The OpenGL renderer: draws a display list into the current framebuffer as batches of
// textured triangles. A new draw call starts only when the texture (or its sampling), the
// blend mode or the clip rectangle changes. Textures are uploaded from BitmapData on first use
// and again when the image's version() changes; they are freed when the image is disposed or
// destroyed. Needs a current OpenGL 2.1 context; the Stage owns the one renderer of a process.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/ColorTransform.h"
#include "platform/Graphics.h"
#include "platform/Matrix.h"

namespace platform {

class BitmapData;
class DisplayObject;

// What a display object's content is drawn under: transform from its coordinates to target
// pixels, colour transform accumulated down the tree (alphas in its alpha multiplier) and
// blend mode.
struct RenderState {
    Matrix matrix;
    ColorTransform color;
    BlendMode blend = BlendMode::NORMAL;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shader and creates the buffers; false (with a log line) when that fails.
    bool init();

    // Draws `root` and its descendants into the current framebuffer of width × height pixels,
    // after clearing it to `clearColor` (0xRRGGBB) when given. `base` maps the root's parent
    // coordinates to target pixels; with applyRootTransform false the root's own position,
    // scale, rotation, alpha and visibility are ignored. yDown: the target's first row is its
    // top (the window); false for image targets, whose first row is GL's bottom row.
    void render(DisplayObject& root, int width, int height, std::optional<uint32_t> clearColor,
                const Matrix& base, bool applyRootTransform, bool yDown);
    // Visits what render would draw, in the same order and with the same culling, but draws
    // nothing: each object met runs contentWalked instead of renderContent. The frame of a
    // headless run that nobody looks at costs this walk, not the rasterizer's time.
    void walk(DisplayObject& root, int width, int height, const Matrix& base, bool applyRootTransform,
              bool yDown);

    // Marks the end of a frame sent to the driver. At most kFramesInFlight frames may still be
    // in the driver's hands: a slow rasterizer makes the caller wait here rather than let the
    // queued frames (and the memory that holds them) pile up.
    void frameDone();
    static constexpr int kFramesInFlight = 2;

    // Queues triangles (positions in the content's coordinates) for the current render, under
    // `matrix` and then `color`. texture null = plain colour. Colour multipliers above 1 draw
    // as 1.
    void drawTriangles(const BitmapData* texture, bool smooth, bool repeat, BlendMode blend,
                       std::span<const Vertex> vertices, const Matrix& matrix, const ColorTransform& color);

    // Runs a view's own GL drawing at this point of the render: what is queued is drawn first,
    // the callback gets GL with blending and scissoring off, and the renderer takes its state
    // back afterwards (the framebuffer the callback left bound stays bound). Nothing while
    // drawing into an image.
    void drawView(const std::function<void()>& callback);

    // Draw calls issued by the last render.
    int drawCalls() const { return lastDrawCalls; }

    // Reads the current framebuffer back (0xAARRGGBB). yDown as for render; opaque forces alpha 255.
    std::shared_ptr<BitmapData> readPixels(int width, int height, bool yDown, bool opaque) const;

    // Renders `source` over the image `target` (an offscreen framebuffer, read back).
    bool drawInto(BitmapData& target, DisplayObject& source, const Matrix& matrix);

    // The renderer of the stage, null when there is none.
    static Renderer* current();
    static void setCurrent(Renderer* renderer);

private:
    struct Texture {
        unsigned id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = false, repeat = false;
    };
    struct State {
        uint64_t texture = 0;  // image serial, 0 = plain colour
        bool smooth = false, repeat = false;
        BlendMode blend = BlendMode::NORMAL;
        bool colorOffset = false;  // drawn with the program that adds colour offsets
        bool operator==(const State&) const = default;
    };
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;  // target pixels, y down
        bool operator==(const Clip&) const = default;
    };
    // One draw call: a run of queued vertices drawn with one state and clip.
    struct Command {
        State state;
        std::optional<Clip> clip;
        int first = 0, count = 0;
        // Every vertex has the multiplier bytes `color` (r in the low byte).
        bool sameColor = true;
        uint32_t color = 0;
    };

    // Without and with colour offsets (most draws have none), and with one colour for the whole
    // draw from a uniform; the one in use.
    static constexpr int kUniformColor = 2, kPrograms = 3;
    unsigned programs[kPrograms] = {}, activeProgram = 0;
    int locColor = -1;
    uint32_t uniformColor = 0;
    bool uniformColorSet = false;
    unsigned whiteTexture = 0;
    // DIFFERENCE, HARDLIGHT and OVERLAY; made when one of them is first drawn.
    unsigned backdropProgram = 0, backdropTexture = 0;
    bool backdropFailed = false;
    int locScale[kPrograms] = {-1, -1, -1}, locOffset[kPrograms] = {-1, -1, -1};
    int backdropLocScale = -1, backdropLocOffset = -1, backdropLocTargetSize = -1, backdropLocMode = -1;
    float projection[4] = {};  // scale x, y and offset x, y of the current target
    std::unordered_map<uint64_t, Texture> textures;
    std::mutex releasedMutex;
    std::vector<uint64_t> released;
    // The vertices queued since the last submit, in one block that only grows (never cleared
    // on growth: every vertex is written before it is sent), and the draw calls over them.
    std::unique_ptr<Vertex[]> queued;
    size_t queuedCount = 0, queuedCapacity = 0;
    std::vector<Command> commands;
    // Vertex buffers taken in turn, one per submit, each written in place: by the time one comes
    // round again the draws that read it are done, so the driver neither waits nor allocates.
    // (Orphaning one buffer instead costs a fresh allocation, and its page faults, per frame.)
    static constexpr int kBuffers = 3;
    unsigned buffers[kBuffers] = {};
    size_t bufferBytes[kBuffers] = {};  // size of each buffer's storage
    int nextBuffer = 0;
    std::optional<Clip> clip;
    bool inRender = false;
    bool intoImage = false;  // drawInto is running
    std::vector<std::shared_ptr<DisplayObject>> detached;
    std::vector<std::shared_ptr<DisplayObject>>* keptBefore = nullptr;
    bool targetYDown = true;
    int targetWidth = 0, targetHeight = 0;
    int calls = 0, lastDrawCalls = 0;
    bool walking = false;  // walk is running: nothing is drawn
    // The fences of the frames sent and not yet known finished, oldest first (GLsync handles).
    std::deque<void*> framesInFlight;
    bool fencesChecked = false, haveFences = false;

    // begin keeps the children detached during the render alive until end.
    void begin(int width, int height, bool yDown);
    void beginTarget(int width, int height, bool yDown);
    void end();
    void renderNode(DisplayObject& node, const Matrix& parentMatrix, const ColorTransform& parentColor,
                    BlendMode parentBlend, bool applyTransform);
    Vertex* reserve(size_t count);
    void submit();
    void draw(const Command& command);
    void drawOverBackdrop(int mode, const Command& command);
    bool makeBackdropProgram();
    Texture* textureFor(const BitmapData& image);
    void freeReleased();
};

}  // namespace platform
