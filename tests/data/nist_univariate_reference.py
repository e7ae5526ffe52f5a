#!/usr/bin/env python3
"""Exact statistics of the stored values of the NIST StRD univariate sets in tests/data/nist/.

The certified values describe the decimal data; a double holds each value only to its nearest
binary fraction (10000000.2 is off by up to 9.3e-10), so the best a program can give is the exact
statistic of the stored doubles, correctly rounded. This script reads every value as the double
it becomes, computes the mean, the standard deviation (n - 1 denominator) and Cp, Cpk against the
tolerances the tests use in exact rational arithmetic (square roots in 60-digit decimals), and
prints them to 17 significant digits.

Run: python3 tests/data/nist_univariate_reference.py
"""
from decimal import Decimal, getcontext
from fractions import Fraction
import os

getcontext().prec = 60
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nist")

# Tolerances (lower, upper) of the capability rows; both exact in binary.
TOLERANCES = {"NumAcc3": (1000000.0, 1000000.5), "NumAcc4": (10000000.0, 10000000.5)}


def values(name):
    lines = open(os.path.join(HERE, name + ".dat")).read().splitlines()
    start = next(int(l.split("lines")[1].split("to")[0]) for l in lines
                 if l.strip().startswith("Data") and "lines" in l)
    return [float(tok) for l in lines[start - 1:] for tok in l.split()]


def sqrt(q):
    return Decimal(q.numerator) / Decimal(q.denominator)


def g17(x):
    return "%.17g" % float(x)


for name in ["Lew", "Lottery", "Mavro", "NumAcc1", "NumAcc2", "NumAcc3", "NumAcc4"]:
    v = values(name)
    n = len(v)
    mean = sum(Fraction(x) for x in v) / n
    ss = sum((Fraction(x) - mean) ** 2 for x in v)
    sd = sqrt(ss / (n - 1)).sqrt()
    line = "%s n=%d mean=%s sd=%s" % (name, n, g17(mean), g17(sd))
    if name in TOLERANCES:
        lower, upper = (Fraction(t) for t in TOLERANCES[name])
        cp = sqrt(upper - lower) / (6 * sd)
        cpk = min(sqrt(upper - mean), sqrt(mean - lower)) / (3 * sd)
        line += " cp=%s cpk=%s" % (g17(cp), g17(cpk))
    print(line)
