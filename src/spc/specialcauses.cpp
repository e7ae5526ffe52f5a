// Nelson's tests for special causes (see specialcauses.h).
//
// Each test is a running count over the stretch: the length of the current run for tests 2, 3,
// 4, 7 and 8, and for tests 5 and 6 the number of the last K + 1 points beyond the zone on each
// side. One pass per test, O(n) whatever K is.
#include "spc/specialcauses.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace statrix::spc {

SpecialCauseTests SpecialCauseTests::All() {
    SpecialCauseTests t;
    t.enabled.fill(true);
    return t;
}

SpecialCauseTests SpecialCauseTests::WesternElectric() {
    SpecialCauseTests t;
    t.enabled[0] = t.enabled[1] = t.enabled[4] = t.enabled[5] = true;
    t.k[1] = 8;
    return t;
}

bool SpecialCauseTests::Any() const {
    return std::any_of(enabled.begin(), enabled.end(), [](bool b) { return b; });
}

int MinimumK(int test) {
    switch (test) {
    case 1:
    case 5:
    case 6:
        return 1;
    case 4:
        return 3;
    default:
        return 2;
    }
}

int MaximumK(int test) {
    switch (test) {
    case 1:
        return 6;
    case 5:
    case 6:
        return 10;
    default:
        return 50;
    }
}

namespace {

// Sign of a step: +1 up, −1 down, 0 level (a level step breaks trends and alternation).
int Step(double from, double to) {
    return to > from ? 1 : (to < from ? -1 : 0);
}

// Tests 5 and 6: at least K of the last K + 1 usable points beyond `zone` on one side, the point
// itself beyond it on that side. The window does not reach across a point without sigma.
void OutOf(const std::vector<double>& z, const std::vector<std::uint8_t>& usable, int k,
           double zone, std::uint8_t bit, std::vector<std::uint8_t>& out) {
    const size_t n = z.size();
    const size_t window = static_cast<size_t>(k) + 1;
    for (size_t i = 0; i < n; ++i) {
        if (!usable[i] || std::fabs(z[i]) <= zone) continue;
        const bool up = z[i] > 0;
        int count = 0;
        for (size_t j = 0; j < window && j <= i; ++j) {
            const size_t p = i - j;
            if (!usable[p]) break;
            if (up ? z[p] > zone : z[p] < -zone) ++count;
        }
        if (count >= k) out[i] |= bit;
    }
}

// A run test: `member(i)` says whether point i continues the run (and may start one); the point
// that makes the run K long, and every later one in it, is flagged.
template <typename Member>
void Run(size_t n, const std::vector<std::uint8_t>& usable, int k, std::uint8_t bit,
         std::vector<std::uint8_t>& out, Member member) {
    int length = 0;
    for (size_t i = 0; i < n; ++i) {
        length = usable[i] && member(i) ? length + 1 : 0;
        if (length >= k) out[i] |= bit;
    }
}

} // namespace

std::vector<std::uint8_t> ApplyTests(const SpecialCauseTests& tests,
                                     const std::vector<double>& values,
                                     const std::vector<double>& z,
                                     const std::vector<std::uint8_t>& usable) {
    const size_t n = z.size();
    std::vector<std::uint8_t> out(n, 0);
    const auto on = [&](int t) { return tests.enabled[t - 1]; };
    const auto K = [&](int t) { return std::clamp(tests.k[t - 1], MinimumK(t), MaximumK(t)); };
    const auto bit = [](int t) { return static_cast<std::uint8_t>(1u << (t - 1)); };

    if (on(1))
        for (size_t i = 0; i < n; ++i)
            if (usable[i] && std::fabs(z[i]) > K(1)) out[i] |= bit(1);
    if (on(2)) {
        // The side of the current run: a point on the centre line belongs to neither.
        int side = 0, length = 0;
        for (size_t i = 0; i < n; ++i) {
            const int s = !usable[i] ? 0 : (z[i] > 0 ? 1 : (z[i] < 0 ? -1 : 0));
            length = s == 0 ? 0 : (s == side ? length + 1 : 1);
            side = s;
            if (length >= K(2)) out[i] |= bit(2);
        }
    }
    // Tests 3 and 4 count steps between neighbours: K points in a row make K − 1 steps.
    if (on(3)) {
        int dir = 0, steps = 0;
        for (size_t i = 0; i < n; ++i) {
            const int s = i > 0 && usable[i] && usable[i - 1] ? Step(values[i - 1], values[i]) : 0;
            steps = s == 0 ? 0 : (s == dir ? steps + 1 : 1);
            dir = s;
            if (steps >= K(3) - 1) out[i] |= bit(3);
        }
    }
    if (on(4)) {
        int last = 0, steps = 0;
        for (size_t i = 0; i < n; ++i) {
            const int s = i > 0 && usable[i] && usable[i - 1] ? Step(values[i - 1], values[i]) : 0;
            steps = s == 0 ? 0 : (s == -last ? steps + 1 : 1);
            last = s;
            if (steps >= K(4) - 1) out[i] |= bit(4);
        }
    }
    if (on(5)) OutOf(z, usable, K(5), 2, bit(5), out);
    if (on(6)) OutOf(z, usable, K(6), 1, bit(6), out);
    if (on(7)) Run(n, usable, K(7), bit(7), out, [&](size_t i) { return std::fabs(z[i]) < 1; });
    if (on(8)) Run(n, usable, K(8), bit(8), out, [&](size_t i) { return std::fabs(z[i]) > 1; });
    return out;
}

bool ParseTestList(const std::string& text, SpecialCauseTests& tests) {
    // Every choice starts from the tests' own K (Nelson's), the Western Electric preset from its
    // 8 points in a row: a list never inherits the K of the selection it replaces.
    if (text == "all" || text == "none" || text == "we") {
        tests = text == "all" ? SpecialCauseTests::All()
                              : (text == "we" ? SpecialCauseTests::WesternElectric()
                                              : SpecialCauseTests::None());
        return true;
    }
    SpecialCauseTests parsed;
    std::stringstream list(text);
    std::string item;
    int count = 0;
    while (std::getline(list, item, ',')) {
        if (item.size() != 1 || item[0] < '1' || item[0] > '8') return false;
        const int t = item[0] - '0';
        if (parsed.enabled[t - 1]) return false;
        parsed.enabled[t - 1] = true;
        ++count;
    }
    if (count == 0 || text.back() == ',') return false;
    tests = parsed;
    return true;
}

} // namespace statrix::spc
