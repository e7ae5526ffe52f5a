# Reference figures of the hypothesis tests (tests/tools/hypothesis_test.cpp), from R 4.x
# (Debian) with its base packages: Rscript tests/data/hypothesis_reference.R
# Data: R's datasets sleep (Student 1908), PlantGrowth (Dobson 1983) and chickwts (Anonymous
# 1948), Fisher's tea-tasting table, Mendel's peas (binom.test's example), Agresti's gender and
# party table (chisq.test's example). Dunnett, Games-Howell and Dunn are computed here from their
# definitions (R has no package for them on this machine).
options(digits = 17)
f <- function(label, x) cat(label, paste(sprintf("%.17g", x), collapse = ", "), "\n")

a <- sleep$extra[sleep$group == 1]; b <- sleep$extra[sleep$group == 2]
t <- t.test(a, b, paired = TRUE); f("paired t df p ci", c(t$statistic, t$parameter, t$p.value, t$conf.int))
t <- t.test(a, b, paired = TRUE, alternative = "less", conf.level = 0.9); f("paired less 90 t p ci", c(t$statistic, t$p.value, t$conf.int[2]))
t <- t.test(a, b); f("welch t df p ci", c(t$statistic, t$parameter, t$p.value, t$conf.int))
t <- t.test(a, b, var.equal = TRUE); f("pooled t df p ci", c(t$statistic, t$parameter, t$p.value, t$conf.int))
t <- t.test(b, mu = 1); f("one-sample b mu=1 t df p ci", c(t$statistic, t$parameter, t$p.value, t$conf.int))
v <- var.test(a, b); f("var.test F p ci", c(v$statistic, v$p.value, v$conf.int))
n <- length(b); s <- sd(b); f("sd interval b", sqrt((n - 1) * s^2 / qchisq(c(0.975, 0.025), n - 1)))

groups <- function(d, y, g) split(d[[y]], d[[g]])
for (name in c("PlantGrowth", "chickwts")) {
  d <- get(name); y <- names(d)[1]; g <- names(d)[2]
  fit <- aov(as.formula(paste(y, "~", g)), data = d)
  cat("==", name, "\n")
  tk <- TukeyHSD(fit)[[1]]
  f("tukey diff", tk[, 1]); f("tukey lwr", tk[, 2]); f("tukey upr", tk[, 3]); f("tukey p", tk[, 4])
  w <- oneway.test(as.formula(paste(y, "~", g)), data = d); f("welch F df1 df2 p", c(w$statistic, w$parameter, w$p.value))
  bt <- bartlett.test(as.formula(paste(y, "~", g)), data = d); f("bartlett K df p", c(bt$statistic, bt$parameter, bt$p.value))
  kw <- kruskal.test(as.formula(paste(y, "~", g)), data = d); f("kruskal H df p", c(kw$statistic, kw$parameter, kw$p.value))
  lsd <- pairwise.t.test(d[[y]], d[[g]], p.adjust.method = "none"); f("lsd p (lower triangle by column)", lsd$p.value[lower.tri(lsd$p.value, diag = TRUE)])
  x <- groups(d, y, g); k <- length(x); nn <- sapply(x, length); m <- sapply(x, mean); v <- sapply(x, var)
  N <- sum(nn); mse <- sum((nn - 1) * v) / (N - k)
  f("group means", m); f("pooled sd R2", c(sqrt(mse), summary.lm(fit)$r.squared))
  f("group ci lower", m - qt(0.975, N - k) * sqrt(mse / nn)); f("group ci upper", m + qt(0.975, N - k) * sqrt(mse / nn))
  # Games-Howell from its definition.
  gh <- NULL
  for (i in 1:(k - 1)) for (j in (i + 1):k) {
    vi <- v[i] / nn[i]; vj <- v[j] / nn[j]; se <- sqrt(vi + vj)
    df <- (vi + vj)^2 / (vi^2 / (nn[i] - 1) + vj^2 / (nn[j] - 1)); dd <- m[j] - m[i]
    q <- qtukey(0.95, k, df)
    gh <- rbind(gh, c(dd, dd - q / sqrt(2) * se, dd + q / sqrt(2) * se, ptukey(sqrt(2) * abs(dd) / se, k, df, lower.tail = FALSE)))
  }
  f("gh diff", gh[, 1]); f("gh lwr", gh[, 2]); f("gh upr", gh[, 3]); f("gh p", gh[, 4])
  # Dunn's comparisons from their definition.
  r <- rank(d[[y]]); rb <- tapply(r, d[[g]], mean); ties <- table(d[[y]]); ties <- sum(ties^3 - ties)
  tau <- N * (N + 1) / 12 - ties / (12 * (N - 1)); z <- NULL; p <- NULL
  for (i in 1:(k - 1)) for (j in (i + 1):k) { zz <- (rb[j] - rb[i]) / sqrt(tau * (1 / nn[i] + 1 / nn[j])); z <- c(z, zz); p <- c(p, 2 * pnorm(-abs(zz))) }
  f("mean ranks", rb); f("medians", sapply(x, median)); f("dunn z", z); f("dunn holm", p.adjust(p, "holm")); f("dunn bonferroni", p.adjust(p, "bonferroni"))
}

# Dunnett's many-to-one probability from its definition (Dunnett 1955), by nested integrate().
pdunnett <- function(c, lambda, df, two.sided = TRUE) {
  sc <- sqrt(1 - lambda^2)
  inner <- function(s) sapply(s, function(si) integrate(function(z) sapply(z, function(zz) {
    u <- (c * si - lambda * zz) / sc
    if (two.sided) prod(pnorm(u) - pnorm((-c * si - lambda * zz) / sc)) else prod(pnorm(u))
  }) * dnorm(z), -8.5, 8.5, rel.tol = 1e-13, subdivisions = 1000L)$value)
  dens <- function(s) exp(log(2) + (df / 2) * log(df / 2) - lgamma(df / 2) + (df - 1) * log(s) - df * s^2 / 2)
  integrate(function(s) dens(s) * inner(s), 0, Inf, rel.tol = 1e-12, subdivisions = 1000L)$value
}
cat("== dunnett\n")
f("P two-sided c=2.5 lambda^2=0.5 x3 df=12", pdunnett(2.5, sqrt(c(0.5, 0.5, 0.5)), 12))
f("P one-sided c=2 lambda^2=5/11,6/12 df=20", pdunnett(2.0, sqrt(c(5 / 11, 6 / 12)), 20, FALSE))
f("P two-sided c=3 lambda^2=0.5 x9 df=5", pdunnett(3, sqrt(rep(0.5, 9)), 5))
# chickwts with "casein" (the first level) as the control.
x <- split(chickwts$weight, chickwts$feed); nn <- sapply(x, length); m <- sapply(x, mean)
k <- length(x); N <- sum(nn); mse <- sum((nn - 1) * sapply(x, var)) / (N - k)
lam <- sqrt(nn[-1] / (nn[-1] + nn[1])); se <- sqrt(mse * (1 / nn[-1] + 1 / nn[1])); tt <- (m[-1] - m[1]) / se
crit <- uniroot(function(c) pdunnett(c, lam, N - k) - 0.95, c(2, 3.5), tol = 1e-13)$root
f("chickwts dunnett crit", crit); f("chickwts dunnett t", tt)
f("chickwts dunnett p", sapply(abs(tt), function(u) 1 - pdunnett(u, lam, N - k)))
critg <- uniroot(function(c) pdunnett(c, lam, N - k, FALSE) - 0.95, c(1.5, 3.5), tol = 1e-13)$root
f("chickwts dunnett greater crit", critg)
f("chickwts dunnett greater p", sapply(tt, function(u) 1 - pdunnett(u, lam, N - k, FALSE)))

cat("== exact\n")
ft <- fisher.test(matrix(c(3, 1, 1, 3), 2)); f("fisher tea two less greater", c(ft$p.value, fisher.test(matrix(c(3, 1, 1, 3), 2), alternative = "less")$p.value, fisher.test(matrix(c(3, 1, 1, 3), 2), alternative = "greater")$p.value))
f("fisher 10,3,2,15 (a b c d by rows)", fisher.test(matrix(c(10, 2, 3, 15), 2))$p.value)
f("fisher 44,16,42,8", fisher.test(matrix(c(44, 42, 16, 8), 2))$p.value)
bt <- binom.test(682, 925, p = 0.75); f("binom 682/925 0.75 p ci", c(bt$p.value, bt$conf.int))
bt <- binom.test(3, 20, p = 0.3); f("binom 3/20 0.3 p ci", c(bt$p.value, bt$conf.int))
bt <- binom.test(0, 10, p = 0.2, alternative = "less"); f("binom 0/10 0.2 less p ci", c(bt$p.value, bt$conf.int))
pt <- prop.test(c(44, 42), c(60, 50), correct = FALSE); f("prop 44/60 42/50 X2 p ci", c(pt$statistic, pt$p.value, pt$conf.int))
M <- as.table(rbind(c(762, 327, 468), c(484, 239, 477)))
ct <- chisq.test(M); f("chisq party X2 df p", c(ct$statistic, ct$parameter, ct$p.value)); f("chisq party expected by rows", t(ct$expected))
S <- rbind(c(3, 1, 6), c(2, 7, 4)); ct <- suppressWarnings(chisq.test(S)); f("chisq small X2 df p", c(ct$statistic, ct$parameter, ct$p.value))

# The grids of tests/numeric/studentizedrange_test.cpp: {k, df, q, ptukey(q, k, df)} and
# {k, df, p, qtukey(p, k, df)} (qtukey's own search fails for p = 0.05 with k = 20 and df >= 120;
# those rows are left out).
cat("== ptukey grid\n")
for (k in c(2, 3, 5, 10, 20)) for (df in c(2, 5, 10, 30, 120, 1000, 30000)) for (q in c(0.5, 2, 3.5, 6))
  cat(sprintf("{%d, %g, %g, %.17g},\n", k, df, q, ptukey(q, k, df)))
cat("== qtukey grid\n")
for (k in c(2, 3, 5, 10, 20)) for (df in c(2, 5, 10, 30, 120, 1000, 30000)) for (p in c(0.05, 0.5, 0.9, 0.95, 0.99)) {
  q <- suppressWarnings(qtukey(p, k, df))
  if (!is.nan(q)) cat(sprintf("{%d, %g, %g, %.17g},\n", k, df, p, q))
}
