#!/usr/bin/env python3
"""Reference values for tests/spc/chart_test.cpp: the control charts of small data sets computed
from the textbook definitions (Montgomery, "Introduction to Statistical Quality Control", 7th
ed., ch. 6, 7 and 9), in mpmath at 22 digits with d2, d3 and c4 from their integrals
(spc_constants_reference.py). Printed to 17 significant digits.

Run: python3 tests/data/spc_chart_reference.py (a few minutes: d3 is a double integral)
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from spc_constants_reference import c4 as _c4, d2 as _d2, d3 as _d3  # noqa: E402

mp.mp.dps = 22
_cache = {}


def const(f, n):
    key = (f.__name__, n)
    if key not in _cache:
        _cache[key] = f(n)
    return _cache[key]


def d2(n):
    return const(_d2, n)


def d3(n):
    return const(_d3, n)


def c4(n):
    return const(_c4, n)


def m(x):
    return mp.mpf(str(x))  # the decimal the test types, not its binary neighbour


def show(name, x):
    print(f"{name} = {mp.nstr(x, 17)}")


def mean(v):
    return mp.fsum(v) / len(v)


def sd(v):
    a = mean(v)
    return mp.sqrt(mp.fsum((x - a) ** 2 for x in v) / (len(v) - 1))


# I-MR: moving ranges of 2 and of 3 points.
X = [m(v) for v in (10.2, 9.8, 10.5, 10.1, 9.6, 10.4, 10.0, 9.9, 10.7, 10.3)]
for w in (2, 3):
    mr = [max(X[i - w + 1:i + 1]) - min(X[i - w + 1:i + 1]) for i in range(w - 1, len(X))]
    sigma = mean(mr) / d2(w)
    print(f"# I-MR, moving range of {w}")
    show("mean", mean(X))
    show("sigma", sigma)
    show("lcl", mean(X) - 3 * sigma)
    show("ucl", mean(X) + 3 * sigma)
    show("mr centre", d2(w) * sigma)
    show("mr ucl", (d2(w) + 3 * d3(w)) * sigma)

# Stages: the first five values and the last five each with their own limits.
for label, part in (("A", X[:5]), ("B", X[5:])):
    mr = [abs(part[i] - part[i - 1]) for i in range(1, len(part))]
    sigma = mean(mr) / d2(2)
    print(f"# stage {label}")
    show("mean", mean(part))
    show("sigma", sigma)
    show("ucl", mean(part) + 3 * sigma)

# Fixed limits: mean 10, sigma 0.3.
print("# fixed mean 10, sigma 0.3")
show("mr centre", d2(2) * m(0.3))
show("mr ucl", (d2(2) + 3 * d3(2)) * m(0.3))

# Xbar-R and Xbar-S, equal and unequal subgroups.
EQUAL = [[5.1, 4.9, 5.3, 5.0], [5.2, 5.4, 4.8, 5.1], [4.7, 5.0, 5.2, 4.9], [5.5, 5.3, 5.1, 5.4],
         [4.9, 5.0, 4.8, 5.2]]
UNEQUAL = [[5.1, 4.9, 5.3], [5.2, 5.4, 4.8, 5.1], [4.7, 5.0, 5.2, 4.9, 5.1], [5.5, 5.3, 5.1, 5.4],
           [4.9, 5.0, 4.8]]
for name, groups in (("equal", EQUAL), ("unequal", UNEQUAL)):
    g = [[m(v) for v in s] for s in groups]
    allv = [v for s in g for v in s]
    grand = mean(allv)
    rbar = mean([(max(s) - min(s)) / d2(len(s)) for s in g])
    sbar = mean([sd(s) / c4(len(s)) for s in g])
    df = sum(len(s) - 1 for s in g)
    pooled = mp.sqrt(mp.fsum((len(s) - 1) * sd(s) ** 2 for s in g) / df) / c4(df + 1)
    print(f"# Xbar, {name} subgroups")
    show("grand mean", grand)
    for label, sigma in (("R-bar/d2", rbar), ("S-bar/c4", sbar), ("pooled", pooled)):
        show(f"sigma {label}", sigma)
    for i, s in enumerate(g):
        n = len(s)
        show(f"subgroup {i + 1} (n {n}) xbar ucl with R-bar/d2", grand + 3 * rbar / mp.sqrt(n))
        show(f"subgroup {i + 1} R centre", d2(n) * rbar)
        show(f"subgroup {i + 1} R ucl", (d2(n) + 3 * d3(n)) * rbar)
        show(f"subgroup {i + 1} R lcl", max(0, d2(n) - 3 * d3(n)) * rbar)
        show(f"subgroup {i + 1} S ucl with S-bar/c4", (c4(n) + 3 * mp.sqrt(1 - c4(n) ** 2)) * sbar)
        show(f"subgroup {i + 1} S centre", c4(n) * sbar)

# Attributes charts with varying sample sizes and units.
D = [3, 5, 2, 6, 4, 1]
N = [50, 60, 40, 70, 50, 45]
pbar = mp.mpf(sum(D)) / sum(N)
print("# P and NP")
show("pbar", pbar)
for d, n in zip(D, N):
    s = mp.sqrt(pbar * (1 - pbar) / n)
    show(f"n {n}: p ucl", pbar + 3 * s)
    show(f"n {n}: p lcl", max(0, pbar - 3 * s))
    show(f"n {n}: np centre", n * pbar)
    show(f"n {n}: np ucl", n * pbar + 3 * mp.sqrt(n * pbar * (1 - pbar)))
C = [4, 7, 3, 9, 5, 2]
UNITS = [m(v) for v in (2, 3, 1.5, 4, 2, 2)]
ubar = mp.fsum(C) / mp.fsum(UNITS)
print("# U and C with units")
show("ubar", ubar)
for c, u in zip(C, UNITS):
    show(f"units {u}: u ucl", ubar + 3 * mp.sqrt(ubar / u))
    show(f"units {u}: u lcl", max(0, ubar - 3 * mp.sqrt(ubar / u)))
    show(f"units {u}: c centre", u * ubar)
    show(f"units {u}: c ucl", u * ubar + 3 * mp.sqrt(u * ubar))

# EWMA of the I-MR data: lambda 0.2, L 3, mean and sigma estimated; exact limits.
lam, L = m(0.2), 3
mu = mean(X)
mr = [abs(X[i] - X[i - 1]) for i in range(1, len(X))]
sigma = mean(mr) / d2(2)
z = mu
print("# EWMA lambda 0.2, L 3")
for i, x in enumerate(X[:3], start=1):
    z = lam * x + (1 - lam) * z
    half = L * sigma * mp.sqrt(lam / (2 - lam) * (1 - (1 - lam) ** (2 * i)))
    show(f"point {i} z", z)
    show(f"point {i} ucl", mu + half)
print("# EWMA asymptote with mean 10, sigma 0.5, lambda 0.1, L 2.7")
show("ucl", 10 + m(2.7) * m(0.5) * mp.sqrt(m(0.1) / (2 - m(0.1))))

# CUSUM of the I-MR data with mean 10, sigma 0.25, k 0.5, h 4.
print("# CUSUM mean 10, sigma 0.25, k 0.5, h 4")
hi = lo = mp.mpf(0)
for i, x in enumerate(X, start=1):
    hi = max(0, x - 10 - m(0.125) + hi)
    lo = max(0, 10 - m(0.125) - x + lo)
    show(f"point {i} C+", hi)
    show(f"point {i} C-", lo)

# Montgomery, 7th ed., Example 7.1 (frozen orange juice cans, 30 samples of 50): printed
# p-bar 0.2313, UCL 0.4102, LCL 0.0524, samples 15 and 23 above the UCL. Example 7.3 (printed
# circuit boards, 26 samples): c-bar 19.85, UCL 33.22, LCL 6.48, samples 6 and 20 outside.
JUICE = [12, 15, 8, 10, 4, 7, 16, 9, 14, 10, 5, 6, 17, 12, 22, 8, 10, 5, 13, 11, 20, 18, 24, 15, 9,
         12, 7, 13, 9, 6]
p = mp.mpf(sum(JUICE)) / 1500
print("# Montgomery example 7.1")
show("pbar", p)
show("ucl", p + 3 * mp.sqrt(p * (1 - p) / 50))
show("lcl", p - 3 * mp.sqrt(p * (1 - p) / 50))
BOARDS = [21, 24, 16, 12, 15, 5, 28, 20, 31, 25, 20, 24, 16, 19, 10, 17, 13, 22, 18, 39, 30, 24, 16,
          19, 17, 15]
c = mp.mpf(sum(BOARDS)) / len(BOARDS)
print("# Montgomery example 7.3")
show("cbar", c)
show("ucl", c + 3 * mp.sqrt(c))
show("lcl", c - 3 * mp.sqrt(c))
