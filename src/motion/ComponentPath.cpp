/*
 * Evaluates a chain of pieces by turning overall progress into a distance along the summed
 * strengths and spending it piece by piece.
 */
#include "motion/ComponentPath.h"

namespace zentrel::motion {

void ComponentPath::addPath(std::shared_ptr<BezierPath> path) {
    // Read before the next line moves the pointer away.
    totalStrength = path->strength + totalStrength;
    paths.push_back(std::move(path));
}

double ComponentPath::calculate(double k) const {
    if (paths.empty()) return start;
    // A single piece takes k directly, so its strength does not matter.
    if (paths.size() == 1) return paths[0]->calculate(start, k);
    double r = totalStrength * k;
    double last = start;
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        const BezierPath& piece = *paths[i];
        // With strengths 1 and 3, k = 0.5 gives r = 2: the first piece uses up 1 and the last runs
        // at 1/3. A value exactly on a boundary stays in the earlier piece, at its end.
        if (!(r > piece.strength)) return piece.calculate(last, r / piece.strength);
        r -= piece.strength;
        last = piece.end;
    }
    // The last piece takes whatever progress remains, also beyond its end (an overshooting
    // ease, or rounding at k = 1): the curve extrapolates rather than dropping to 0.
    const BezierPath& piece = *paths.back();
    return piece.calculate(last, r / piece.strength);
}

double ComponentPath::get_end() const {
    return paths.empty() ? start : paths.back()->end;
}

const platform::MemberTable& ComponentPath::members() {
    static const platform::MemberTable table(
        MemberObject::members(), {
                                     platform::field<&ComponentPath::start>("start"),
                                     platform::property<&ComponentPath::get_end>("end"),
                                     platform::property<&ComponentPath::totalStrength>("totalStrength"),
                                 });
    return table;
}

}  // namespace zentrel::motion
