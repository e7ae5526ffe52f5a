// statrix-gen-designs: writes the design catalogue files that are installed beside the program.
//
//   statrix-gen-designs <output folder>
//
// Self-contained (it links nothing of the program). Every array is built from its mathematical
// construction and checked before it is written; the program exits with 1 when a check fails.
//
// File format: "<%Input%>", a name line (the quoted column letters), one run per line with the
// level texts separated by ",", and "<%End%>" as the last line; lines end with LF.
//
// Orthogonal arrays (level texts "1", "2", ...):
//  l2, l4, l8, l16, l32   two-level arrays from the Hadamard matrix of Sylvester's doubling
//                         construction H(2n) = [H H; H -H]; the columns are the linear forms of
//                         GF(2)^k in the standard order (each base column followed by its
//                         interactions with all earlier columns), the first run all "1".
//  l9, l27, l25           the same standard order of linear forms over GF(3) and GF(5) (Bose's
//                         construction of the projective geometry arrays).
//  l12                    the Plackett and Burman (1946) 12-run design, all-equal run first.
//  l18, l36, l50, l54     Bose and Bush's difference-scheme construction: a difference scheme
//                         D(r, c, s) (an r x c matrix over Z_s whose column differences hold every
//                         element equally often) gives the array of the rows (i, D(i) + g) for
//                         g in Z_s, whose r-level column is replaced by an r-run array:
//                         L18 = 2x3 factorial + D(6, 6, 3)            (2^1 3^7)
//                         L36 = L12 + D(12, 12, 3)                    (2^11 3^12)
//                         L50 = 2x5 factorial + D(10, 10, 5)          (2^1 5^11)
//                         L54 = L18 + D(18, 18, 3) = D(6,6,3) (x) D(3,3,3) (2^1 3^25)
//                         D(6,6,3), D(10,10,5) and D(12,12,3) are found by a depth-first search
//                         over columns with a normalised first row and column (generalised
//                         Hadamard matrices); the search is deterministic.
// Plackett-Burman designs PB4 to PB48 (level texts "-1" and "1"): n - 1 cyclic shifts of a
// generator row and a run of all "-1". Generators: Paley's quadratic residues modulo a prime
// q = n - 1 = 3 (mod 4) for n = 4, 8, 12, 20, 24, 32, 44, 48 (these are Plackett and Burman's own
// rows); the maximal-length sequence of x^4 + x^3 + 1 for n = 16; the twin-prime difference set
// of Z_5 x Z_7 for n = 36. No cyclic row exists for 28 and 40: PB28 comes from Paley's second
// construction with q = 13, PB40 from Sylvester's doubling of PB20. A Hadamard matrix with its
// first column all +1 gives the design by dropping that column.
// Response surface designs (numeric level texts):
//  BB3 to BB6   Box and Behnken (1960): for every pair of factors (for six factors every block
//               of the cyclic development of {1, 2, 4} modulo 6) the two-level factorial of the
//               pair (block) at +-1 with the other factors at 0, then the centre points.
//  CCD2 to CCD6 the full two-level factorial at +-1, the axial points at +-alpha with the
//               rotatable alpha = F^(1/4) (F factorial runs), then the centre points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<int>>;
using Design = std::vector<std::vector<std::string>>;

int Mod(int a, int m) {
    return ((a % m) + m) % m;
}

// ---- Hadamard matrices (entries +1 and -1) ----

// Sylvester's doubling [[H, H], [H, -H]].
Matrix Doubled(const Matrix& h) {
    const std::size_t n = h.size();
    Matrix d(2 * n, std::vector<int>(2 * n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            d[i][j] = d[i][j + n] = d[i + n][j] = h[i][j];
            d[i + n][j + n] = -h[i][j];
        }
    return d;
}

Matrix Sylvester(int order) {
    Matrix h{{1}};
    while (static_cast<int>(h.size()) < order) h = Doubled(h);
    return h;
}

// Legendre symbol of a modulo the odd prime q.
int Chi(int a, int q) {
    a = Mod(a, q);
    if (a == 0) return 0;
    for (int x = 1; x < q; ++x)
        if (x * x % q == a) return 1;
    return -1;
}

// The Hadamard matrix [1 | cyclic design] of a generator row g of length n - 1: rows 1..n-1 are
// the cyclic shifts of g, the last row is all -1.
Matrix FromCyclicGenerator(const std::vector<int>& g) {
    const int q = static_cast<int>(g.size());
    Matrix h(q + 1, std::vector<int>(q + 1, 1));
    for (int i = 0; i < q; ++i)
        for (int j = 0; j < q; ++j) h[i][j + 1] = g[Mod(j - i, q)];
    for (int j = 1; j <= q; ++j) h[q][j] = -1;
    return h;
}

std::vector<int> PaleyGenerator(int q) {
    std::vector<int> g(q);
    for (int j = 0; j < q; ++j) g[j] = (j == 0 || Chi(j, q) == 1) ? 1 : -1;
    return g;
}

// Maximal-length sequence of a(n+4) = a(n+3) + a(n) over GF(2), started at 1111; 1 -> +1.
std::vector<int> MSequence15() {
    std::vector<int> a{1, 1, 1, 1};
    while (a.size() < 15) a.push_back(a[a.size() - 1] ^ a[a.size() - 4]);
    std::vector<int> g;
    for (int bit : a) g.push_back(bit ? 1 : -1);
    return g;
}

// Twin-prime difference set of Z_35 = Z_5 x Z_7: x with chi5(x) chi7(x) = 1, and the multiples
// of 7; its members -1, the others +1.
std::vector<int> TwinPrimeGenerator() {
    std::vector<int> g(35);
    for (int x = 0; x < 35; ++x) {
        const bool member = x % 7 == 0 || (x % 5 != 0 && Chi(x, 5) * Chi(x, 7) == 1);
        g[x] = member ? -1 : 1;
    }
    return g;
}

// Paley's second construction for a prime q = 1 (mod 4): order 2(q + 1).
Matrix PaleyII(int q) {
    const int n = q + 1;
    Matrix c(n, std::vector<int>(n, 0));
    for (int j = 1; j < n; ++j) c[0][j] = c[j][0] = 1;
    for (int i = 1; i < n; ++i)
        for (int j = 1; j < n; ++j) c[i][j] = Chi(j - i, q);
    Matrix h(2 * n, std::vector<int>(2 * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // C (x) [1 1; 1 -1] + I (x) [1 -1; -1 -1]
            const int diag = i == j ? 1 : 0;
            h[2 * i][2 * j] = c[i][j] + diag;
            h[2 * i][2 * j + 1] = c[i][j] - diag;
            h[2 * i + 1][2 * j] = c[i][j] - diag;
            h[2 * i + 1][2 * j + 1] = -c[i][j] - diag;
        }
    return h;
}

// Rows scaled so the first column is all +1; that column is then dropped.
Matrix DesignFromHadamard(Matrix h) {
    for (auto& row : h) {
        const int s = row[0];
        for (int& x : row) x *= s;
        row.erase(row.begin());
    }
    return h;
}

// ---- Linear arrays over GF(p) ----

// Coefficient vectors (over GF(p)^k) of the columns in the standard order: for each base
// coordinate m, its unit vector, then every earlier column u combined as u + l e_m, l = 1..p-1.
std::vector<std::vector<int>> StandardColumns(int p, int k) {
    std::vector<std::vector<int>> cols;
    for (int m = 0; m < k; ++m) {
        std::vector<int> e(k, 0);
        e[m] = 1;
        const std::size_t earlier = cols.size();
        cols.push_back(e);
        for (std::size_t u = 0; u < earlier; ++u)
            for (int l = 1; l < p; ++l) {
                std::vector<int> v = cols[u];
                v[m] = l;
                cols.push_back(v);
            }
    }
    return cols;
}

// Runs indexed by their coordinates over GF(p)^k (first coordinate most significant).
Matrix LinearArray(int p, int k) {
    int runs = 1;
    for (int i = 0; i < k; ++i) runs *= p;
    const auto cols = StandardColumns(p, k);
    Matrix a(runs, std::vector<int>(cols.size()));
    for (int r = 0; r < runs; ++r) {
        std::vector<int> x(k);
        for (int i = k - 1, v = r; i >= 0; --i, v /= p) x[i] = v % p;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            int s = 0;
            for (int i = 0; i < k; ++i) s += cols[c][i] * x[i];
            a[r][c] = s % p;
        }
    }
    return a;
}

// Two-level arrays of 2^k runs from Sylvester's Hadamard matrix: column with linear form v is
// the Hadamard column whose index has the bits of v (first coordinate most significant).
Matrix TwoLevelArray(int k) {
    const int runs = 1 << k;
    const Matrix h = Sylvester(runs);
    const auto cols = StandardColumns(2, k);
    Matrix a(runs, std::vector<int>(cols.size()));
    for (std::size_t c = 0; c < cols.size(); ++c) {
        int index = 0;
        for (int i = 0; i < k; ++i) index = index * 2 + cols[c][i];
        for (int r = 0; r < runs; ++r) a[r][c] = h[r][index] == 1 ? 0 : 1;
    }
    return a;
}

// ---- Difference schemes and mixed-level arrays ----

// D(r, r, s) over Z_s: first column and first row all 0; the other columns are chosen by a
// depth-first search among the vectors holding every element r/s times.
Matrix DifferenceScheme(int r, int s) {
    const int lambda = r / s;
    std::vector<std::vector<int>> cand;
    std::vector<int> cur(r, 0), used(s, 0);
    used[0] = 1;
    std::function<void(int)> enumerate = [&](int i) {
        if (i == r) {
            cand.push_back(cur);
            return;
        }
        for (int x = 0; x < s; ++x)
            if (used[x] < lambda) {
                ++used[x];
                cur[i] = x;
                enumerate(i + 1);
                --used[x];
            }
    };
    enumerate(1);
    auto compatible = [&](const std::vector<int>& a, const std::vector<int>& b) {
        std::vector<int> count(s, 0);
        for (int i = 0; i < r; ++i)
            if (++count[Mod(a[i] - b[i], s)] > lambda) return false;
        return true;
    };
    std::vector<int> chosen;
    std::function<bool(const std::vector<int>&, int)> search = [&](const std::vector<int>& pool,
                                                                   int need) {
        if (need == 0) return true;
        for (std::size_t k = 0; k + need <= pool.size(); ++k) {
            std::vector<int> next;
            for (std::size_t m = k + 1; m < pool.size(); ++m)
                if (compatible(cand[pool[k]], cand[pool[m]])) next.push_back(pool[m]);
            if (static_cast<int>(next.size()) < need - 1) continue;
            chosen.push_back(pool[k]);
            if (search(next, need - 1)) return true;
            chosen.pop_back();
        }
        return false;
    };
    std::vector<int> pool(cand.size());
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int>(i);
    if (!search(pool, r - 1)) return {};
    Matrix d(r, std::vector<int>(r, 0));
    for (int j = 1; j < r; ++j)
        for (int i = 0; i < r; ++i) d[i][j] = cand[chosen[j - 1]][i];
    return d;
}

Matrix Kronecker(const Matrix& a, const Matrix& b, int s) {
    Matrix k(a.size() * b.size(), std::vector<int>(a[0].size() * b[0].size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[0].size(); ++j)
            for (std::size_t p = 0; p < b.size(); ++p)
                for (std::size_t q = 0; q < b[0].size(); ++q)
                    k[i * b.size() + p][j * b[0].size() + q] = (a[i][j] + b[p][q]) % s;
    return k;
}

// The array of the rows (sub(i), D(i) + g), g in Z_s: `sub` is an array of r runs that takes the
// place of the r-level column (its levels 0-based).
Matrix Expand(const Matrix& sub, const Matrix& d, int s) {
    Matrix a;
    for (int g = 0; g < s; ++g)
        for (std::size_t i = 0; i < d.size(); ++i) {
            std::vector<int> row = sub[i];
            for (int x : d[i]) row.push_back((x + g) % s);
            a.push_back(row);
        }
    return a;
}

Matrix Factorial(int a, int b) {
    Matrix m;
    for (int i = 0; i < a; ++i)
        for (int j = 0; j < b; ++j) m.push_back({i, j});
    return m;
}

// ---- Checks ----

bool StrengthTwo(const Matrix& a) {
    const std::size_t cols = a[0].size();
    std::vector<int> levels(cols, 0);
    for (const auto& row : a)
        for (std::size_t c = 0; c < cols; ++c) levels[c] = std::max(levels[c], row[c] + 1);
    for (std::size_t p = 0; p < cols; ++p)
        for (std::size_t q = p + 1; q < cols; ++q) {
            std::vector<int> count(levels[p] * levels[q], 0);
            for (const auto& row : a) ++count[row[p] * levels[q] + row[q]];
            for (int n : count)
                if (n * levels[p] * levels[q] != static_cast<int>(a.size())) return false;
        }
    return true;
}

// ---- Texts and files ----

std::string Letters(int c) {
    std::string s;
    if (c > 26) s += static_cast<char>('A' + (c - 1) / 26 - 1);
    s += static_cast<char>('A' + (c - 1) % 26);
    return s;
}

Design Texts(const Matrix& a, const std::vector<std::string>& names) {
    Design d;
    for (const auto& row : a) {
        std::vector<std::string> line;
        for (int x : row) line.push_back(names[x]);
        d.push_back(line);
    }
    return d;
}

const std::vector<std::string> kTaguchiLevels{"1", "2", "3", "4", "5"};

// A two-level design with +1/-1 entries as "1" and "-1".
Design SignTexts(const Matrix& a) {
    Design d;
    for (const auto& row : a) {
        std::vector<std::string> line;
        for (int x : row) line.push_back(x > 0 ? "1" : "-1");
        d.push_back(line);
    }
    return d;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

bool WriteDesign(const std::filesystem::path& file, const Design& d) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "<%Input%>\n";
    for (std::size_t c = 1; c <= d[0].size(); ++c)
        out << (c > 1 ? "," : "") << '"' << Letters(static_cast<int>(c)) << '"';
    out << '\n';
    for (const auto& row : d) {
        for (std::size_t c = 0; c < row.size(); ++c) out << (c ? "," : "") << row[c];
        out << '\n';
    }
    out << "<%End%>\n";
    return static_cast<bool>(out);
}

// ---- Response surface designs ----

void AddCentre(std::vector<std::vector<double>>& runs, int factors, int centre) {
    for (int i = 0; i < centre; ++i) runs.push_back(std::vector<double>(factors, 0.0));
}

// Two-level factorial of the factors in `block` at +-1, the first factor varying fastest.
void AddBlock(std::vector<std::vector<double>>& runs, int factors, const std::vector<int>& block) {
    const int n = static_cast<int>(block.size());
    for (int r = 0; r < (1 << n); ++r) {
        std::vector<double> run(factors, 0.0);
        for (int i = 0; i < n; ++i) run[block[i]] = (r >> i) & 1 ? 1.0 : -1.0;
        runs.push_back(run);
    }
}

Design NumberTexts(const std::vector<std::vector<double>>& runs) {
    Design d;
    for (const auto& run : runs) {
        std::vector<std::string> line;
        for (double v : run) line.push_back(Number(v));
        d.push_back(line);
    }
    return d;
}

Design BoxBehnken(int factors, int centre) {
    std::vector<std::vector<int>> blocks;
    if (factors == 4) {
        // Box and Behnken's arrangement in three orthogonal blocks.
        blocks = {{0, 1}, {2, 3}, {0, 3}, {1, 2}, {0, 2}, {1, 3}};
    } else if (factors == 6) {
        for (int i = 0; i < 6; ++i) blocks.push_back({i, (i + 1) % 6, (i + 3) % 6});
        for (auto& b : blocks) std::sort(b.begin(), b.end());
    } else {
        for (int i = 0; i < factors; ++i)
            for (int j = i + 1; j < factors; ++j) blocks.push_back({i, j});
    }
    std::vector<std::vector<double>> runs;
    for (const auto& b : blocks) AddBlock(runs, factors, b);
    AddCentre(runs, factors, centre);
    return NumberTexts(runs);
}

Design CentralComposite(int factors, int centre) {
    std::vector<std::vector<double>> runs;
    std::vector<int> all(factors);
    for (int i = 0; i < factors; ++i) all[i] = i;
    AddBlock(runs, factors, all);
    const double alpha = std::pow(static_cast<double>(1 << factors), 0.25);
    for (int i = 0; i < factors; ++i)
        for (double sign : {-1.0, 1.0}) {
            std::vector<double> run(factors, 0.0);
            run[i] = sign * alpha;
            runs.push_back(run);
        }
    AddCentre(runs, factors, centre);
    return NumberTexts(runs);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: statrix-gen-designs <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    auto write = [&](const std::string& name, const Design& d) {
        if (!WriteDesign(folder / name, d)) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            ok = false;
        }
    };
    auto checked = [&](const std::string& name, const Matrix& a) {
        if (a.empty() || !StrengthTwo(a)) {
            std::fprintf(stderr, "%s is not an orthogonal array of strength 2\n", name.c_str());
            ok = false;
        }
        return a;
    };

    // Two-level Hadamard matrices with their first column all +1, by run count.
    auto hadamard = [](int n) -> Matrix {
        switch (n) {
        case 16:
            return FromCyclicGenerator(MSequence15());
        case 28:
            return PaleyII(13);
        case 36:
            return FromCyclicGenerator(TwinPrimeGenerator());
        case 40:
            return Doubled(FromCyclicGenerator(PaleyGenerator(19)));
        default:
            return FromCyclicGenerator(PaleyGenerator(n - 1));
        }
    };
    auto toLevels = [](const Matrix& pm) {
        Matrix a = pm;
        for (auto& row : a)
            for (int& x : row) x = x > 0 ? 0 : 1;
        return a;
    };

    // L12: the Plackett-Burman 12-run design with the all-equal run first and -1 as level "1".
    Matrix l12 = DesignFromHadamard(hadamard(12));
    std::rotate(l12.begin(), l12.end() - 1, l12.end());
    for (auto& row : l12)
        for (int& x : row) x = x < 0 ? 0 : 1;

    write("l2.mtx", Texts(checked("l2", TwoLevelArray(1)), kTaguchiLevels));
    write("l4.mtx", Texts(checked("l4", TwoLevelArray(2)), kTaguchiLevels));
    write("l8.mtx", Texts(checked("l8", TwoLevelArray(3)), kTaguchiLevels));
    write("l9.mtx", Texts(checked("l9", LinearArray(3, 2)), kTaguchiLevels));
    write("l12.mtx", Texts(checked("l12", l12), kTaguchiLevels));
    write("l16.mtx", Texts(checked("l16", TwoLevelArray(4)), kTaguchiLevels));

    const Matrix d6 = DifferenceScheme(6, 3);
    const Matrix l18 = checked("l18", Expand(Factorial(2, 3), d6, 3));
    write("l18.mtx", Texts(l18, kTaguchiLevels));
    write("l25.mtx", Texts(checked("l25", LinearArray(5, 2)), kTaguchiLevels));
    write("l27.mtx", Texts(checked("l27", LinearArray(3, 3)), kTaguchiLevels));
    write("l32.mtx", Texts(checked("l32", TwoLevelArray(5)), kTaguchiLevels));
    write("l36.mtx",
          Texts(checked("l36", Expand(l12, DifferenceScheme(12, 3), 3)), kTaguchiLevels));
    write("l50.mtx", Texts(checked("l50", Expand(Factorial(2, 5), DifferenceScheme(10, 5), 5)),
                           kTaguchiLevels));
    // D(3, 3, 3): the multiplication table of GF(3).
    const Matrix d3{{0, 0, 0}, {0, 1, 2}, {0, 2, 1}};
    write("l54.mtx", Texts(checked("l54", Expand(l18, Kronecker(d6, d3, 3), 3)), kTaguchiLevels));

    for (int n = 4; n <= 48; n += 4) {
        const std::string name = "PB" + std::to_string(n);
        const Matrix design = DesignFromHadamard(hadamard(n));
        checked(name, toLevels(design));
        write(name + ".mtx", SignTexts(design));
    }

    // Row counts of the catalogue captions: BB3 16 rows, BB4 26, BB5 45, BB6 54.
    write("BB3.mtx", BoxBehnken(3, 4));
    write("BB4.mtx", BoxBehnken(4, 2));
    write("BB5.mtx", BoxBehnken(5, 5));
    write("BB6.mtx", BoxBehnken(6, 6));
    write("CCD2.mtx", CentralComposite(2, 5));
    write("CCD3.mtx", CentralComposite(3, 6));
    write("CCD4.mtx", CentralComposite(4, 6));
    write("CCD5.mtx", CentralComposite(5, 10));
    write("CCD6.mtx", CentralComposite(6, 15));
    return ok ? 0 : 1;
}
