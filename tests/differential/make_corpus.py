#!/usr/bin/env python3
"""Writes the inputs of scripts/differential into tests/differential/corpus/.

The files are committed, so the corpus stays fixed; run this again only to change it
(python3 tests/differential/make_corpus.py), and commit what it writes. Every random number comes
from a generator seeded per file, so a run writes the same bytes every time.
"""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")

CRLF = "\r\n"
DEFAULT_SELECTORS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13]


def num(v):
    """A number as a person or the program would type it."""
    if isinstance(v, str):
        return v
    if v is None:
        return ""
    if isinstance(v, int):
        return str(v)
    if v == int(v) and abs(v) < 1e15:
        return str(int(v))
    return "%.15g" % v


def quote(text, always=False):
    text = num(text)
    if always or any(ch in text for ch in ',"'):
        return '"' + text.replace('"', '""') + '"'
    return text


def row(fields, always=False):
    return "".join(quote(f, always) + "," for f in fields)


def document(names, rows, results=None, decimals=2, factors=None, mode=0, interactions=(),
             interaction_numbers=None, manova=(), graph=0, calc_column=0, grr=None, normality=0,
             selectors=None, show_graph=1, show_result=1, graphs=None, destructive=0,
             suspensions=None, eol=CRLF):
    """The text of a document with the sections in the program's order."""
    cols = max(len(names), max((len(r) for r in rows), default=0), 1)
    out = ["<%Input%>", row(list(names) + [""] * (cols - len(names)), always=True)]
    out += [row(list(r) + [""] * (cols - len(r))) for r in rows]
    out.append("<%End%>")
    out.append("<%Results%>")
    if results is None:
        results = [[""] * cols] * 4
    out.append(row(results[0], always=True))
    out += [row(r) for r in results[1:4]]
    out.append("<%End%>")
    out += ["<%Decimals%>", str(decimals)]
    out.append("<%Factors%>")
    factors = factors or [["", ""], ["", ""]]
    out += [row(r) for r in factors]
    out.append("<%End%>")
    out += ["<%DOE%>", str(mode)]
    out.append("<%Interactions%>")
    inter = list(interactions)
    out += [row([a, b]) for a, b in inter]
    out += [",,"] * max(2, 100 - len(inter))
    out.append("<%End%>")
    out.append("<%Interactions2%>")
    numbers = interaction_numbers
    if numbers is None:
        numbers = [[0] * 10 for _ in inter]
    out += [row(r) for r in numbers]
    out += ["0,0,0,0,0,0,0,0,0,0,"] * max(1, 99 - len(numbers))
    out.append(",,,,,,,,,,")
    out.append("<%End%>")
    out.append("<%MAnova%>")
    out += [row(list(r) + [""] * (8 - len(r))) for r in manova]
    out += [",,,,,,,,"] * 2
    out.append("<%End%>")
    out += ["<%Graph%>", str(graph), "<%CalcColumn%>", str(calc_column)]
    out.append("<%GRR%>")
    grr = grr or [["", "", "0.05"], ["", "", "6.00"]]
    out += [row(r) for r in grr]
    out.append("<%End%>")
    out += ["<%Normality%>", str(normality)]
    for i, s in enumerate(selectors or DEFAULT_SELECTORS):
        out += ["<%%Calc%d%%>" % (9 + i), str(s)]
    out += ["<%Graph%>", str(show_graph), "<%Result%>", str(show_result), "<%Graphs%>",
            str(graph if graphs is None else graphs), "<%End%>"]
    out += ["<%GaugeR&RDestructive%>", str(destructive)]
    out.append("<%Suspensions%>")
    if suspensions:
        out += [row(r) for r in suspensions]
    else:
        out.append(",,,,")
    out.append("<%End%>")
    return eol.join(out) + eol


def results_rows(cols, compare=None, nominal=None, maxtol=None, mintol=None):
    """The four result setting rows; each argument maps a column (1 based) to its cell."""
    def fill(d):
        return [num(d.get(c, "")) if d else "" for c in range(1, cols + 1)]
    return [fill(compare), fill(nominal), fill(maxtol), fill(mintol)]


def columns_to_rows(columns):
    n = max((len(c) for c in columns), default=0)
    return [[c[i] if i < len(c) else "" for c in columns] for i in range(n)]


files = {}


def put(name, text, encoding="utf-8"):
    assert name not in files, name
    files[name] = text.encode(encoding) if isinstance(text, str) else text


def gauss_column(rng, n, mu, sigma, digits=3):
    return [round(rng.gauss(mu, sigma), digits) for _ in range(n)]


# ----- Basic mode -----------------------------------------------------------------------------

def basic():
    rng = random.Random(1)
    put("basic-empty.statrix", document(["A", "B"], []))
    put("basic-names-only-no-values.statrix", document(["Length", "", "Width"], [["", "", ""]]))
    put("basic-single-value.statrix", document(["Only"], [[42.5]]))
    put("basic-two-values.statrix", document(["Two", "One"], [[1.5, 7], [2.25, ""]]))
    put("basic-constant-columns.statrix",
        document(["Same", "Zeros", "Mixed"], [[3.3, 0, 1], [3.3, 0, 1], [3.3, 0, 1], [3.3, 0, 2]],
                 results=results_rows(3, nominal={1: 3.3, 2: 0}, maxtol={1: 3.4, 2: 1},
                                      mintol={1: 3.2, 2: -1})))
    text_cells = ["12.5", "abc", "13.1", "", "1,5", " 14 ", "n/a", "1e1", "-", "+12.9", "0x10",
                  "inf", "nan", "13.0", "12,9", "'13", "1.2.3", "13.4", "12.7", "E5", "13.3"]
    put("basic-text-cells.statrix",
        document(["Mixed text", "Numbers", "All text"],
                 columns_to_rows([text_cells, gauss_column(rng, 21, 13, 0.4),
                                  ["x", "y", "z", "ok", "not ok"]])))
    a = gauss_column(rng, 40, 10.0, 0.05)
    b = gauss_column(rng, 40, 10.02, 0.08)
    c = gauss_column(rng, 40, 9.98, 0.03)
    d = gauss_column(rng, 40, 10.0, 0.2)
    put("basic-tolerances.statrix",
        document(["Both limits", "Max only", "Min only", "Wide spread"],
                 columns_to_rows([a, b, c, d]), decimals=3,
                 results=results_rows(4, nominal={1: 10, 2: 10, 4: 10}, maxtol={1: 10.1, 2: 10.1, 4: 10.2},
                                      mintol={1: 9.9, 3: 9.9, 4: 9.8})))
    put("basic-tolerance-texts.statrix",
        document(["A", "B", "C"], columns_to_rows([a[:20], b[:20], c[:20]]),
                 results=results_rows(3, nominal={1: "ten", 2: "10"}, maxtol={1: "10,1", 2: "x"},
                                      mintol={1: 9.9, 2: 10.5, 3: "  9.95 "})))
    put("basic-tolerance-inverted.statrix",
        document(["Inverted", "Nominal outside"], columns_to_rows([a, b]),
                 results=results_rows(2, nominal={1: 10, 2: 12}, maxtol={1: 9.9, 2: 10.1},
                                      mintol={1: 10.1, 2: 9.9})))
    x = gauss_column(rng, 30, 50, 2, 2)
    y = [round(v + rng.gauss(1.0, 0.5), 2) for v in x]
    z = gauss_column(rng, 25, 50.5, 4, 2)
    put("basic-compare-ttest.statrix",
        document(["Before", "After", "Other line"], columns_to_rows([x, y, z]),
                 results=results_rows(3, compare={2: "A", 3: "A"})))
    put("basic-compare-not-normal.statrix",
        document(["Before", "After", "Other line"], columns_to_rows([x, y, z]), normality=1,
                 results=results_rows(3, compare={2: "A", 3: "B"})))
    skew = [round(rng.expovariate(0.5), 3) for _ in range(35)]
    skew2 = [round(rng.expovariate(0.3), 3) for _ in range(28)]
    put("basic-compare-skewed-not-normal.statrix",
        document(["Skewed 1", "Skewed 2", "Ties"], columns_to_rows([skew, skew2, [1, 1, 2, 2, 2, 3, 3, 4, 5, 5]]),
                 normality=1, results=results_rows(3, compare={2: "A", 3: "A", 1: "C"})))
    put("basic-compare-equal-means.statrix",
        document(["A", "B", "C"], [[1, 3, 2], [2, 2, 2], [3, 1, 2]],
                 results=results_rows(3, compare={2: "A", 3: "A"})))
    put("basic-compare-odd-targets.statrix",
        document(["A", "B", "C", "D", "E", "F"],
                 columns_to_rows([x[:10], y[:10], [5], [5, 6], x[:10], []]),
                 results=results_rows(6, compare={1: "A", 2: "a", 3: "A", 4: "C", 5: "ZZ", 6: "B", 7: "A"})))
    put("basic-compare-not-normal-small.statrix",
        document(["A", "B", "C", "D"], columns_to_rows([[1], [2, 2], [1, 2], [3, 3, 3]]), normality=1,
                 results=results_rows(4, compare={2: "A", 3: "B", 4: "B"})))
    u = [round(i * 0.5 + rng.gauss(0, 0.3), 3) for i in range(50)]
    v = [round(3 - 0.8 * w + rng.gauss(0, 0.2), 3) for w in u]
    put("basic-correlation.statrix",
        document(["Temperature", "Hardness", "Noise", "Copy"],
                 columns_to_rows([u, v, gauss_column(rng, 50, 0, 1), u]),
                 results=results_rows(4, compare={2: "A", 3: "A", 4: "A"}),
                 selectors=[0, 1, 2, 3, 9, 10, 4, 5, 6, 7, 8, 11]))
    put("basic-correlation-uneven-pairs.statrix",
        document(["X", "Y"], columns_to_rows([u[:12], v[:7] + ["", "t"] + v[9:20]]),
                 results=results_rows(2, compare={2: "A"}), selectors=[9, 10, 11, 12, 13, 0, 1, 2, 3, 4, 5, 6]))
    for dec in (0, 5, 15):
        put("basic-decimals-%d.statrix" % dec,
            document(["Bore", "Shaft"], columns_to_rows([a[:15], c[:15]]), decimals=dec,
                     results=results_rows(2, compare={2: "A"}, nominal={1: 10}, maxtol={1: 10.1}, mintol={1: 9.9})))
    put("basic-decimals-invalid.statrix", document(["A"], [[1.2345], [2.3456], [3.4567]], decimals="x"))
    put("basic-decimals-out-of-range.statrix", document(["A"], [[1.2345], [2.3456], [3.4567]], decimals=99))
    put("basic-selectors.statrix",
        document(["A", "B", "C"], columns_to_rows([a, b, c]),
                 selectors=[13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2],
                 results=results_rows(3, compare={2: "A"}, nominal={1: 10}, maxtol={1: 10.1}, mintol={1: 9.9})))
    # 250 columns of 30 values, every column differently spread, some compared.
    cols = [gauss_column(rng, 30, 100 + k, 1 + k / 50, 3) for k in range(250)]
    put("basic-wide-250-columns.statrix",
        document(["Col %d" % (k + 1) for k in range(250)], columns_to_rows(cols),
                 results=results_rows(250, compare={k: "A" for k in range(2, 251, 7)},
                                      nominal={k: 100 + k for k in range(1, 251, 5)},
                                      maxtol={k: 105 + k for k in range(1, 251, 5)},
                                      mintol={k: 95 + k for k in range(1, 251, 5)})))
    # 2500 rows of 6 columns.
    cols = [gauss_column(rng, 2500, 20, 0.5 + k, 4) for k in range(6)]
    put("basic-long-2500-rows.statrix",
        document(["L%d" % k for k in range(6)], columns_to_rows(cols), decimals=4,
                 results=results_rows(6, compare={2: "A", 4: "C"}, nominal={1: 20}, maxtol={1: 21}, mintol={1: 19})))
    # More than 100000 values: the column steps and the document reading run on every core.
    cols = [gauss_column(rng, 9000, 5 * k, 1 + k % 3, 3) for k in range(12)]
    put("big-parallel-12x9000.statrix",
        document(["P%d" % k for k in range(12)], columns_to_rows(cols),
                 results=results_rows(12, compare={2: "A", 3: "B", 12: "K"}, nominal={1: 0}, maxtol={1: 3}, mintol={1: -3})))
    put("big-parallel-not-normal-12x9000.statrix",
        document(["P%d" % k for k in range(12)], columns_to_rows(cols), normality=1,
                 results=results_rows(12, compare={2: "A", 3: "B", 12: "K"})))
    # 10005 rows: the input table holds 10000 data rows, the rest is left out.
    put("basic-rows-beyond-table.statrix",
        document(["Count"], [[i] for i in range(1, 10006)]))
    # 260 columns: those beyond the 250th are left out.
    put("basic-columns-beyond-table.statrix",
        document(["c%d" % k for k in range(260)], [[k + r for k in range(260)] for r in range(5)]))
    extremes = [1e300, -1e300, 1e-300, 123456789.123, -98765432.1, 0.000001234, 5e15, -5e15, 0, 1]
    put("basic-extreme-values.statrix",
        document(["Extreme", "Large", "Tiny spread"],
                 columns_to_rows([extremes, [1e9 + i for i in range(10)],
                                  [10000000.2, 10000000.1, 10000000.3, 10000000.2, 10000000.1]]),
                 decimals=3))
    outl = gauss_column(rng, 40, 5, 0.1) + [9.5, -3, 5.9, 4.2]
    put("basic-outliers.statrix",
        document(["Fences", "Heavy tail"], columns_to_rows([outl, [1, 1, 1, 1, 2, 2, 100, -100]])))
    for g in range(5):
        put("basic-graph-kind-%d.statrix" % g,
            document(["A", "B", "C"], columns_to_rows([x, y, z]), graph=g,
                     results=results_rows(3, compare={2: "A"}), show_graph=g % 2, show_result=(g + 1) % 2))
    put("basic-mode-digit-unknown.statrix", document(["A"], [[1], [2], [4]], mode=7))
    # A document as an older version wrote it: LF line ends, Windows-1252 names, no "<%Calc15%>".
    old = document(["Länge µm", "5\" pipe"], [["1.5", "abc"], ["2.5", ""], ["3.75", "4"]],
                   results=results_rows(2, compare={2: "A"}), eol="\n")
    old = old.replace("<%Calc15%>\n6\n", "")
    put("basic-older-form.stx", old, encoding="cp1252")
    put("basic-unicode-names.statrix",
        document(["Ø Bohrung (mm)", "Temp, °C", "say \"hi\"", "日本語"],
                 columns_to_rows([a[:12], b[:12], c[:12], d[:12]])))
    put("basic-short-document.statrix", "<%Input%>\r\n\"A\",\"B\",\r\n1,2,\r\n3,5,\r\n4,4,\r\n<%End%>\r\n")


# ----- Documents that are refused or read in part ----------------------------------------------

def refused():
    good = document(["A", "B"], [[1, 2], [3, 5], [4, 4], [7, 1]],
                    results=results_rows(2, compare={2: "A"}))
    lines = good.split(CRLF)

    def edit(tag, value, offset=1):
        out = list(lines)
        i = out.index(tag)
        out[i + offset] = value
        return CRLF.join(out)

    put("bad-empty-file.statrix", b"")
    put("bad-not-a-document.statrix", "Just some notes\r\n1,2,3\r\n4,5,6\r\n")
    put("bad-binary.statrix", bytes(range(256)) * 3 + b"<%\r\x01")
    put("bad-input-without-end.statrix", "<%Input%>\r\n\"A\",\r\n7,\r\n8,\r\n")
    # The input section's "<%End%>" missing: the reading stops at the next tag.
    put("bad-section-end-missing.statrix",
        CRLF.join(lines[:lines.index("<%End%>")] + lines[lines.index("<%End%>") + 1:]))
    put("bad-graph-choice.statrix", edit("<%Graph%>", "9"))
    put("bad-calc-not-a-number.statrix", edit("<%Calc12%>", "x"))
    put("bad-calc-out-of-range.statrix", edit("<%Calc12%>", "14"))
    put("bad-calc-column-negative.statrix", edit("<%CalcColumn%>", "-1"))
    put("bad-interactions-not-a-number.statrix", edit("<%Interactions2%>", "1,2,x,"))
    put("bad-suspension-not-a-number.statrix", edit("<%Suspensions%>", "0,1.5,"))
    out = list(lines)
    out.insert(out.index("<%Normality%>"), "<%Mystery%>")
    out.insert(out.index("<%Normality%>"), "12")
    put("bad-unknown-tag.statrix", CRLF.join(out))
    ragged = ("<%Input%>\r\n\"A\",\"B\",\"C\"\r\n1\r\n2,3\r\n4,5,6,7,8\r\n,,,\r\n9,,10,\r\n\"q,uoted\",11\r\n"
              "12,\"unterminated\r\n13,14,15,\r\n<%End%>\r\n")
    put("bad-ragged-lines.statrix", ragged + CRLF.join(lines[lines.index("<%Results%>"):]))
    put("bad-truncated-after-decimals.statrix", CRLF.join(lines[:lines.index("<%Decimals%>") + 1]) + CRLF)
    put("bad-more-than-30049-lines.statrix",
        "<%Input%>\r\n\"A\",\r\n" + "".join("%d,\r\n" % (i % 97) for i in range(30100)))


# ----- DOE mode --------------------------------------------------------------------------------

def doe_manova_rows(n):
    return [[""] * 8 for _ in range(n)]


def doe():
    rng = random.Random(2)
    # Montgomery's replicated 2x2 (example 6.1 data): factors A and B, three replicates.
    data = [[28, 25, 27], [36, 32, 32], [18, 19, 23], [31, 30, 29]]
    fac = [["A", "B"], [-1, -1], [1, -1], [-1, 1], [1, 1]]
    put("doe-2x2-replicated-interaction.statrix",
        document(["Rep 1", "Rep 2", "Rep 3"], data, factors=fac, mode=1, interactions=[("A", "B")],
                 interaction_numbers=[[1, 2, 0, 0, 0, 0, 0, 0, 0, 0]], graph=4))
    # The 3x2 example: Feed pooled, levels chosen for a confirmation run. The effects of the
    # chosen levels are written as the program writes them, so they are taken at full precision.
    ra = [[1.21, 1.25, 1.19], [1.05, 1.02, 1.08], [0.94, 0.97, 0.92], [1.62, 1.58, 1.66],
          [1.41, 1.45, 1.39], [1.3, 1.24, 1.27]]
    fac32 = [["Speed", "Feed"], [800, 0.1], [1000, 0.1], [1200, 0.1], [800, 0.2], [1000, 0.2], [1200, 0.2]]
    allv = [v for r in ra for v in r]
    grand = sum(allv) / len(allv)

    def level_effect(rows):
        vals = [v for i in rows for v in ra[i]]
        return sum(vals) / len(vals) - grand

    e1200 = level_effect([2, 5])
    e02 = level_effect([3, 4, 5])
    man = doe_manova_rows(3)
    man[0][5:8] = ["", "1200  (%.2f)" % e1200, "%.2f" % e1200]
    man[1][5:8] = ["p", "0.2  (%.2f)" % e02, "%.2f" % e02]
    put("doe-3x2-pooled-confirmation.statrix",
        document(["Ra run 1", "Ra run 2", "Ra run 3"], ra, factors=fac32, mode=1,
                 interactions=[("Speed", "Feed")], manova=man, graph=4))
    man = doe_manova_rows(4)
    man[0][5:8] = ["P", "800  (9.99)", "0.5"]
    man[1][5:8] = ["", "0.1  (x)", "abc"]
    man[2][5:8] = [" p ", "800 - 0.1  (0.01)", "-0.125"]
    man[3][5:8] = ["p", "", "7"]
    put("doe-3x2-typed-effects-pooled-interaction.statrix",
        document(["Ra run 1", "Ra run 2", "Ra run 3"], ra, factors=fac32, mode=1,
                 interactions=[("Speed", "Feed")], manova=man, decimals=3))
    # Every row pooled: the error takes everything.
    man = doe_manova_rows(3)
    for r in man:
        r[5] = "p"
    put("doe-3x2-all-pooled.statrix",
        document(["Ra run 1", "Ra run 2", "Ra run 3"], ra, factors=fac32, mode=1,
                 interactions=[("Speed", "Feed")], manova=man))
    # L8 with seven two-level factors and interactions, two of them aliased with columns.
    l8 = [[-1, -1, -1, -1, -1, -1, -1], [-1, -1, -1, 1, 1, 1, 1], [-1, 1, 1, -1, -1, 1, 1],
          [-1, 1, 1, 1, 1, -1, -1], [1, -1, 1, -1, 1, -1, 1], [1, -1, 1, 1, -1, 1, -1],
          [1, 1, -1, -1, 1, 1, -1], [1, 1, -1, 1, -1, -1, 1]]
    names = ["A", "B", "C", "D", "E", "F", "G"]
    y = [[round(60 + 3 * r[0] - 2 * r[1] + r[0] * r[1] + rng.gauss(0, 0.8), 2) for _ in range(2)] for r in l8]
    put("doe-l8-aliased-interactions.statrix",
        document(["Y1", "Y2"], y, factors=[names] + l8, mode=1,
                 interactions=[("A", "B"), ("A", "D"), ("B", "D"), ("E", "F")], graph=4))
    put("doe-l8-response-column-2.statrix",
        document(["Y1", "Y2"], y, factors=[names] + l8, mode=1, calc_column=2,
                 interactions=[("A", "B")]))
    # L9: four three-level factors, two responses, the second chosen.
    l9 = [[1, 1, 1, 1], [1, 2, 2, 2], [1, 3, 3, 3], [2, 1, 2, 3], [2, 2, 3, 1], [2, 3, 1, 2],
          [3, 1, 3, 2], [3, 2, 1, 3], [3, 3, 2, 1]]
    y9 = [[round(10 + r[0] * 1.5 - (r[1] - 2) ** 2 + rng.gauss(0, 0.3), 3),
           round(20 - r[2] + rng.gauss(0, 0.5), 3)] for r in l9]
    put("doe-l9-three-levels.statrix",
        document(["Strength", "Cost"], y9, factors=[["A", "B", "C", "D"]] + l9, mode=1,
                 calc_column=1, decimals=3, graph=4))
    put("doe-l9-interactions-all-pairs.statrix",
        document(["Strength", "Cost"], y9, factors=[["A", "B", "C", "D"]] + l9, mode=1,
                 interactions=[(p, q) for i, p in enumerate("ABCD") for q in "ABCD"[i + 1:]]))
    # Central composite designs from the catalogue, with numeric levels.
    a = 1.681793
    ccd3 = [[-1, -1, -1], [1, -1, -1], [-1, 1, -1], [1, 1, -1], [-1, -1, 1], [1, -1, 1],
            [-1, 1, 1], [1, 1, 1], [-a, 0, 0], [a, 0, 0], [0, -a, 0], [0, a, 0], [0, 0, -a],
            [0, 0, a]] + [[0, 0, 0]] * 6
    yc = [[round(80 + 2 * r[0] - 1.5 * r[1] + 0.5 * r[2] - 1.2 * r[0] ** 2 - 0.8 * r[1] ** 2
                 + 0.6 * r[0] * r[1] + rng.gauss(0, 0.4), 3)] for r in ccd3]
    put("doe-ccd3-response-surface.statrix",
        document(["Yield"], yc, factors=[["A", "B", "C"]] + ccd3, mode=1, decimals=3))
    put("doe-ccd3-named-factors.statrix",
        document(["Yield", "Purity"], [r + [round(99 - abs(ccd3[i][2]) + rng.gauss(0, 0.1), 2)] for i, r in enumerate(yc)],
                 factors=[["Time", "Temp", "Cat"]] + ccd3, mode=1, calc_column=0,
                 interactions=[("Time", "Temp")]))
    # Box-Behnken with three factors and 4 centre points.
    bb3 = [[-1, -1, 0], [1, -1, 0], [-1, 1, 0], [1, 1, 0], [-1, 0, -1], [1, 0, -1], [-1, 0, 1],
           [1, 0, 1], [0, -1, -1], [0, 1, -1], [0, -1, 1], [0, 1, 1]] + [[0, 0, 0]] * 4
    yb = [[round(50 + r[0] + 2 * r[1] - r[2] ** 2 + rng.gauss(0, 0.2), 2) for _ in range(2)] for r in bb3]
    man = doe_manova_rows(3)
    man[2][5] = "p"
    put("doe-box-behnken-pooled.statrix",
        document(["R1", "R2"], yb, factors=[["A", "B", "C"]] + bb3, mode=1, manova=man))
    # A factor that is a multiple of another: the fit cannot be inverted.
    sing = [[-1, -2], [1, 2], [0, 0], [-1, -2], [1, 2], [0, 0]]
    put("doe-singular-collinear.statrix",
        document(["Y"], [[3.1], [5.2], [4.0], [3.3], [5.0], [4.2]], factors=[["A", "B"]] + sing, mode=1))
    # Fewer runs than terms.
    put("doe-singular-few-runs.statrix",
        document(["Y"], [[1.0], [2.5], [2.2], [4.1]], factors=[["A", "B"], [-1, -1], [0, 1], [1, 0], [1, 1]], mode=1))
    put("doe-two-runs.statrix",
        document(["Y"], [[1.0], [2.5]], factors=[["A", "B"], [-1, -1], [1, 1]], mode=1))
    # Text levels: the ANOVA groups them, the response surface refuses them.
    txt = [["A", "B"], ["low", "red"], ["high", "red"], ["low", "blue"], ["high", "blue"],
           ["low", "red"], ["high", "blue"]]
    put("doe-text-levels.statrix",
        document(["Y", "Y2"], [[5.1, 5.0], [6.3, 6.4], [4.8, 4.7], [7.0, 7.2], [5.3, ""], [6.8, "x"]],
                 factors=txt, mode=1, interactions=[("A", "B")]))
    # More than 100 level slots: "Amount of levels is too high."
    many = [["A", "B"]] + [[i, i % 2] for i in range(1, 121)]
    put("doe-too-many-levels.statrix",
        document(["Y"], [[round(rng.gauss(10, 1), 2)] for _ in range(120)], factors=many, mode=1))
    # 12 input columns in DOE mode, which has 10 response columns: the rest is left out.
    put("doe-input-wider-than-mode.statrix",
        document(["R%d" % k for k in range(12)], [[k + r for k in range(12)] for r in range(4)],
                 factors=fac[:], mode=1))
    # 1005 runs: beyond the 1000 rows of the mode.
    put("doe-rows-beyond-mode.statrix",
        document(["Y"], [[round(rng.gauss(0, 1), 3)] for _ in range(1005)],
                 factors=[["A", "B"]] + [[i % 3, i % 2] for i in range(1005)], mode=1))
    # An interaction naming a factor the table does not hold, and one naming a factor twice.
    put("doe-interaction-unknown-factor.statrix",
        document(["Y1", "Y2"], data, factors=fac, mode=1, interactions=[("A", "Pressure"), ("B", "B"), ("A", "B")]))
    # Runs without responses, and a level whose runs have none.
    put("doe-missing-responses.statrix",
        document(["Y1", "Y2"], [[3, 4], ["", ""], [5, ""], [6, 7], ["", ""], [2, 2.5]],
                 factors=[["A", "B"], [1, "x"], [2, "x"], [1, "y"], [2, "y"], [3, "z"], [1, "x"]],
                 mode=1, interactions=[("A", "B")]))
    put("doe-one-value.statrix",
        document(["Y"], [[3.5]], factors=[["A", "B"], [1, 1], [2, 2]], mode=1))
    put("doe-no-factors.statrix", document(["Y"], [[1], [2], [3]], mode=1))
    # Factors named before their levels are typed, a factor that repeats another.
    put("doe-repeated-factor.statrix",
        document(["Y"], [[1.1], [2.0], [2.9], [4.2]],
                 factors=[["A", "B", "C", "Later"], [1, 1, 1, ""], [1, 1, 2, ""], [2, 2, 1, ""], [2, 2, 2, ""]],
                 mode=1, interactions=[("A", "C"), ("B", "C")]))


# ----- GRR mode --------------------------------------------------------------------------------

def grr_doc(measurements, plan, tol=("", ""), minp="0.05", sigma="6", destructive=0, decimals=2,
            names=("Measurement",), extra_input=None):
    rows = [[m] for m in measurements]
    if extra_input:
        rows = [r + e for r, e in zip(rows, extra_input)]
    grr = [[tol[0], "Min p", minp], [tol[1], "Sigma", sigma]]
    return document(list(names), rows, factors=[["Parts", "Operators"]] + plan, mode=2,
                    interactions=[("Parts", "Operators")], grr=grr, destructive=destructive,
                    decimals=decimals, graph=4)


def crossed(rng, parts, ops, reps, sd_part=1.0, sd_op=0.3, sd_int=0.0, sd_e=0.2):
    p_eff = [rng.gauss(0, sd_part) for _ in range(parts)]
    o_eff = [rng.gauss(0, sd_op) for _ in range(ops)]
    i_eff = {(p, o): rng.gauss(0, sd_int) for p in range(parts) for o in range(ops)}
    meas, plan = [], []
    for p in range(parts):
        for o in range(ops):
            for _ in range(reps):
                meas.append(round(10 + p_eff[p] + o_eff[o] + i_eff[(p, o)] + rng.gauss(0, sd_e), 3))
                plan.append([p + 1, o + 1])
    return meas, plan


def grr():
    rng = random.Random(3)
    m, p = crossed(rng, 5, 2, 2)
    put("grr-crossed-5x2x2-tolerance.statrix", grr_doc(m, p, tol=(8, 12)))
    m, p = crossed(rng, 8, 3, 3, sd_int=0.5)
    put("grr-crossed-interaction-kept.statrix", grr_doc(m, p, tol=(5, 15), minp="0.25"))
    put("grr-crossed-interaction-pooled-min-p.statrix", grr_doc(m, p, minp="0.0001", sigma="5.15"))
    m, p = crossed(rng, 10, 3, 2, sd_part=0.05, sd_op=0.0, sd_e=0.3)
    put("grr-crossed-gauge-dominates.statrix", grr_doc(m, p, tol=(9, 11), decimals=4))
    m, p = crossed(rng, 6, 4, 1)
    put("grr-no-replication.statrix", grr_doc(m, p))
    m, p = crossed(rng, 6, 1, 3)
    put("grr-one-operator.statrix", grr_doc(m, p))
    m, p = crossed(rng, 4, 3, 2, sd_e=0)
    m = [round(v, 1) for v in m]
    put("grr-zero-error.statrix", grr_doc(m, p, tol=(0, 20)))
    # A study in progress: unequal counts, a part skipped by one operator, measurements missing.
    m, p = crossed(rng, 5, 3, 3)
    keep = [i for i in range(len(m)) if not (p[i] == [2, 3]) and i % 11 != 4]
    mm = [m[i] for i in keep]
    pp = [p[i] for i in keep]
    mm[3] = ""
    pp[7] = ["", 2]
    put("grr-in-progress-unbalanced.statrix", grr_doc(mm, pp, tol=(8, 12)))
    text = [str(v) for v in m]
    text[2], text[9], text[20] = "n/a", "", "1,5"
    put("grr-text-measurements.statrix", grr_doc(text, p))
    # Destructive studies: labels repeated under each operator, and running straight through.
    meas, plan_rep, plan_thru = [], [], []
    for o in range(3):
        for q in range(5):
            base = 50 + rng.gauss(0, 2)
            for _ in range(2):
                meas.append(round(base + rng.gauss(0, 0.4), 2))
                plan_rep.append([q + 1, o + 1])
                plan_thru.append([o * 5 + q + 1, o + 1])
    put("grr-nested-repeated-labels.statrix", grr_doc(meas, plan_rep, tol=(40, 60), destructive=1))
    put("grr-nested-labels-straight-through.statrix", grr_doc(meas, plan_thru, destructive=1, sigma="5.15"))
    put("grr-crossed-data-read-as-nested.statrix", grr_doc(*crossed(rng, 5, 2, 2), destructive=1))
    # Text part and operator names.
    m, p = crossed(rng, 3, 2, 3)
    p = [["P-%s" % "xyz"[a - 1], ["Ann", "Bob"][b - 1]] for a, b in p]
    put("grr-text-labels.statrix", grr_doc(m, p, tol=("9", "eleven")))
    # More than 100 level slots.
    m, p = crossed(rng, 110, 2, 1)
    put("grr-too-many-levels.statrix", grr_doc(m, p))
    # Three input columns where GRR mode has one.
    m, p = crossed(rng, 3, 2, 2)
    put("grr-input-wider-than-mode.statrix",
        grr_doc(m, p, names=("M", "Extra", "More"), extra_input=[[1, 2]] * len(m)))
    put("grr-empty-study.statrix", grr_doc([], []))
    put("grr-single-measurement.statrix", grr_doc([10.5], [[1, 1]]))


# ----- Weibull mode ----------------------------------------------------------------------------

def weibull_doc(columns, marks, names, decimals=2):
    rows = columns_to_rows(columns)
    # Mark row r belongs to input row r, the name row first; column 1 to input column A.
    marks_rows = [[0] * len(columns)]
    for i in range(len(rows)):
        marks_rows.append([1 if (i < len(mk) and mk[i]) else 0 for mk in marks])
    return document(names, rows, mode=3, suspensions=marks_rows, decimals=decimals)


def weibull():
    rng = random.Random(4)

    def sample(n, beta, eta):
        return sorted(round(eta * (-math.log(1 - rng.random())) ** (1 / beta), 1) for _ in range(n))

    a = sample(15, 1.8, 1000)
    b = sample(20, 3.2, 5000)
    mb = [i % 3 == 2 for i in range(20)]
    c = sample(8, 0.7, 200)
    put("weibull-mixed-suspensions.statrix",
        weibull_doc([a, b, c], [[False] * 15, mb, [False, True, False, True, False, False, True, False]],
                    ["Pumps (h)", "Seals (h)", "Valves (cycles)"]))
    put("weibull-zero-and-negative-entries.statrix",
        weibull_doc([[0, -5, 120, 340, 0, 560, 800, -1, 1200], [0, 50, 70, 0, 90, 150]],
                    [[False, True, False, False, True, False, True, False, False],
                     [True, False, True, False, False, False]],
                    ["With zeros", "Zero suspensions"]))
    put("weibull-ties-failure-and-suspension.statrix",
        weibull_doc([[5100, 9500, 15000, 22000, 40000], [40000, 22000, 15000, 9500, 5100],
                     [300, 300, 300, 450, 450, 600]],
                    [[False, True, False, True, False], [False, True, False, True, False],
                     [True, False, True, False, True, False]],
                    ["In order", "Reversed", "Tied"]))
    put("weibull-too-few-failures.statrix",
        weibull_doc([[100, 200], [100, 200, 300, 400], [50, 60, 70], [10, 10, 10, 10]],
                    [[False, False], [True, True, True, True], [False, True, False], [False] * 4],
                    ["Two", "All suspended", "Two failures", "Equal times"]))
    cols = [sample(5 + 7 * k, 0.8 + 0.4 * k, 100 * (k + 1)) for k in range(10)]
    cols[4] = [str(v) for v in cols[4]]
    cols[4][3] = "failed?"
    cols[7] = [str(v) for v in cols[7]]
    cols[7][0] = ""
    put("weibull-ten-columns-text-cells.statrix",
        weibull_doc(cols, [[(i + k) % 4 == 0 for i in range(len(cols[k]))] for k in range(10)],
                    ["Rig %d" % (k + 1) for k in range(10)], decimals=1))
    big = sample(1000, 2.1, 750)
    put("weibull-1000-rows.statrix",
        weibull_doc([big, sample(300, 1.2, 90)], [[i % 10 == 0 for i in range(1000)], []],
                    ["Full mode", "Shorter"], decimals=3))
    put("weibull-rows-beyond-mode.statrix",
        weibull_doc([sample(1005, 1.5, 100)], [[]], ["Too long"]))
    put("weibull-input-wider-than-mode.statrix",
        weibull_doc([sample(6, 2, 100) for _ in range(12)], [[]] * 12, ["W%d" % k for k in range(12)]))
    put("weibull-single-failure.statrix", weibull_doc([[250]], [[False]], ["One"]))
    put("weibull-empty.statrix", weibull_doc([], [], ["Nothing"]))
    # Marks on rows beyond the values, and marks that are not 0 or 1.
    doc = weibull_doc([[10, 20, 30, 40, 50]], [[False, False, True]], ["Odd marks"])
    doc = doc.replace("<%Suspensions%>\r\n", "<%Suspensions%>\r\n0,0,\r\n0,2,\r\n0,-1,\r\n0,0,0,0,1,\r\n", 1)
    put("weibull-odd-marks.statrix", doc)


# ----- CSV files -------------------------------------------------------------------------------

def csv():
    rng = random.Random(5)
    a = gauss_column(rng, 25, 10, 0.5)
    b = gauss_column(rng, 25, 10.4, 0.6)
    c = gauss_column(rng, 20, 9.8, 0.4)
    rows = columns_to_rows([a, b, c])

    def lines(rs, sep=",", eol="\r\n", dec="."):
        return "".join(sep.join(num(v).replace(".", dec) for v in r) + eol for r in rs)

    put("csv-header-comma.csv", "Line 1,Line 2,Line 3\r\n" + lines(rows))
    put("csv-no-names-nohdr.csv", lines(rows, eol="\n"))
    put("csv-semicolon-decimal-comma.csv", "Länge;Breite;\"a;b\"\r\n" + lines(rows, ";", dec=","))
    put("csv-tab-decimal-comma.tsv", "A\tB\tC\n" + lines(rows, "\t", "\n", ","))
    put("csv-tab-point.txt", "Weight\tHeight\tAge\r" + lines(rows, "\t", "\r"))
    put("csv-title-line-above.csv", "Measurements of 2024-03-01, machine 4\r\nx,y,z\r\n" + lines(rows))
    put("csv-quoted-fields.csv",
        "\"x, mm\",\"say \"\"hi\"\"\",z\r\n" + "".join('"%s",%s,"%s"\r\n' % (num(r[0]), num(r[1]), num(r[2])) for r in rows[:15]))
    put("csv-windows-1252.csv", "L\xe4nge \xb5m;Gr\xf6\xdfe\r\n" + lines([r[:2] for r in rows], ";", dec=","), encoding="cp1252")
    put("csv-text-cells.csv", "A,B,C\r\n1,x,3\r\n2,,4\r\nabc,5,\r\n4,6,7\r\n 5 ,1e2,-\r\n6,7,8\r\n")
    put("csv-ragged-and-too-wide.csv",
        "a,b,c\r\n1\r\n2,3\r\n4,5,6,7\r\n" + ",".join(str(i) for i in range(300)) + "\r\n8,9,10\r\n")
    put("csv-10005-rows.csv", "Value\r\n" + "".join("%d\r\n" % ((i * 37) % 1001) for i in range(10005)))
    put("csv-empty.csv", b"")
    put("csv-header-only.csv", "A,B,C\r\n")
    put("csv-counts-nohdr.csv", "12,0.2\r\n18,0.3\r\n25,0.3\r\n9,0.1\r\n16,0.1\r\n")
    put("csv-counts-table.csv", "Good,Bad\r\n40,5\r\n35,10\r\n50,2\r\n0,0\r\n")
    put("csv-proportions-bad.csv", "Counts,Share\r\n10,0.5\r\n20,0.6\r\n-3,0.1\r\n")
    put("csv-life-times.csv", "Rig A,Rig B\r\n" + lines(columns_to_rows([
        sorted(round(rng.weibullvariate(500, 1.7), 1) for _ in range(12)),
        sorted(round(rng.weibullvariate(900, 0.9), 1) for _ in range(9))])))
    put("csv-regression.csv", "Y,X1,X2\r\n" + lines(
        [[round(2 + 3 * x1 - 0.5 * x2 + rng.gauss(0, 0.1), 3), x1, x2]
         for x1, x2 in [(i * 0.3, (i * 7) % 5) for i in range(20)]]))
    put("csv-one-value.csv", "Only\r\n3.25\r\n")


def main():
    basic()
    refused()
    doe()
    grr()
    weibull()
    csv()
    # Each file is replaced in one step and only stale ones are removed, so a check running
    # meanwhile always finds a whole corpus.
    os.makedirs(OUT, exist_ok=True)
    for name, data in sorted(files.items()):
        target = os.path.join(OUT, name)
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == data:
                    continue
        with open(target + ".new", "wb") as f:
            f.write(data)
        os.replace(target + ".new", target)
    for name in os.listdir(OUT):
        if name not in files:
            os.remove(os.path.join(OUT, name))
    print("%d files in %s" % (len(files), OUT))


if __name__ == "__main__":
    main()
