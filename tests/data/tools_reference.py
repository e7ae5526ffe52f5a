#!/usr/bin/env python3
"""Reference values for tests/tools/multicolumn_test.cpp.

Small data sets with ties, negative values and missing cells. Every statistic is computed exactly
in rational arithmetic (fractions.Fraction) from the doubles the test uses; square roots and the
distribution tails are evaluated with mpmath at 50 digits (chi-square upper tail through the
regularized incomplete gamma function, F and t tails through the regularized incomplete beta
function). The printed values (17 significant digits) are pasted into the test.

Run: python3 tests/data/tools_reference.py
"""
from fractions import Fraction as Fr
import mpmath as mp

mp.mp.dps = 50


def show(name, x):
    print(f"{name} = {mp.nstr(mp.mpf(x) if not isinstance(x, Fr) else mp.mpf(x.numerator) / x.denominator, 17)}")


def fr(x):
    return Fr(x)


def f_upper(d1, d2, f):
    f = mp.mpf(f.numerator) / f.denominator if isinstance(f, Fr) else f
    return mp.betainc(mp.mpf(d2) / 2, mp.mpf(d1) / 2, 0, d2 / (d2 + d1 * f), regularized=True)


def chisq_upper(df, x):
    x = mp.mpf(x.numerator) / x.denominator if isinstance(x, Fr) else x
    return mp.gammainc(mp.mpf(df) / 2, x / 2, mp.inf, regularized=True)


def t_two_sided(df, t):
    return mp.betainc(mp.mpf(df) / 2, mp.mpf(1) / 2, 0, df / (df + t * t), regularized=True)


GROUPS = [
    [2.5, 3.1, 3.1, 4.0, 5.2],
    [3.1, 4.0, 4.0, 6.3],
    [-1.0, 2.5, 3.1, 7.7, 8.0, 4.0],
]


def anova(groups):
    gs = [[fr(v) for v in g] for g in groups]
    n = sum(len(g) for g in gs)
    k = len(gs)
    means = [sum(g) / len(g) for g in gs]
    grand = sum(sum(g) for g in gs) / n
    ssb = sum(len(g) * (m - grand) ** 2 for g, m in zip(gs, means))
    ssw = sum(sum((v - m) ** 2 for v in g) for g, m in zip(gs, means))
    f = (ssb / (k - 1)) / (ssw / (n - k))
    return ssb, ssw, f, f_upper(k - 1, n - k, f)


def median(g):
    s = sorted(g)
    n = len(s)
    return s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2


print("# one-way ANOVA of GROUPS")
ssb, ssw, f, p = anova(GROUPS)
show("ssBetween", ssb)
show("ssWithin", ssw)
show("f", f)
show("p", p)

print("# Kruskal-Wallis of GROUPS (ties)")
pooled = sorted((fr(v), j) for j, g in enumerate(GROUPS) for v in g)
n = len(pooled)
ranks = {}
i = 0
ties = Fr(0)
while i < n:
    e = i
    while e < n and pooled[e][0] == pooled[i][0]:
        e += 1
    t = e - i
    ranks[pooled[i][0]] = Fr(i + 1 + e, 2)
    ties += t ** 3 - t
    i = e
kc = 1 - ties / (n ** 3 - n)
h = Fr(0)
for g in GROUPS:
    rbar = sum(ranks[fr(v)] for v in g) / len(g)
    h += len(g) * (rbar - Fr(n + 1, 2)) ** 2
h = Fr(12, n * (n + 1)) * h / kc
show("tieCorrection", kc)
show("h", h)
show("p", chisq_upper(len(GROUPS) - 1, h))

print("# multiple Levene (Brown-Forsythe) of GROUPS")
z = [[abs(fr(v) - median([fr(x) for x in g])) for v in g] for g in GROUPS]
zn = sum(len(g) for g in z)
k = len(z)
zm = [sum(g) / len(g) for g in z]
zbar = sum(sum(g) for g in z) / zn
num = sum(len(g) * (m - zbar) ** 2 for g, m in zip(z, zm))
den = sum(sum((v - m) ** 2 for v in g) for g, m in zip(z, zm))
w = Fr(zn - k, k - 1) * num / den
show("w", w)
show("p", f_upper(k - 1, zn - k, w))

print("# correlation matrix (None = empty cell)")
COLS = [
    [1.5, 2.0, None, 3.5, 4.0, 5.5, -0.5, 6.0],
    [2.1, 2.9, 3.3, 4.4, None, 6.1, 0.2, 7.9],
    [-3.0, 1.0, 2.0, -1.0, 0.0, 4.0, 1.0, 2.5],
]
for i in range(3):
    for j in range(i + 1, 3):
        pairs = [(fr(a), fr(b)) for a, b in zip(COLS[i], COLS[j]) if a is not None and b is not None]
        m = len(pairs)
        mx = sum(a for a, _ in pairs) / m
        my = sum(b for _, b in pairs) / m
        sxy = sum((a - mx) * (b - my) for a, b in pairs)
        sxx = sum((a - mx) ** 2 for a, _ in pairs)
        syy = sum((b - my) ** 2 for _, b in pairs)
        r = mp.mpf(sxy.numerator) / sxy.denominator / mp.sqrt(mp.mpf(sxx.numerator) / sxx.denominator * mp.mpf(syy.numerator) / syy.denominator)
        t = abs(r) * mp.sqrt((m - 2) / (1 - r * r))
        print(f"pair {i}-{j}: pairs {m}")
        show("  r", r)
        show("  p", t_two_sided(m - 2, t))

print("# multiple regression of y on x1, x2 (rows with every value)")
X1 = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0]
X2 = [2.5, -1.0, 4.0, 3.0, None, 0.5, 6.0, 2.0, -2.0]
Y = [3.2, 1.1, 7.9, 8.1, 9.9, 7.0, 15.2, 11.4, 6.8]

def inverse(a):
    m = len(a)
    aug = [row[:] + [Fr(int(i == j)) for j in range(m)] for i, row in enumerate(a)]
    for c in range(m):
        p = next(r for r in range(c, m) if aug[r][c] != 0)
        aug[c], aug[p] = aug[p], aug[c]
        pv = aug[c][c]
        aug[c] = [v / pv for v in aug[c]]
        for r in range(m):
            if r != c and aug[r][c] != 0:
                fct = aug[r][c]
                aug[r] = [v - fct * w for v, w in zip(aug[r], aug[c])]
    return [row[m:] for row in aug]


def regression(x1, x2, y):
    rows = [(fr(a), fr(b), fr(c)) for a, b, c in zip(x1, x2, y) if b is not None]
    N = len(rows)
    Xm = [[Fr(1), a, b] for a, b, _ in rows]
    yv = [c for _, _, c in rows]
    XtX = [[sum(Xm[o][i] * Xm[o][j] for o in range(N)) for j in range(3)] for i in range(3)]
    Xty = [sum(Xm[o][i] * yv[o] for o in range(N)) for i in range(3)]
    W = inverse(XtX)
    b = [sum(W[i][j] * Xty[j] for j in range(3)) for i in range(3)]
    fit = [sum(Xm[o][i] * b[i] for i in range(3)) for o in range(N)]
    ybar = sum(yv) / N
    sst = sum((v - ybar) ** 2 for v in yv)
    sse = sum((v - f) ** 2 for v, f in zip(yv, fit))
    ssr = sst - sse
    mse = sse / (N - 3)
    fval = (ssr / 2) / mse
    for i in range(3):
        show(f"b{i}", b[i])
        se = mp.sqrt(mp.mpf((W[i][i] * mse).numerator) / (W[i][i] * mse).denominator)
        show(f"se{i}", se)
        show(f"p{i}", t_two_sided(N - 3, mp.mpf(b[i].numerator) / b[i].denominator / se))
    show("ssRegression", ssr)
    show("ssError", sse)
    show("rSquared", ssr / sst)
    show("f", fval)
    show("p", f_upper(2, N - 3, fval))


regression(X1, X2, Y)

print("# multiple regression on predictors large beside their spread (level 25, spread 0.005)")
LX1 = [25.0012, 25.0035, 24.9987, 25.0061, 24.9954, 25.0023, 25.0048, 24.9971]
LX2 = [24.9968, 25.0041, 25.0007, 24.9932, 25.0055, 25.0019, 24.9985, 25.0026]
LY = [11.21, 11.35, 11.18, 11.42, 11.09, 11.27, 11.38, 11.15]
regression(LX1, LX2, LY)

print("# Box-Cox criterion of BOXCOX (large beside their spread) and the search's lambda")
BOXCOX = [1000.2, 1000.3, 1000.3, 1000.4, 1000.5, 1000.7, 1001.0, 1001.6, 1002.9, 1005.5]


def boxcox_criterion(y, lam):
    # y^lambda - 1 cancels about 3 |lambda| digits at y = 1000: work with 120.
    with mp.workdps(120):
        return +boxcox_criterion_at(y, lam)


def boxcox_criterion_at(y, lam):
    y = [mp.mpf(fr(v).numerator) / fr(v).denominator for v in y]
    n = len(y)
    g = mp.exp(mp.fsum(mp.log(v) for v in y) / n)
    z = [g * mp.log(v) for v in y] if lam == 0 else [(v ** lam - 1) / (lam * g ** (lam - 1)) for v in y]
    m = mp.fsum(z) / n
    return mp.sqrt(mp.fsum((q - m) ** 2 for q in z) / (n - 1))


best = None
for lam in [-10, -5, 0, 5, 10]:
    c = boxcox_criterion(BOXCOX, mp.mpf(lam))
    if best is None or c < best[1]:
        best = (mp.mpf(lam), c)
step = mp.mpf(2.5)
for _ in range(9):
    centre = best[0]
    for lam in (centre - step, centre + step):
        c = boxcox_criterion(BOXCOX, lam)
        if c < best[1]:
            best = (lam, c)
    step /= 2
for lam in [0, -5, -10]:
    show(f"criterion({lam})", boxcox_criterion(BOXCOX, mp.mpf(lam)))
show("lambda", best[0])
show("criterion", best[1])


print("# Box-Cox profile log-likelihood -(n/2) ln(RSS/n) of the normalised values and its optimum")


def boxcox_loglik(y, lam):
    with mp.workdps(120):
        n = len(y)
        c = boxcox_criterion_at(y, lam)
        return +(-(mp.mpf(n) / 2) * mp.log(c ** 2 * (n - 1) / n))


def boxcox_optimum(y, start):
    # The root of d loglik / d lambda, the derivative by mpmath's numerical differentiation of
    # the 120-digit log-likelihood.
    return mp.findroot(lambda lam: mp.diff(lambda t: boxcox_loglik(y, t), lam), mp.mpf(start))


for lam in [0, -5, -10]:
    show(f"BOXCOX loglik({lam})", boxcox_loglik(BOXCOX, mp.mpf(lam)))
SQUARES = [(10 + 2 * __import__("math").sin(i * 2.399) + 0.05 * (i % 7)) ** 2 for i in range(1, 42)]
SKEWED = [1.2, 1.5, 1.7, 2.1, 2.4, 3.0, 3.8, 4.9, 6.5, 9.0, 13.1, 20.4]
show("optimum of 1, 2, 3, 5", boxcox_optimum([1, 2, 3, 5], 0.2))
show("optimum of the squares", boxcox_optimum(SQUARES, 0.3))
show("optimum of the skewed set", boxcox_optimum(SKEWED, -0.3))
show("BOXCOX loglik at the end of the search range", boxcox_loglik(BOXCOX, mp.mpf(-14.990234375)))
