#pragma once
// Recorded input for headless runs: a small text file of events, replayed into the stage frame by
// frame. One event per line, "FRAME EVENT VALUES"; '#' starts a comment, blank lines are skipped:
//
//   12 mousedown 400 240      keydown CODE, keyup CODE (platform key codes, Z = 90)
//   12 mouseup 400 240        mousedown, mouseup, mousemove, rightmousedown, rightmouseup,
//   20 keydown 90             middlemousedown, middlemouseup X Y (stage pixels)
//   30 wheel -1               wheel DELTA (at the pointer's position)
//   40 focuslost              focuslost, focusgained: the window loses or gains focus
//
// Events of one frame keep their order in the file.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Stage;

// A script that cannot be read; what() is "<source>:<line>: <fault>" (or names the file).
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptedEvent {
    int frame = 0;
    std::string type;  // as written: "keydown", "mousemove", "focuslost", ...
    double a = 0;      // key code, wheel delta or x
    double b = 0;      // y
};

class InputScript {
public:
    InputScript() = default;
    // `source` names the text in error messages. Throws InputScriptError at the first bad line.
    static InputScript parse(std::string_view text, const std::string& source);
    static InputScript load(const std::string& path);

    // Hands the events of `frame` to the stage, which dispatches them in its next runFrame.
    void inject(Stage& stage, int frame) const;

    // Sorted by frame, file order within a frame.
    const std::vector<ScriptedEvent>& events() const { return list; }

    // One line of the format (no newline) that parse reads back as `event`.
    static std::string format(const ScriptedEvent& event);
    // The script's name of a stage mouse event type ("mouseDown" -> "mousedown"); empty for a
    // type the format has no name for.
    static std::string nameOf(std::string_view stageType);

private:
    std::vector<ScriptedEvent> list;
};

}  // namespace platform
