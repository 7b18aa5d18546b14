#pragma once
// The performance overlay: frame rate, memory and memory peak as three coloured text lines over
// a 70 × 50 graph that gains one column per refresh (about once a second). It counts the
// display's own frames, not the engine's steps, and lives on the stage for the whole run.

#include <memory>
#include <string>

#include "platform/BitmapData.h"
#include "platform/EventDispatcher.h"
#include "platform/Members.h"
#include "platform/Rectangle.h"
#include "platform/Sprite.h"

namespace platform {
class Stage;
}

namespace zentrel {

class Label;

class Stats : public platform::Sprite {
public:
    static constexpr int GRAPH_WIDTH = 70;
    static constexpr int XPOS = 69;
    static constexpr int GRAPH_HEIGHT = 50;
    static constexpr int TEXT_HEIGHT = 50;

    explicit Stats(bool alignRight = true);

    // On "addedToStage": draws the background and the graph and starts counting frames.
    void init(platform::Event& e);
    // On "removedFromStage": clears the drawing, drops the graph and stops counting.
    void destroy(platform::Event& e);
    // On "enterFrame": counts the frame, or refreshes when more than a second has passed.
    void update(platform::Event& e);
    // The graph height of a memory value in megabytes: −2 for 0, at most 48.
    int normalizeMem(double m) const;

    // The readout: one label per line, in the line's colour.
    std::shared_ptr<platform::Sprite> text;
    int timer = 0;
    int fps = 0;
    int ms = 0;
    int ms_prev = 0;
    double mem = 0;
    double mem_max = 0;
    std::shared_ptr<platform::BitmapData> graph;
    platform::Rectangle rectangle{XPOS, 0, 1, GRAPH_HEIGHT};
    bool alignRight;
    bool start = true;
    int fps_graph = 0;
    int mem_graph = 0;
    int ms_graph = 0;
    int mem_max_graph = 0;
    platform::Stage* _stage = nullptr;
    std::string fpsStr;
    std::string memStr;
    std::string memMaxStr;

    static const platform::MemberTable& members();
    const platform::MemberTable& memberTable() const override { return members(); }

private:
    std::shared_ptr<Label> lines[3];
    platform::ListenerId frameListener = 0;
};

}  // namespace zentrel
