// statrix-floor: the plainest fast program that does the per-column analysis of
// `statrix-cli report --json` on a Basic-mode document with the same numeric choices, as the
// floor the command is measured against (scripts/side-by-side).
//
// It reads the input section with std::from_chars straight into column-major arrays (threads
// over ranges of lines), and on threads over the columns: the compensated mean, then one pass for
// the central moments (SS, skewness, kurtosis), the radix sort and the order statistics, the
// Anderson-Darling A² and its p from the accurate normal tail, the share outside the tolerances
// (Student's t tails) and Cp/Cpk, and for a column compared with column A Welch's t-test, the F
// test, Pearson's r with the line, and the sample sizes. It prints one JSON line a column, with the
// numbers at full precision (std::to_chars), which scripts/side-by-side checks against the report.
//
//   statrix-floor FILE [COMPARE_COLUMN]   (default 1: every other column against A)
#include "numeric/andersondarling.h"
#include "numeric/compensatedsum.h"
#include "numeric/distributions.h"
#include "numeric/orderstatistics.h"
#include "numeric/pearson.h"
#include "numeric/tables.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

template <typename F> void Parallel(int count, F f) {
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < count;) f(i);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < std::min(Cores(), count); ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
}

struct Column {
    std::vector<double> v; // NaN where the cell is empty
    double nominal = NAN, maxTol = NAN, minTol = NAN;
    int compareWith = 0;
};

struct Stats {
    double n = 0, mean = 0, ss = 0, sd = 0, skew = 0, kurt = 0, a2 = NAN, normP = NAN;
    double pctOut = NAN, cp = NAN, cpk = NAN;
    statrix::OrderStatistics order;
    double t = NAN, tp = NAN, df = NAN, f = NAN, fp = NAN, r = NAN, rp = NAN, slope = NAN,
           intercept = NAN, tSize = NAN;
};

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (true) {
        const size_t end = line.find(',', pos);
        out.push_back(line.substr(pos, end == std::string_view::npos ? line.npos : end - pos));
        if (end == std::string_view::npos) return out;
        pos = end + 1;
    }
}

double Number(std::string_view f) {
    if (!f.empty() && f.front() == '"') f = f.substr(1, f.size() >= 2 ? f.size() - 2 : 0);
    double x = NAN;
    std::from_chars(f.data(), f.data() + f.size(), x);
    return x;
}

// The sample size of Welch's comparison: the normal size, refined once with t quantiles.
double TSampleSize(double sigma, double d) {
    if (d == 0 || !(sigma > 0)) return 0;
    const double ratio = (sigma / d) * (sigma / d);
    const int k0 = static_cast<int>(std::min(std::trunc(ratio * 7.84888) + 1, 1e9));
    const double ta = statrix::TCritical(k0, 0.05), tb = statrix::TCritical(k0, 0.4);
    return std::min(std::trunc(2 * ratio * (ta + tb) * (ta + tb)) + 1, 1e9);
}

void Describe(const Column& col, Stats& s, std::vector<double>& sorted) {
    sorted.assign(1, 0.0);
    for (double x : col.v)
        if (!std::isnan(x)) sorted.push_back(x);
    const int n = static_cast<int>(sorted.size()) - 1;
    s.n = n;
    if (n < 1) return;
    // The mean from a compensated sum (Neumaier), as the report's: the t-test takes the
    // difference of two means near 500, where a plain sum's last digits would show.
    statrix::CompensatedSum sum;
    for (int i = 1; i <= n; ++i) sum.Add(sorted[i]);
    s.mean = sum.Value() / n;
    double d1 = 0, m2 = 0, m3 = 0, m4 = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = sorted[i] - s.mean, d2 = d * d;
        d1 += d;
        m2 += d2;
        m3 += d2 * d;
        m4 += d2 * d2;
    }
    s.ss = m2 - d1 * d1 / n;
    s.sd = n > 1 ? std::sqrt(s.ss / (n - 1)) : 0;
    // Moments about the exact mean from those about the rounded one.
    const double delta = d1 / n, a2 = m2 / n, a3 = m3 / n, a4 = m4 / n;
    const double c2 = a2 - delta * delta, c3 = a3 - 3 * delta * a2 + 2 * delta * delta * delta;
    const double c4 = a4 - 4 * delta * a3 + 6 * delta * delta * a2 - 3 * std::pow(delta, 4);
    s.kurt = c4 / (c2 * c2) - 3;
    s.skew = c3 / std::pow(c2, 1.5);
    statrix::SortAscending(sorted.data() + 1, n);
    s.order = statrix::DescribeSorted(sorted.data(), n);
    if (n >= 3 && s.sd > 0) {
        s.a2 = statrix::AndersonDarlingStatistic(sorted.data() + 1, static_cast<size_t>(n), s.mean,
                                                 s.sd);
        s.normP = statrix::AndersonDarlingP(statrix::AndersonDarlingModified(s.a2, n));
    }
    if (!std::isnan(col.maxTol) && !std::isnan(col.minTol) && s.sd > 0) {
        // Student's t tails with n degrees of freedom beyond each limit.
        const double zu = (col.maxTol - s.mean) / s.sd, zl = (s.mean - col.minTol) / s.sd;
        const auto tail = [n](double z) {
            const double q = 0.5 * statrix::TwoSidedTP(n, std::fabs(z));
            return z >= 0 ? q : 1 - q;
        };
        s.pctOut = 100 * (tail(zu) + tail(zl));
        s.cp = (col.maxTol - col.minTol) / (6 * s.sd);
        s.cpk = std::min(zu, zl) / 3;
    }
}

void Compare(const Column& x, const Stats& sx, const Column& y, const Stats& sy, Stats& out) {
    if (sx.n < 2 || sy.n < 2) return;
    const double va = sx.sd * sx.sd / sx.n, vb = sy.sd * sy.sd / sy.n, v = va + vb;
    // Welch-Satterthwaite degrees of freedom, kept fractional.
    out.df = std::clamp(v * v / (va * va / (sx.n - 1) + vb * vb / (sy.n - 1)), 1.0, 1e9);
    out.t = (sx.mean - sy.mean) / std::sqrt(v);
    out.tp = statrix::TwoSidedTPFractional(out.df, std::fabs(out.t));
    out.tSize = TSampleSize(std::max(sx.sd, sy.sd), sx.mean - sy.mean);
    const bool xBig = sx.sd >= sy.sd;
    out.f = xBig ? sx.sd * sx.sd / (sy.sd * sy.sd) : sy.sd * sy.sd / (sx.sd * sx.sd);
    out.fp = statrix::FTestP(static_cast<int>((xBig ? sx.n : sy.n) - 1),
                             static_cast<int>((xBig ? sy.n : sx.n) - 1), out.f);
    // Pearson's r and the line of y on x, two passes about the means of the pairs.
    double mx = 0, my = 0;
    size_t k = 0;
    const size_t rows = std::min(x.v.size(), y.v.size());
    for (size_t i = 0; i < rows; ++i)
        if (!std::isnan(x.v[i]) && !std::isnan(y.v[i])) mx += x.v[i], my += y.v[i], ++k;
    if (k < 4) return;
    mx /= k;
    my /= k;
    double sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < rows; ++i)
        if (!std::isnan(x.v[i]) && !std::isnan(y.v[i])) {
            const double dx = x.v[i] - mx, dy = y.v[i] - my;
            sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
        }
    out.r = sxy / std::sqrt(sxx * syy);
    out.slope = sxy / sxx;
    out.intercept = my - out.slope * mx;
    out.rp = statrix::CorrelationP(out.r, k);
}

void Put(std::string& out, const char* key, double x) {
    out += ",\"";
    out += key;
    out += "\":";
    if (std::isnan(x)) {
        out += "null";
        return;
    }
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: statrix-floor FILE [COMPARE_COLUMN]\n", stderr);
        return 2;
    }
    const int compare = argc > 2 ? std::atoi(argv[2]) : 1;
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    std::fseek(file, 0, SEEK_END);
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::fseek(file, 0, SEEK_SET);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    const auto lineAt = [&](size_t pos) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        size_t e = end;
        if (e > pos && text[e - 1] == '\r') --e;
        return std::pair{std::string_view(text.data() + pos, e - pos), end + 1};
    };
    // The input section: the name line, then the value lines up to "<%End%>".
    const auto [names, valuesBegin] = lineAt(lineAt(0).second);
    const int cols = static_cast<int>(Fields(names).size()) - 1; // each field ends with ','
    const size_t endTag = text.find("\n<%End%>", valuesBegin);
    const size_t valuesEnd = endTag == std::string::npos ? text.size() : endTag + 1;
    // Threads over byte ranges of whole lines: each counts its lines, then (after the counts
    // give each its first row) parses them into the columns.
    const int parts = std::max(1, std::min<int>(Cores(), static_cast<int>(text.size() >> 16) + 1));
    std::vector<size_t> cut(static_cast<size_t>(parts) + 1, valuesEnd);
    cut[0] = valuesBegin;
    for (int p = 1; p < parts; ++p) {
        const size_t at = valuesBegin + (valuesEnd - valuesBegin) * p / parts;
        const size_t nl = text.find('\n', at);
        cut[p] = std::min(nl == std::string::npos ? valuesEnd : nl + 1, valuesEnd);
    }
    std::vector<size_t> firstRow(static_cast<size_t>(parts) + 1, 0);
    Parallel(parts, [&](int p) {
        firstRow[p + 1] =
            static_cast<size_t>(std::count(text.begin() + static_cast<long>(cut[p]),
                                           text.begin() + static_cast<long>(cut[p + 1]), '\n'));
    });
    for (int p = 0; p < parts; ++p) firstRow[p + 1] += firstRow[p];
    const size_t rows = firstRow[parts];
    std::vector<Column> columns(static_cast<size_t>(cols));
    Parallel(cols, [&](int c) { columns[c].v.assign(rows, NAN); });
    Parallel(parts, [&](int p) {
        size_t r = firstRow[p];
        for (size_t pos = cut[p]; pos < cut[p + 1]; ++r) {
            auto [line, next] = lineAt(pos);
            pos = next;
            for (int c = 0; c < cols && !line.empty(); ++c) {
                const size_t comma = line.find(',');
                const std::string_view f = line.substr(0, comma);
                if (!f.empty()) std::from_chars(f.data(), f.data() + f.size(), columns[c].v[r]);
                line = comma == line.npos ? std::string_view() : line.substr(comma + 1);
            }
        }
    });
    std::vector<std::string_view> lines; // the lines after the input section
    for (size_t pos = valuesEnd; pos < text.size();) {
        const auto [line, next] = lineAt(pos);
        lines.push_back(line);
        pos = next;
    }
    const size_t endInput = 0;
    // The settings rows: "Compare with", nominal, max and min tolerance.
    if (endInput + 5 < lines.size() && lines[endInput + 1] == "<%Results%>") {
        const auto set = [&](size_t line, double Column::*member) {
            const auto f = Fields(lines[line]);
            for (int c = 0; c < cols && c < static_cast<int>(f.size()); ++c)
                columns[c].*member = Number(f[c]);
        };
        const auto letters = Fields(lines[endInput + 2]);
        for (int c = 0; c < cols && c < static_cast<int>(letters.size()); ++c)
            columns[c].compareWith = letters[c].size() > 2 ? compare : 0;
        set(endInput + 3, &Column::nominal);
        set(endInput + 4, &Column::maxTol);
        set(endInput + 5, &Column::minTol);
    }
    std::vector<Stats> stats(static_cast<size_t>(cols));
    Parallel(cols, [&](int c) {
        std::vector<double> sorted;
        Describe(columns[c], stats[c], sorted);
    });
    Parallel(cols, [&](int c) {
        const int w = columns[c].compareWith;
        if (w >= 1 && w <= cols && w != c + 1)
            Compare(columns[c], stats[c], columns[w - 1], stats[w - 1], stats[c]);
    });
    std::string out;
    for (int c = 0; c < cols; ++c) {
        const Stats& s = stats[c];
        out += "{\"column\":" + std::to_string(c + 1);
        Put(out, "n", s.n);
        Put(out, "mean", s.mean);
        Put(out, "sumSquares", s.ss);
        Put(out, "stdev", s.sd);
        Put(out, "skewness", s.skew);
        Put(out, "kurtosis", s.kurt);
        Put(out, "median", s.order.median);
        Put(out, "q1", s.order.q1);
        Put(out, "q3", s.order.q3);
        Put(out, "min", s.order.min);
        Put(out, "max", s.order.max);
        Put(out, "normalityA2", s.a2);
        Put(out, "normalityP", s.normP);
        Put(out, "pctOutOfTol", s.pctOut);
        Put(out, "cp", s.cp);
        Put(out, "cpk", s.cpk);
        Put(out, "tTestT", s.t);
        Put(out, "tTestDf", s.df);
        Put(out, "tTestP", s.tp);
        Put(out, "tTestSampleSize", s.tSize);
        Put(out, "fTestF", s.f);
        Put(out, "fTestP", s.fp);
        Put(out, "correlR", s.r);
        Put(out, "correlP", s.rp);
        Put(out, "slope", s.slope);
        Put(out, "intercept", s.intercept);
        out += "}\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
