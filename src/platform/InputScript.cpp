/*
 * Turns text scripts of input events into a list sorted by frame, and hands the events of one
 * frame to the stage on request. The KINDS table ties reading, writing and replay together: parse
 * checks names and value counts against it, format writes by it, and inject takes the stage's
 * mouse types from it. load feeds a file to parse, which throws at the first bad line. inject
 * keeps no position between calls, so frames may be asked for in any order or more than once.
 */
#include "platform/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Event.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// `values` is the exact number of values after the event name, at most two because ScriptedEvent
// has only a and b.
struct EventKind {
    const char* name;
    const char* stageType;  // the stage's mouse event type; null for keys and the wheel
    int values;
};

// inject compares event types with the names of the rows that have no stage type, so a new row of
// that sort needs its own branch there; a new mouse row works from the table alone.
constexpr EventKind KINDS[] = {
    {"keydown", nullptr, 1},
    {"keyup", nullptr, 1},
    {"wheel", nullptr, 1},
    {"mousedown", MouseEvent::MOUSE_DOWN, 2},
    {"mouseup", MouseEvent::MOUSE_UP, 2},
    {"mousemove", MouseEvent::MOUSE_MOVE, 2},
    {"rightmousedown", MouseEvent::RIGHT_MOUSE_DOWN, 2},
    {"rightmouseup", MouseEvent::RIGHT_MOUSE_UP, 2},
    {"middlemousedown", MouseEvent::MIDDLE_MOUSE_DOWN, 2},
    {"middlemouseup", MouseEvent::MIDDLE_MOUSE_UP, 2},
    {"focuslost", nullptr, 0},
    {"focusgained", nullptr, 0},
};

const EventKind* kindOf(std::string_view name) {
    for (const EventKind& k : KINDS)
        if (name == k.name) return &k;
    return nullptr;
}

// The whole word must be used up, so "12x" fails, as do "+12" and numbers too large for long long.
bool wholeNumber(std::string_view s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan", which the isfinite test turns away.
bool finiteNumber(std::string_view s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

[[noreturn]] void fail(const std::string& source, int line, const std::string& fault) {
    throw InputScriptError(source + ":" + std::to_string(line) + ": " + fault);
}

}  // namespace

InputScript InputScript::parse(std::string_view text, const std::string& source) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Calling this leaves parse by exception, so the code below each check relies on that
        // check having held; `kind`, for one, is not null after its test.
        auto bad = [&](const std::string& fault) { fail(source, lineNo, fault); };
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
        if (words.empty()) continue;

        long long frame = 0;
        if (!wholeNumber(words[0], frame) || frame < 0 || frame > INT32_MAX)
            bad("the frame '" + words[0] + "' is not a whole number from 0");
        if (words.size() < 2) bad("frame " + words[0] + " names no event");
        const EventKind* kind = kindOf(words[1]);
        if (!kind) bad("unknown event '" + words[1] + "'");
        // The frame and the event name are not values: "12 mousedown 400 240" has 4 words and
        // gives 2.
        const int given = static_cast<int>(words.size()) - 2;
        if (given != kind->values)
            bad(words[1] + " takes " + std::to_string(kind->values) +
                (kind->values == 1 ? " value" : " values") + ", found " + std::to_string(given));

        ScriptedEvent e;
        e.frame = static_cast<int>(frame);
        e.type = kind->name;
        double* values[] = {&e.a, &e.b};
        for (int i = 0; i < given; ++i) {
            const std::string& word = words[2 + i];
            if (kind->stageType) {
                if (!finiteNumber(word, *values[i])) bad(words[1] + ": '" + word + "' is not a number");
            } else {
                // Key codes and wheel steps are whole numbers.
                long long n = 0;
                // Within the 32-bit range a double holds the number exactly, and inject can cast
                // it back to int without loss.
                if (!wholeNumber(word, n) || n < INT32_MIN || n > INT32_MAX)
                    bad(words[1] + ": '" + word + "' is not a whole number");
                *values[i] = static_cast<double>(n);
            }
        }
        script.list.push_back(std::move(e));
    }
    // The sort must be stable to keep file order within a frame, and inject's binary search needs
    // the list in frame order.
    std::stable_sort(script.list.begin(), script.list.end(),
                     [](const ScriptedEvent& x, const ScriptedEvent& y) { return x.frame < y.frame; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    // Binary mode leaves line ends as they are; a trailing carriage return counts as white space
    // when parse splits the line into words.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path + ": cannot read the file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw InputScriptError(path + ": cannot read the file");
    return parse(text, path);
}

// A type that is not in KINDS is written with one value. Whole numbers come out without a decimal
// point (90 as "90"), which parse requires for keys and the wheel.
std::string InputScript::format(const ScriptedEvent& event) {
    std::ostringstream line;
    line.precision(17);  // positions come back exactly
    line << event.frame << ' ' << event.type;
    const EventKind* kind = kindOf(event.type);
    const int values = kind ? kind->values : 1;
    if (values >= 1) line << ' ' << event.a;
    if (values == 2) line << ' ' << event.b;
    return line.str();
}

std::string InputScript::nameOf(std::string_view stageType) {
    // Rows without a stage type are passed over first, since a string_view cannot be compared with
    // a null pointer.
    for (const EventKind& k : KINDS)
        if (k.stageType && stageType == k.stageType) return k.name;
    return {};
}

void InputScript::inject(Stage& stage, int frame) const {
    auto first = std::lower_bound(list.begin(), list.end(), frame,
                                  [](const ScriptedEvent& e, int f) { return e.frame < f; });
    // The wheel turns where the pointer is, counting the moves queued before it in this frame.
    double x = stage.mouseX(), y = stage.mouseY();
    // After a "mousemove 10 20", a "wheel -1" later in the same frame is sent at 10, 20 rather
    // than at the stage's current position.
    for (auto it = first; it != list.end() && it->frame == frame; ++it) {
        const ScriptedEvent& e = *it;
        if (e.type == "keydown" || e.type == "keyup") {
            stage.injectKey(e.type == "keydown", static_cast<int>(e.a));
        } else if (e.type == "focuslost" || e.type == "focusgained") {
            // The argument is true when focus is lost, not when it is gained.
            stage.injectFocus(e.type == "focuslost");
        } else if (e.type == "wheel") {
            stage.injectMouse(MouseEvent::MOUSE_WHEEL, x, y, static_cast<int>(e.a));
        } else {
            x = e.a;
            y = e.b;
            // The lookup cannot fail: parse alone fills the list, with names from KINDS, and the
            // types without a stage type were handled above.
            stage.injectMouse(kindOf(e.type)->stageType, x, y);
        }
    }
}

}  // namespace platform
