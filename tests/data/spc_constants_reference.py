#!/usr/bin/env python3
"""Reference values of the control-chart constants for tests/spc/constants_test.cpp.

d2(n) = integral of 1 - Phi(x)^n - (1 - Phi(x))^n over the real line (the mean range of n
standard normal values), d3(n) = sqrt(E[R^2] - d2^2) with E[R^2] = 2 * integral over w > 0 of
w * P(R > w) and P(R <= w) = n * integral of phi(x) (Phi(x + w) - Phi(x))^(n-1) dx, and
c4(n) = sqrt(2/(n-1)) Gamma(n/2) / Gamma((n-1)/2), all with mpmath at 22 digits (Gauss-Legendre
quadrature on split intervals, the inner integral split at its peak x = -w/2). Printed to 17 significant digits.

Run: python3 tests/data/spc_constants_reference.py (about two minutes); spc_chart_reference.py
imports d2, d3 and c4 from here.
"""
import mpmath as mp

mp.mp.dps = 22


def d2(n):
    f = lambda x: 1 - mp.ncdf(x) ** n - mp.ncdf(-x) ** n
    return 2 * mp.quad(f, [0, 2, 4, 6, 9, 12], method='gauss-legendre')


def range_tail(n, w):
    g = lambda x: mp.npdf(x) * (mp.ncdf(x + w) - mp.ncdf(x)) ** (n - 1)
    c = -w / 2
    return 1 - n * mp.quad(g, [-12, c - 4, c - 2, c, c + 2, c + 4, 12], method='gauss-legendre')


def d3(n):
    second = 2 * mp.quad(lambda w: w * range_tail(n, w), [0, 1, 2, 3, 4, 5, 6, 8, 10, 14, 20], method='gauss-legendre')
    return mp.sqrt(second - d2(n) ** 2)


def c4(n):
    return mp.sqrt(mp.mpf(2) / (n - 1)) * mp.gamma(mp.mpf(n) / 2) / mp.gamma(mp.mpf(n - 1) / 2)


if __name__ == "__main__":
    for n in (2, 3, 4, 5, 7, 10, 25):
        print(n, mp.nstr(d2(n), 17), mp.nstr(d3(n), 17), mp.nstr(c4(n), 17))
    for n in (500, 10001):
        print(n, "c4", mp.nstr(c4(n), 17))
