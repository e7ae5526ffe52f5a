#!/usr/bin/env python3
"""Reference values of the distribution functions and their quantiles, computed independently of
the library with the Python standard library alone, in 120-digit decimal arithmetic.

ln Γ: Stirling's series with Bernoulli numbers after shifting the argument to 60 or more.
P(a, x): the series x^a e^-x / Γ(a+1) Σ x^n / ((a+1)...(a+n)); Q = 1 - P (exact at this precision).
I_x(a, b): the hypergeometric series x^a (1-x)^b / (a B(a, b)) Σ (a+b)_n / (a+1)_n x^n for
x <= 1/2, the symmetry I_x(a, b) = 1 - I_{1-x}(b, a) above.
Quantiles: bisection on these distribution functions to 1e-40 relative, at the exact value of
the double p the tests pass.

Run: python3 tests/data/distributions_reference.py  (prints the rows the tests hold, 17 digits)
"""
from decimal import Decimal as D, getcontext
from fractions import Fraction
import math

getcontext().prec = 120


def bernoulli(n_max):
    b = [Fraction(0)] * (n_max + 1)
    b[0] = Fraction(1)
    for m in range(1, n_max + 1):
        b[m] = -sum(math.comb(m + 1, k) * b[k] for k in range(m)) / (m + 1)
    return b


B = bernoulli(60)
PI = D("3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534211706798214808651328230664709384460955058223172535940812848111745028410270193852110555964462294895493038196")
HALF_LN_2PI = (2 * PI).ln() / 2


def lgamma(x):
    x = D(x)
    shift = D(0)
    while x < 60:
        shift += x.ln()
        x += 1
    s = (x - D("0.5")) * x.ln() - x + HALF_LN_2PI
    for k in range(1, 30):
        b = B[2 * k]
        s += D(b.numerator) / D(b.denominator) / (2 * k * (2 * k - 1) * x ** (2 * k - 1))
    return s - shift


def gamma_p(a, x):
    a, x = D(a), D(x)
    if x == 0:
        return D(0)
    term = D(1)
    total = D(1)
    n = 1
    while True:
        term *= x / (a + n)
        total += term
        if term < total * D("1e-110"):
            break
        n += 1
    return (a * x.ln() - x - lgamma(a + 1)).exp() * total


def beta_i(a, b, x):
    a, b, x = D(a), D(b), D(x)
    if x <= 0:
        return D(0)
    if x >= 1:
        return D(1)
    if x > D("0.5"):
        return 1 - beta_i(b, a, 1 - x)
    term = D(1)
    total = D(1)
    n = 0
    while True:
        term *= (a + b + n) / (a + 1 + n) * x
        total += term
        if term < total * D("1e-110"):
            break
        n += 1
    front = (a * x.ln() + b * (1 - x).ln() + lgamma(a + b) - lgamma(a) - lgamma(b)).exp() / a
    return front * total


def normal_cdf(z):
    z = D(z)
    h = gamma_p(D("0.5"), z * z / 2)
    return (1 + h) / 2 if z > 0 else (1 - h) / 2


def t_cdf(df, t):
    t = D(t)
    tail = beta_i(D(df) / 2, D("0.5"), D(df) / (D(df) + t * t))
    return 1 - tail / 2 if t > 0 else tail / 2


def chisq_cdf(df, x):
    return gamma_p(D(df) / 2, D(x) / 2)


def f_upper(d1, d2, f):
    f = D(f)
    return beta_i(D(d2) / 2, D(d1) / 2, D(d2) / (D(d1) * f + D(d2)))


def bisect(cdf, p, lo, hi):
    """x with cdf(x) = p for an increasing cdf, lo < x < hi."""
    p = D(p)
    for _ in range(400):
        mid = (lo + hi) / 2
        if cdf(mid) < p:
            lo = mid
        else:
            hi = mid
        if hi - lo <= abs(mid) * D("1e-40"):
            break
    return (lo + hi) / 2


def t_quantile(df, p):
    return bisect(lambda t: t_cdf(df, t), p, D(-1e6), D(1e6))


def chisq_quantile(df, p):
    return bisect(lambda x: chisq_cdf(df, x), p, D(0), D(10000))


def normal_quantile(p):
    return bisect(normal_cdf, p, D(-40), D(40))


def g17(v):
    return "%.17g" % float(v)


if __name__ == "__main__":
    print("# t quantiles (df, p, t)")
    for df, p in [(1, 0.975), (2, 0.975), (10, 0.975), (5, 0.99), (30, 0.995), (120, 0.95),
                  (3, 0.001), (1, 0.1), (4, 0.6), (20, 0.0005), (200, 0.025), (1, 0.5000001)]:
        print(df, p, g17(t_quantile(df, D(p))))
    print("# chi-square quantiles (df, p, x)")
    for df, p in [(1, 0.5), (1, 0.95), (1, 0.025), (1, 0.975), (2, 0.5), (10, 0.95), (5, 0.01),
                  (30, 0.99), (100, 0.5), (3, 0.001), (1, 1e-10), (4, 0.025), (4, 0.975),
                  (9, 0.025), (9, 0.975), (999, 0.025), (999, 0.975)]:
        print(df, p, g17(chisq_quantile(df, D(p))))
    print("# normal quantiles (p, z)")
    for p in [1e-20, 0.025, 0.3, 0.975]:
        print(p, g17(normal_quantile(D(p))))
