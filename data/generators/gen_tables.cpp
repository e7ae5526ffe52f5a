// statrix-gen-tables: writes the statistical table files "n", "a" and "x" that are installed
// beside the program.
//
//   statrix-gen-tables <output folder>
//
// Self-contained on purpose (it links nothing of the program), so the shipped files are an
// independent check of the values the program computes in code. Everything is computed in long
// double, rounded to double and written in the shortest decimal form that reads back as the same
// double (at most 17 significant digits), "." as the decimal point.
//
//  "n": 601 lines "row0 row1", i = 1..601. Row 0: 1 - Phi(z) = erfc(z / sqrt 2) / 2 for
//       z = (i - 1) / 100. Row 1: the standard normal density at z = -4.0 + 0.1 (i - 1) for
//       i = 1..41 (-4.0 to 0.0; the histogram curve mirrors it), 0 for the other entries.
//  "a": 19 lines "A*2 p": p-values of the modified Anderson-Darling statistic for normality with
//       estimated mean and variance, from the case-3 formulas of R. B. D'Agostino and
//       M. A. Stephens, Goodness-of-Fit Techniques (Marcel Dekker 1986), table 4.9; p = 1 at 0.
//  "x": 137 lines of 20 numbers: degrees of freedom df (row 0), rows 1..17 zero, row 18 the
//       variance ratio F(0.95; df, df) * F(0.80; df, df) that a one-sided F test at alpha 0.05
//       detects with power 0.8, row 19 F(0.975; df, df) * F(0.80; df, df) for the two-sided test.
//       The last line is a sentinel (df 1e7, ratios exactly 1) so every F >= 1 finds an entry.
//       F quantiles by bisection of the regularized incomplete beta I_x(df/2, df/2), computed by
//       the modified Lentz continued fraction (Numerical Recipes, 3rd ed., 6.4) to 1e-18.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Real = long double;

Real BetaContinuedFraction(Real a, Real b, Real x) {
    const Real tiny = 1e-4000L;
    const Real qab = a + b, qap = a + 1, qam = a - 1;
    Real c = 1, d = 1 - qab * x / qap;
    if (std::fabs(d) < tiny) d = tiny;
    d = 1 / d;
    Real h = d;
    for (long m = 1; m <= 1000000; ++m) {
        const Real m2 = 2 * m;
        Real aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const Real del = d * c;
        h *= del;
        if (std::fabs(del - 1) < 1e-18L) break;
    }
    return h;
}

Real RegularizedBeta(Real a, Real b, Real x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    const Real front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) return front * BetaContinuedFraction(a, b, x) / a;
    return 1 - front * BetaContinuedFraction(b, a, 1 - x) / b;
}

// f with P(F(df, df) <= f) = q, by bisection on x = f / (1 + f).
Real EqualDfFQuantile(Real df, Real q) {
    Real lo = 0, hi = 1;
    for (int it = 0; it < 200; ++it) {
        const Real mid = (lo + hi) / 2;
        if (mid <= lo || mid >= hi) break;
        if (RegularizedBeta(df / 2, df / 2, mid) < q)
            lo = mid;
        else
            hi = mid;
    }
    const Real x = (lo + hi) / 2;
    return x / (1 - x);
}

Real AndersonDarlingP(Real a) {
    Real p;
    if (a < 0.2L)
        p = 1 - std::exp(-13.436L + 101.14L * a - 223.73L * a * a);
    else if (a < 0.34L)
        p = 1 - std::exp(-8.318L + 42.796L * a - 59.938L * a * a);
    else if (a < 0.6L)
        p = std::exp(0.9177L - 4.279L * a - 1.38L * a * a);
    else
        p = std::exp(1.2937L - 5.709L * a + 0.0186L * a * a);
    return std::fmin(Real(1), std::fmax(Real(0), p));
}

// The shortest text that reads back as the same double ("0.1", "76", "1529.2539843044231").
std::string Number(Real value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    return std::string(buffer, r.ptr);
}

bool WriteFile(const std::filesystem::path& file, const std::vector<std::vector<Real>>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) {
        for (std::size_t j = 0; j < line.size(); ++j) out << (j ? " " : "") << Number(line[j]);
        out << '\n';
    }
    out.close();
    if (!out) std::fprintf(stderr, "statrix-gen-tables: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

std::vector<std::vector<Real>> NormalLines() {
    std::vector<std::vector<Real>> lines;
    const Real sqrtHalf = std::sqrt(Real(0.5));
    const Real invSqrt2Pi = 1 / std::sqrt(2 * std::acos(Real(-1)));
    for (int i = 1; i <= 601; ++i) {
        const Real z = Real(i - 1) / 100;
        const Real tail = std::erfc(z * sqrtHalf) / 2;
        Real height = 0;
        if (i <= 41) {
            const Real x = Real(-40 + (i - 1)) / 10;
            height = invSqrt2Pi * std::exp(-x * x / 2);
        }
        lines.push_back({tail, height});
    }
    return lines;
}

std::vector<std::vector<Real>> AndersonDarlingLines() {
    // The piece boundaries 0.2, 0.34, 0.6 are points; 0.05 steps where p crosses 0.1, 0.05 and
    // 0.01; the last point is 1.035, above which the normality test reports p = 0.
    const Real points[] = {0.0L,  0.1L, 0.2L,  0.3L, 0.34L, 0.4L, 0.45L, 0.5L, 0.55L, 0.6L,
                           0.65L, 0.7L, 0.75L, 0.8L, 0.85L, 0.9L, 0.95L, 1.0L, 1.035L};
    std::vector<std::vector<Real>> lines;
    for (Real a : points) lines.push_back({a, a == 0 ? Real(1) : AndersonDarlingP(a)});
    return lines;
}

std::vector<std::vector<Real>> VarianceRatioLines() {
    std::vector<Real> df;
    for (int d = 1; d <= 100; ++d) df.push_back(d);
    for (Real d :
         {120.0L,    140.0L,    160.0L,    180.0L,    200.0L,   250.0L,   300.0L,   350.0L,
          400.0L,    450.0L,    500.0L,    600.0L,    700.0L,   800.0L,   900.0L,   1000.0L,
          1250.0L,   1500.0L,   1750.0L,   2000.0L,   2500.0L,  3000.0L,  4000.0L,  5000.0L,
          6000.0L,   8000.0L,   10000.0L,  12500.0L,  15000.0L, 20000.0L, 30000.0L, 50000.0L,
          100000.0L, 200000.0L, 500000.0L, 1000000.0L})
        df.push_back(d);
    std::vector<std::vector<Real>> lines;
    for (Real d : df) {
        std::vector<Real> line(20, 0);
        line[0] = d;
        const Real power = EqualDfFQuantile(d, 0.8L);
        line[18] = EqualDfFQuantile(d, 0.95L) * power;
        line[19] = EqualDfFQuantile(d, 0.975L) * power;
        lines.push_back(line);
    }
    std::vector<Real> sentinel(20, 0);
    sentinel[0] = 1e7L;
    sentinel[18] = sentinel[19] = 1;
    lines.push_back(sentinel);
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: statrix-gen-tables <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = WriteFile(folder / "n", NormalLines());
    ok = WriteFile(folder / "a", AndersonDarlingLines()) && ok;
    ok = WriteFile(folder / "x", VarianceRatioLines()) && ok;
    return ok ? 0 : 1;
}
