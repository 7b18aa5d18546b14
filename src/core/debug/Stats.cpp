/*
 * Shows frame rate and memory use as three text rows above a scrolling graph. The constructor
 * prepares the labels and listens for the stage; being added builds the graph and starts the
 * per-frame update, and being removed undoes both. Most frames are only counted; once more than a
 * second has passed, one frame turns the count into a new graph column and new text.
 */
#include "core/debug/Stats.h"

#include <algorithm>
#include <cmath>

#include "core/debug/Colors.h"
#include "graphics/fonts/Label.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Matrix.h"
#include "platform/Stage.h"
#include "platform/System.h"

namespace zentrel {

namespace {
// Bitmap pixels need an alpha byte on top: 0x000033 becomes 0xFF000033.
constexpr uint32_t opaque(int rgb) {
    return 0xFF000000u | static_cast<uint32_t>(rgb);
}
}  // namespace

// The labels live in members and stay attached to the text sprite, so they outlast a removal from
// the stage and init() only has to add that sprite again.
Stats::Stats(bool alignRight) : text(std::make_shared<platform::Sprite>()), alignRight(alignRight) {
    // Three rows of the built-in font, one per line, packed into the top 50 pixels.
    const int colours[3] = {Colors::fps, Colors::mem, Colors::memmax};
    for (int i = 0; i < 3; ++i) {
        lines[i] = std::make_shared<Label>();
        lines[i]->set_fixedWidth(false);
        lines[i]->set_color(colours[i]);
        lines[i]->x = 2;
        lines[i]->y = 2 + i * 9;
        text->addChild(lines[i]);
    }
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { init(e); });
    addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event& e) { destroy(e); });
}

void Stats::init(platform::Event&) {
    _stage = platform::Stage::current();
    graphics.beginFill(Colors::bg);
    graphics.drawRect(0, 0, GRAPH_WIDTH, TEXT_HEIGHT);
    graphics.endFill();
    addChild(text);
    graph = std::make_shared<platform::BitmapData>(GRAPH_WIDTH, GRAPH_HEIGHT, false, opaque(Colors::bg));
    platform::Matrix down;
    // Moves the bitmap's origin below the text, so that its first row meets the top of the
    // rectangle drawn next. Later updates change only the bitmap's pixels and do not repeat this
    // drawing.
    down.translate(0, TEXT_HEIGHT);
    graphics.beginBitmapFill(graph, down);
    graphics.drawRect(0, TEXT_HEIGHT, GRAPH_WIDTH, GRAPH_HEIGHT);
    graphics.endFill();
    frameListener = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event& e) { update(e); });
}

void Stats::destroy(platform::Event&) {
    graphics.clear();
    while (numChildren() > 0) removeChildAt(0);
    if (graph) graph->dispose();
    // Without this, update() would keep running for an overlay whose bitmap has been disposed of;
    // init() registers a new listener and makes a new bitmap.
    removeEventListener(platform::Event::ENTER_FRAME, frameListener);
    frameListener = 0;
}

int Stats::normalizeMem(double m) const {
    // The fourth root squeezes a wide range into few rows: 100 gives 24, 1000 gives 45, and from
    // 1250 up the cap holds it at 48. Zero gives -2, which lands below the graph.
    return static_cast<int>(std::min(std::sqrt(std::sqrt(m * 5000)), 50.0) - 2);
}

void Stats::update(platform::Event&) {
    // Waits for the first frame because the stage's width is not known in the constructor.
    if (start && alignRight) {
        // The overlay is as wide as its graph.
        if (_stage) x = _stage->stageWidth() - GRAPH_WIDTH;
        start = false;
    }
    timer = platform::getTimer();
    // Until more than 1000 ms have passed since the last sample, a frame only raises the count and
    // leaves its time in ms, so the sampling frame can measure the gap to the frame before it.
    if (timer - 1000 <= ms_prev) {
        ++fps;
        ms = timer;
        return;
    }
    // Bytes to mebibytes, about 1 / 1048576.
    mem = static_cast<double>(platform::totalMemory()) * 0.000000954;
    mem_max = std::max(mem_max, mem);
    const double rate = _stage ? _stage->frameRate() : 60;
    // Rows count down from the top, so values are subtracted from the height. Half the stage's
    // frame rate gives 25 rows up, and the full rate or more gives 50.
    fps_graph = GRAPH_HEIGHT - static_cast<int>(std::min(50.0, fps / rate * 50));
    mem_graph = GRAPH_HEIGHT - normalizeMem(mem);
    mem_max_graph = GRAPH_HEIGHT - normalizeMem(mem_max);
    // One row for every 2 ms since the previous frame: a gap of 16 ms is drawn 8 rows up.
    ms_graph = GRAPH_HEIGHT - ((timer - ms) >> 1);

    if (graph && graph->width() == GRAPH_WIDTH) {
        // Scrolls the graph one column to the left by copying it onto itself; this must come
        // before the new points are set, or they would move too.
        graph->copyPixels(*graph, {1, 0, GRAPH_WIDTH - 1, GRAPH_HEIGHT}, {0, 0});
        graph->fillRect(rectangle, opaque(Colors::bg));
        // Later points win on a shared row; rows outside the graph are ignored by setPixel32.
        graph->setPixel32(XPOS, fps_graph, opaque(Colors::fps));
        graph->setPixel32(XPOS, mem_graph, opaque(Colors::mem));
        graph->setPixel32(XPOS, mem_max_graph, opaque(Colors::memmax));
        graph->setPixel32(XPOS, ms_graph, opaque(Colors::ms));
    }
    // Capped only after the graph has used the raw count, so the text never reads above 60.
    fps = std::min(fps, 60);
    fpsStr = "FPS: " + std::to_string(fps) + " / 60";
    memStr = "MEM: " + std::to_string(static_cast<long long>(std::floor(mem + 0.5)));
    memMaxStr = "MAX: " + std::to_string(static_cast<long long>(std::floor(mem_max + 0.5)));
    // Starts the next second; the count may be cleared only now that the text has been built from
    // it.
    ms_prev = timer;
    fps = 0;
    lines[0]->set_text(fpsStr);
    lines[1]->set_text(memStr);
    lines[2]->set_text(memMaxStr);
}

const platform::MemberTable& Stats::members() {
    using namespace platform;
    // Built once, on the first call, on top of Sprite's table. The strings are the names the
    // members are listed under, separate from the C++ identifiers.
    static const MemberTable table(Sprite::members(), {
                                                          field<&Stats::timer>("timer"),
                                                          field<&Stats::fps>("fps"),
                                                          field<&Stats::ms>("ms"),
                                                          field<&Stats::ms_prev>("ms_prev"),
                                                          field<&Stats::mem>("mem"),
                                                          field<&Stats::mem_max>("mem_max"),
                                                          field<&Stats::alignRight>("alignRight"),
                                                          field<&Stats::start>("start"),
                                                          field<&Stats::fps_graph>("fps_graph"),
                                                          field<&Stats::mem_graph>("mem_graph"),
                                                          field<&Stats::ms_graph>("ms_graph"),
                                                          field<&Stats::mem_max_graph>("mem_max_graph"),
                                                          field<&Stats::fpsStr>("fpsStr"),
                                                          field<&Stats::memStr>("memStr"),
                                                          field<&Stats::memMaxStr>("memMaxStr"),
                                                          operation<&Stats::normalizeMem>("normalizeMem"),
                                                      });
    return table;
}

}  // namespace zentrel
