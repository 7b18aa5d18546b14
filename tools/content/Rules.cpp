/*
 * Turns the rules text into a RulesDef, one directive per line, in whatever order the lines come.
 * Each name passes through one check for form and repetition, and each distance through one that
 * refuses values below 0, before it is stored. A line that fits no directive is refused rather
 * than skipped. Reaches and extents may be absent, but exactly one run step must be given.
 */
#include "Rules.h"

#include <cctype>

namespace content {

namespace {

// A name is a word of letters and digits, "-" joining words: it becomes one C++ name.
bool isName(const std::string& name) {
    // The first character must be a letter, as a C++ name cannot start with a digit: "rock-2"
    // passes, "2-rock" does not.
    if (name.empty() || name.front() == '-' || name.back() == '-' ||
        !std::isalpha(static_cast<unsigned char>(name.front())))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

}  // namespace

RulesDef readRules(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    RulesDef rules;
    rules.file = src.name;
    bool hasRunStep = false;
    // `taken` is the list of one directive, so a reach and an extents line may share a name while
    // two reaches may not.
    auto named = [&](size_t i, const std::string& name, const auto& taken) {
        if (!isName(name)) src.fail(i, "\"" + name + "\" is no name: a word, \"-\" joining words");
        for (const auto& o : taken)
            if (o.name == name) src.fail(i, "\"" + name + "\" is given twice");
        return name;
    };
    // A reach or an extent is a number of pixels, never below 0.
    auto pixels = [&](size_t i, const std::string& text, const char* what) {
        const double v = toNumber(src, i, text, what);
        if (v < 0) src.fail(i, std::string(what) + " is below 0");
        return v;
    };
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        const auto t = tokens(src.lines[i]);
        if (t[0] == "reach") {
            if (t.size() < 3 || t.size() > 5)
                src.fail(i, "expected \"reach NAME ACROSS DOWN [SUM]\" or \"reach NAME MEASURE PIXELS\"");
            ReachDef r;
            r.name = named(i, t[1], rules.reaches);
            // The first character of the third word picks the form: "reach grab across 12" gives
            // one measured distance, "reach grab 12 8" a box.
            if (std::isalpha(static_cast<unsigned char>(t[2].front()))) {
                // One distance, in the measure the line names.
                if (t.size() != 4) src.fail(i, "expected \"reach NAME " + t[2] + " PIXELS\"");
                const double v = pixels(i, t[3], "the reach");
                if (t[2] == "across")
                    r.reach = Across{v};
                else if (t[2] == "straight")
                    r.reach = Straight{v};
                else if (t[2] == "down")
                    r.reach = Down{v};
                else
                    src.fail(i, "unknown measure \"" + t[2] + "\": across, straight or down");
            } else {
                // A number alone would be a distance of no stated measure, which a rule could read
                // as any of them.
                if (t.size() == 3)
                    src.fail(i, "one distance needs its measure: \"reach NAME across|straight|down " + t[2] +
                                    "\"");
                Reach box;
                box.x = pixels(i, t[2], "the reach across");
                box.y = pixels(i, t[3], "the reach down");
                if (t.size() == 5) {
                    box.sum = pixels(i, t[4], "the reach across and down");
                    // Reach takes a sum of 0 as no diamond at all, so a written 0 would lift the
                    // limit instead of tightening it. With 20 across, 16 down and a sum of 30, the
                    // point (18, 14) is inside the box but outside the reach, as 18 + 14 is 32.
                    if (box.sum == 0) src.fail(i, "the reach across and down is above 0, or left out");
                }
                r.reach = box;
            }
            rules.reaches.push_back(std::move(r));
        } else if (t[0] == "extents") {
            if (t.size() != 4) src.fail(i, "expected \"extents NAME X Y\"");
            ExtentsDef e;
            e.name = named(i, t[1], rules.extents);
            e.extents = {pixels(i, t[2], "the extent across"), pixels(i, t[3], "the extent down")};
            rules.extents.push_back(std::move(e));
        } else if (t[0] == "run-step") {
            if (t.size() != 2) src.fail(i, "expected \"run-step PIXELS\"");
            if (hasRunStep) src.fail(i, "the run step is given twice");
            rules.runStep = toNumber(src, i, t[1], "the run step");
            // Put as a negated comparison so that a NaN is refused along with 0 and negative
            // steps.
            if (!(rules.runStep > 0)) src.fail(i, "the run step is above 0");
            hasRunStep = true;
        } else {
            src.fail(i, "unknown directive \"" + t[0] + "\"");
        }
    }
    if (!hasRunStep) throw Fault(src.name + ": no \"run-step\" line");
    return rules;
}

}  // namespace content
