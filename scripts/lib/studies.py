#!/usr/bin/env python3
# The study documents of scripts/side-by-side and scripts/window-timing, written into the folder
# given (each once; deterministic): values 0.000 to 999.999 from a 64-bit LCG (Knuth's MMIX
# constants), "Compare with" A in every column after the first, nominal 500, tolerances 510 and
# 490; and a block of 250 x 10000 such values as tab-separated lines to paste.
import os, sys
def study(cols, rows, path):
    if os.path.exists(path): return
    s = 4242
    out = ["<%Input%>", "".join('"Bore %d",' % c for c in range(1, cols + 1))]
    for _ in range(rows):
        line = []
        for _ in range(cols):
            s = (s * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
            t = (s >> 33) % 1000000
            line.append("%d.%03d," % (t // 1000, t % 1000))
        out.append("".join(line))
    out += ["<%End%>", "<%Results%>", '"",' + '"A",' * (cols - 1), "500," * cols,
            "510," * cols, "490," * cols, "<%End%>"]
    # The sections after <%DOE%> are left out: the reader's defaults are the study's choices.
    out += "<%Decimals%>|2|<%Factors%>|,,|,,|<%End%>|<%DOE%>|0".split("|")
    open(path, "w", newline="").write("\r\n".join(out) + "\r\n")
def block(cols, rows, path):
    if os.path.exists(path): return
    s = 2424
    out = []
    for _ in range(rows):
        line = []
        for _ in range(cols):
            s = (s * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
            t = (s >> 33) % 1000000
            line.append("%d.%03d" % (t // 1000, t % 1000))
        out.append("\t".join(line))
    open(path, "w", newline="").write("\r\n".join(out) + "\r\n")
d = sys.argv[1]
study(250, 10000, d + "/study-250x10000.statrix")
study(250, 1000, d + "/study-250x1000.statrix")
study(5, 10, d + "/study-5x10.statrix")
block(250, 10000, d + "/paste-250x10000.txt")
