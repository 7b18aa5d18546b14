#pragma once
// Row alignment of a label; any other value lays rows out as left-aligned.

namespace zentrel {

class TextAlign {
public:
    TextAlign() = delete;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int CENTER = 3;
};

}  // namespace zentrel
