/*
 * Supplies the shuffle's default random numbers and enumerates permutations iteratively, using
 * counters instead of recursion.
 */
#include "ds/ArrayUtil.h"

#include "platform/Random.h"

namespace zentrel {

double ArrayUtil::random() {
    return platform::Random::next();
}

std::vector<std::vector<int>> ArrayUtil::quickPerm(int n) {
    std::vector<int> a;
    for (int i = 1; i <= n; ++i) a.push_back(i);
    std::vector<int> p(n > 0 ? n : 0, 0);
    std::vector<std::vector<int>> result{a};
    int i = 1;
    while (i < n) {
        if (p[i] < i) {
            // Odd i exchanges with slot p[i], even i with slot 0; n = 3 gives 123, 213, 312, 132,
            // 231, 321.
            const int j = (i % 2) * p[i];
            std::swap(a[j], a[i]);
            result.push_back(a);
            ++p[i];
            i = 1;
        } else {
            // Slot i has had its i exchanges, so its count restarts and the next slot advances.
            p[i] = 0;
            ++i;
        }
    }
    return result;
}

}  // namespace zentrel
