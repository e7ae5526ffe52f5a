#!/usr/bin/env python3
"""Reference values for tests/grr/grranova_test.cpp.

Each study is a list of measurements by (part, operator, trial). The sums of squares are formed
exactly in rational arithmetic (fractions.Fraction) from the doubles the tests type in; square
roots and the F upper tails (the regularized incomplete beta function I_x(d2/2, d1/2) with
x = d2 / (d2 + d1 F)) are evaluated with mpmath at 50 digits. The printed numbers carry 17
significant digits and are pasted into the test.

The model is the balanced two-way random-effects ANOVA of a crossed gauge study (parts and
operators tested against the interaction mean square, the interaction against the error; when
the interaction's p exceeds the threshold it is pooled into the error) and the one-way nested
model of a destructive study (operators tested against parts within operators). Variance
components that come out negative are set to 0 one by one (expected mean squares of the
random-effects model, as in the AIAG measurement systems analysis manual).

Run: python3 tests/data/grr_reference.py
"""
from fractions import Fraction as Fr
import mpmath as mp

mp.mp.dps = 50


def M(x):
    """An exact rational (or integer) as a 50-digit number."""
    return mp.mpf(x.numerator) / x.denominator if isinstance(x, Fr) else mp.mpf(x)


def f_upper(d1, d2, f):
    x = M(d2) / (d2 + d1 * M(f))
    return mp.betainc(M(d2) / 2, M(d1) / 2, 0, x, regularized=True)


def sums(study):
    """study[o][k][p]: operator o, trial k, part p."""
    cells = {}
    for o, trials in enumerate(study):
        for trial in trials:
            for p, y in enumerate(trial):
                cells.setdefault((p, o), []).append(Fr(y))
    values = [y for ys in cells.values() for y in ys]
    n = len(values)
    cf = sum(values) ** 2 / n
    ss_total = sum(y * y for y in values) - cf
    parts = sorted({p for p, _ in cells})
    ops = sorted({o for _, o in cells})

    def level_ss(key):
        groups = {}
        for (p, o), ys in cells.items():
            groups.setdefault(key(p, o), []).extend(ys)
        return sum(sum(g) ** 2 / len(g) for g in groups.values()) - cf

    ss_p = level_ss(lambda p, o: p)
    ss_o = level_ss(lambda p, o: o)
    ss_cells = level_ss(lambda p, o: (p, o))
    return n, len(parts), len(ops), ss_total, ss_p, ss_o, ss_cells - ss_p - ss_o


def show(name, value):
    print(f"    {name}: {mp.nstr(M(value), 17)}")


def variance_block(repeat2, reprod2, part2, tol_width, sigma):
    grr = repeat2 + reprod2
    tv = grr + part2
    sds = [mp.sqrt(M(grr)), mp.sqrt(M(repeat2)), mp.sqrt(M(reprod2)), mp.sqrt(M(part2)), mp.sqrt(M(tv))]
    for label, sd in zip(["Total Gage R&R", "Repeatability", "Reproducibility", "Part-To-Part",
                          "Total Variation"], sds):
        pct_tol = 100 * sd * M(sigma) / M(tol_width) if tol_width else None
        print(f"    {label}: sd {mp.nstr(sd, 17)} pctVar {mp.nstr(100 * sd / sds[4], 17)}"
              + (f" pctTol {mp.nstr(pct_tol, 17)}" if pct_tol is not None else ""))


def crossed(name, study, min_p, tol_width=0, sigma=6):
    n, p, o, ss_t, ss_p, ss_o, ss_po = sums(study)
    r = round(Fr(n, p * o))
    df_t, df_p, df_o, df_po = n - 1, p - 1, o - 1, (p - 1) * (o - 1)
    df_e = df_t - df_p - df_o - df_po
    ss_e = ss_t - ss_p - ss_o - ss_po
    ms_p, ms_o, ms_po, ms_e = ss_p / df_p, ss_o / df_o, ss_po / df_po, ss_e / df_e
    print(f"{name}: crossed, N {n}, parts {p}, operators {o}, trials {r}")
    print("  ANOVA with interactions")
    for label, df, ss, ms, f, d2 in [("Parts", df_p, ss_p, ms_p, ms_p / ms_po, df_po),
                                     ("Operators", df_o, ss_o, ms_o, ms_o / ms_po, df_po),
                                     ("Interaction", df_po, ss_po, ms_po, ms_po / ms_e, df_e)]:
        print(f"    {label}: df {df} ss {mp.nstr(M(ss), 17)} ms {mp.nstr(M(ms), 17)}"
              f" f {mp.nstr(M(f), 17)} p {mp.nstr(f_upper(df, d2, f), 17)}")
    show(f"e df {df_e} ss", ss_e)
    show("e ms", ms_e)
    show(f"Total df {df_t} ss", ss_t)
    p_int = f_upper(df_po, df_e, ms_po / ms_e)
    if p_int > M(min_p):
        df_e2 = df_e + df_po
        ss_e2 = ss_e + ss_po
        ms_e2 = ss_e2 / df_e2
        print("  ANOVA no interactions")
        for label, df, ms in [("Parts", df_p, ms_p), ("Operators", df_o, ms_o)]:
            print(f"    {label}: f {mp.nstr(M(ms / ms_e2), 17)}"
                  f" p {mp.nstr(f_upper(df, df_e2, ms / ms_e2), 17)}")
        show(f"e df {df_e2} ss", ss_e2)
        show("e ms", ms_e2)
        repeat2 = ms_e2
        reprod2 = max(Fr(0), (ms_o - ms_e2) / (p * r))
        part2 = max(Fr(0), (ms_p - ms_e2) / (o * r))
    else:
        print("  interaction retained")
        repeat2 = ms_e
        reprod2 = max(Fr(0), (ms_o - ms_po) / (p * r)) + max(Fr(0), (ms_po - ms_e) / r)
        part2 = max(Fr(0), (ms_p - ms_po) / (o * r))
    variance_block(repeat2, reprod2, part2, tol_width, sigma)


def nested(name, study, tol_width=0, sigma=6):
    n, p, o, ss_t, ss_p, ss_o, ss_po = sums(study)
    r = round(Fr(n, p * o))
    df_t, df_po, df_o = n - 1, o * (p - 1), o - 1
    ss_po = ss_p + ss_po  # parts within operators
    df_e = p * o * (r - 1)
    ss_e = ss_t - ss_po - ss_o
    ms_po, ms_o, ms_e = ss_po / df_po, ss_o / df_o, ss_e / df_e
    print(f"{name}: nested, N {n}, parts per operator {p}, operators {o}, trials {r}")
    for label, df, ss, ms, f, d2 in [("Part (Operator)", df_po, ss_po, ms_po, ms_po / ms_e, df_e),
                                     ("Operators", df_o, ss_o, ms_o, ms_o / ms_po, df_po)]:
        print(f"    {label}: df {df} ss {mp.nstr(M(ss), 17)} ms {mp.nstr(M(ms), 17)}"
              f" f {mp.nstr(M(f), 17)} p {mp.nstr(f_upper(df, d2, f), 17)}")
    show(f"e df {df_e} ss", ss_e)
    show("e ms", ms_e)
    show(f"Total df {df_t} ss", ss_t)
    variance_block(ms_e, max(Fr(0), (ms_o - ms_po) / (p * r)), max(Fr(0), (ms_po - ms_e) / r),
                   tol_width, sigma)


# AIAG Measurement Systems Analysis reference manual, the ANOVA example of the variable gauge
# study: 10 parts, appraisers A, B, C, 3 trials; study[appraiser][trial][part].
AIAG = [
    [[0.29, -0.56, 1.34, 0.47, -0.80, 0.02, 0.59, -0.31, 2.26, -1.36],
     [0.41, -0.68, 1.17, 0.50, -0.92, -0.11, 0.75, -0.20, 1.99, -1.25],
     [0.64, -0.58, 1.27, 0.64, -0.84, -0.21, 0.66, -0.17, 2.01, -1.31]],
    [[0.08, -0.47, 1.19, 0.01, -0.56, -0.20, 0.47, -0.63, 1.80, -1.68],
     [0.25, -1.22, 0.94, 1.03, -1.20, 0.22, 0.55, 0.08, 2.12, -1.62],
     [0.07, -0.68, 1.34, 0.20, -1.28, 0.06, 0.83, -0.34, 2.19, -1.50]],
    [[0.04, -1.38, 0.88, 0.14, -1.46, -0.29, 0.02, -0.46, 1.77, -1.49],
     [-0.11, -1.13, 1.09, 0.20, -1.07, -0.67, 0.01, -0.56, 1.45, -1.77],
     [-0.15, -0.96, 0.67, 0.11, -1.45, -0.49, 0.21, -0.49, 1.87, -2.16]],
]

# Constructed: 3 parts, 2 operators, 2 trials; the operators disagree part by part but not on
# average, so the interaction is retained while MS_o < MS_po.
CROSSING = [
    [[10.52, 11.49, 14.02], [10.47, 11.53, 13.97]],
    [[9.61, 12.47, 13.99], [9.48, 12.52, 14.03]],
]

# Constructed: 3 parts, 3 operators, 2 trials; parts barely differ, so once the interaction is
# pooled MS_p falls below the pooled error and part-to-part is 0.
FLAT = [
    [[5.1, 5.0, 4.8], [4.9, 5.2, 5.1]],
    [[5.3, 5.4, 5.2], [5.2, 5.1, 5.3]],
    [[4.9, 4.8, 5.0], [5.0, 5.1, 4.9]],
]

# Constructed destructive study: 2 operators with 3 parts of their own, 2 trials each.
DESTRUCTIVE = [
    [[20.1, 21.5, 19.4], [20.3, 21.2, 19.8]],
    [[20.9, 22.0, 20.6], [21.1, 21.7, 20.2]],
]

crossed("AIAG", AIAG, Fr(1, 20), tol_width=Fr(8), sigma=6)
crossed("AIAG, Min p 0.99", AIAG, Fr(99, 100), tol_width=Fr(8), sigma=6)
crossed("Crossing", CROSSING, Fr(1, 20))
crossed("Flat", FLAT, Fr(1, 20), tol_width=Fr(1), sigma=Fr(515, 100))
nested("Destructive", DESTRUCTIVE, tol_width=Fr(4), sigma=6)
