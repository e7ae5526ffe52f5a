# Reference figures of equivalence, tolerance intervals, rank correlation and power
# (tests/tools/power_test.cpp), from R 4.x (Debian) with its base packages:
#   Rscript tests/data/power_reference.R
# Data: R's sleep (Student 1908) and the cars speeds and stopping distances (Ezekiel 1930).
# TOST is two one-sided t.test()s at the limits, its interval t.test(conf.level = 1 - 2 alpha);
# the tolerance factors and the TOST power are computed here from their formulas (R has no
# package for them on this machine); the power solutions are uniroot() with tol = 1e-12.
options(digits = 17)
f <- function(label, x) cat(label, paste(sprintf("%.17g", x), collapse = ", "), "\n")
a <- sleep$extra[sleep$group == 1]; b <- sleep$extra[sleep$group == 2]

cat("== tost\n")
tost <- function(label, lo, hi, ...) {
  pl <- t.test(..., mu = lo, alternative = "greater")$p.value
  pu <- t.test(..., mu = hi, alternative = "less")$p.value
  ci <- t.test(..., conf.level = 0.9)$conf.int
  f(label, c(pl, pu, ci))
}
tost("one b [0.5, 3] pl pu ci90", 0.5, 3, b)
tost("paired a-b [-2.5, 0.5] pl pu ci90", -2.5, 0.5, a, b, paired = TRUE)
tost("welch a-b [-3, 3] pl pu ci90", -3, 3, a, b)
tost("pooled a-b [-3, 3] pl pu ci90", -3, 3, a, b, var.equal = TRUE)

cat("== tolerance\n")
# Howe (1969): k = z_{(1+P)/2} sqrt((n - 1)(1 + 1/n) / chi2_{1-conf, n-1}).
howe <- function(n, P, g) qnorm((1 + P) / 2) * sqrt((n - 1) * (1 + 1 / n) / qchisq(1 - g, n - 1))
# The exact two-sided factor (Odeh and Owen 1980; Krishnamoorthy and Mathew 2009, eq. 2.5.8):
# sqrt(2n/pi) int_0^inf P(chi2_{n-1} > (n-1) chi2_{1,P}(z^2) / k^2) exp(-n z^2 / 2) dz = conf.
# chi2_{1,P}(z^2) is r^2 with pnorm(z + r) - pnorm(z - r) = P.
exact2 <- function(n, P, g) {
  r <- function(z) uniroot(function(r) pnorm(z + r) - pnorm(z - r) - P, c(0, qnorm((1 + P) / 2) + z), tol = 1e-15)$root
  conf <- function(k) sqrt(2 * n / pi) * integrate(function(z) sapply(z, function(zz)
    pchisq((n - 1) * r(zz)^2 / k^2, n - 1, lower.tail = FALSE) * exp(-n * zz^2 / 2)),
    0, Inf, rel.tol = 1e-13)$value
  uniroot(function(k) conf(k) - g, c(howe(n, P, g) * 0.9, howe(n, P, g) * 1.1), tol = 1e-13)$root
}
one <- function(n, P, g) qt(g, n - 1, ncp = qnorm(P) * sqrt(n)) / sqrt(n)
for (row in list(c(10, 0.9, 0.95), c(43, 0.9, 0.99), c(25, 0.99, 0.9), c(5, 0.95, 0.95)))
  f(sprintf("n=%g P=%g conf=%g howe exact one-sided", row[1], row[2], row[3]),
    c(howe(row[1], row[2], row[3]), exact2(row[1], row[2], row[3]), one(row[1], row[2], row[3])))
# Nonparametric, by the extreme order statistics: the coverage of (x(1), x(n)) is Beta(n - 1, 2),
# of (x(1), inf) Beta(n, 1).
n <- 59; P <- 0.95
f("n=59 P=0.95 conf two one", c(pbeta(P, n - 1, 2, lower.tail = FALSE), 1 - P^n))
f("n=59 conf=0.95 coverage two one", c(qbeta(0.05, n - 1, 2), 0.05^(1 / n)))
f("min n P=0.9 conf=0.95 two", min(which(pbeta(0.9, 1:500 - 1, 2, lower.tail = FALSE) >= 0.95)))
f("min n P=0.95 conf=0.95 two one", c(min(which(pbeta(0.95, 1:500 - 1, 2, lower.tail = FALSE) >= 0.95)),
                                      min(which(1 - 0.95^(1:500) >= 0.95))))
x <- sleep$extra; n <- length(x)
f("sleep mean sd k howe exact one", c(mean(x), sd(x), howe(n, 0.9, 0.95), exact2(n, 0.9, 0.95), one(n, 0.9, 0.95)))

cat("== spearman\n")
sp <- function(label, x, y) {
  s <- suppressWarnings(cor.test(x, y, method = "spearman"))
  p <- cor.test(x, y)
  n <- length(x); z <- atanh(s$estimate); h <- qnorm(0.975) / sqrt(n - 3)
  f(label, c(s$estimate, s$statistic, s$p.value, tanh(z - h), tanh(z + h), p$estimate, p$p.value, p$conf.int))
}
x7 <- c(1.2, 3.4, 2.2, 5.1, 4.4, 0.3, 6.6); y7 <- c(2.0, 2.9, 3.5, 4.1, 6.0, 1.1, 5.0)
sp("n=7 exact rho S p ci pearson r p ci", x7, y7)
x12 <- c(3.1, 1.7, 4.4, 2.9, 5.6, 6.1, 0.8, 7.7, 3.9, 8.2, 6.8, 5.0)
y12 <- c(2.2, 1.9, 4.8, 1.1, 3.9, 7.5, 2.6, 6.4, 3.3, 5.9, 8.8, 4.1)
sp("n=12 edgeworth rho S p ci pearson r p ci", x12, y12)
sp("cars ties rho S p ci pearson r p ci", cars$speed, cars$dist)
f("n=7 exact one-sided less greater", c(cor.test(x7, y7, method = "spearman", alternative = "less")$p.value,
                                      cor.test(x7, y7, method = "spearman", alternative = "greater")$p.value))

cat("== power.t.test\n")
pt2 <- function(...) power.t.test(..., tol = 1e-12)
for (type in c("one.sample", "two.sample", "paired")) for (strict in c(FALSE, TRUE)) {
  cat(type, "strict", strict, "\n")
  f(" power n=12 d=1 sd=1.5", pt2(n = 12, delta = 1, sd = 1.5, type = type, strict = strict)$power)
  f(" n power=0.9 d=1 sd=1.5", pt2(power = 0.9, delta = 1, sd = 1.5, type = type, strict = strict)$n)
  f(" delta n=12 power=0.8 sd=1.5", pt2(n = 12, power = 0.8, sd = 1.5, type = type, strict = strict)$delta)
  f(" one-sided power n=12 d=1 sd=1.5 alpha 0.01", pt2(n = 12, delta = 1, sd = 1.5, type = type, strict = strict, alternative = "one.sided", sig.level = 0.01)$power)
}
cat("== power.prop.test\n")
pp <- function(...) power.prop.test(..., tol = 1e-12)
for (strict in c(FALSE, TRUE)) {
  cat("strict", strict, "\n")
  f(" power n=50 p1=0.5 p2=0.75", pp(n = 50, p1 = 0.5, p2 = 0.75, strict = strict)$power)
  f(" n p1=0.5 p2=0.75 power=0.9", pp(p1 = 0.5, p2 = 0.75, power = 0.9, strict = strict)$n)
  f(" p2 n=50 p1=0.5 power=0.9", pp(n = 50, p1 = 0.5, power = 0.9, strict = strict)$p2)
}
f("one-sided power n=50 p1=0.5 p2=0.75", pp(n = 50, p1 = 0.5, p2 = 0.75, alternative = "one.sided")$power)
# One proportion, the normal approximation of the z test of p = p0 when p = p1:
# power = Phi((sqrt(n)|p1 - p0| - z sqrt(p0 q0)) / sqrt(p1 q1)) (+ the far tail when strict).
pow1 <- function(n, p0, p1, alpha = 0.05, sides = 2, strict = FALSE) {
  z <- qnorm(alpha / sides, lower.tail = FALSE); d <- abs(p1 - p0) * sqrt(n)
  s0 <- sqrt(p0 * (1 - p0)); s1 <- sqrt(p1 * (1 - p1))
  pnorm((d - z * s0) / s1) + if (strict && sides == 2) pnorm((-d - z * s0) / s1) else 0
}
f("one-prop power n=40 p0=0.5 p1=0.7 / strict / n for 0.9 / p1 for n=40 power=0.8",
  c(pow1(40, 0.5, 0.7), pow1(40, 0.5, 0.7, strict = TRUE),
    uniroot(function(n) pow1(n, 0.5, 0.7) - 0.9, c(2, 1e7), tol = 1e-12)$root,
    uniroot(function(p) pow1(40, 0.5, p) - 0.8, c(0.5, 1 - 1e-10), tol = 1e-12)$root))
cat("== power.anova.test\n")
# The largest difference d between k means, the others halfway: between.var = d^2 / (2 (k - 1)).
# power.anova.test takes no tol: its power is used, the solutions are uniroot()s of it.
pa <- function(n, d) power.anova.test(groups = 4, n = n, between.var = d^2 / 6, within.var = 1.5^2)$power
f("power k=4 n=8 d=2 sd=1.5", pa(8, 2))
f("n k=4 d=2 sd=1.5 power=0.9", uniroot(function(n) pa(n, 2) - 0.9, c(2, 1e7), tol = 1e-12)$root)
f("d k=4 n=8 sd=1.5 power=0.8", uniroot(function(d) pa(8, d) - 0.8, c(1e-7, 1e7), tol = 1e-12)$root)

cat("== tost power\n")
# TOST at alpha with limits (lo, hi), true difference delta, the estimate's SE sigma sqrt(c),
# nu degrees of freedom: the exact power (Owen 1965; Phillips 1990) as an integral over
# u = s / sigma (chi / sqrt(nu) distributed):
# int_0^umax [Phi((hi - delta)/se - t u) - Phi((lo - delta)/se + t u)] f(u) du.
tostpower <- function(delta, lo, hi, se, nu, alpha = 0.05) {
  t <- qt(1 - alpha, nu); umax <- (hi - lo) / (2 * se * t)
  du <- function(u) exp(log(2) + (nu / 2) * log(nu / 2) - lgamma(nu / 2) + (nu - 1) * log(u) - nu * u^2 / 2)
  integrate(function(u) pmax(0, pnorm((hi - delta) / se - t * u) - pnorm((lo - delta) / se + t * u)) * du(u),
            0, umax, rel.tol = 1e-13, abs.tol = 0, subdivisions = 1000L)$value
}
# one sample n = 20, sd 1, limits (-0.5, 0.5); two samples of 20 each; paired as one sample.
f("one n=20 sd=1 [-0.5,0.5] delta=0, 0.1, 0.3", sapply(c(0, 0.1, 0.3), function(d) tostpower(d, -0.5, 0.5, 1 / sqrt(20), 19)))
f("two n=20 sd=1 [-0.8,0.8] delta=0, 0.2", sapply(c(0, 0.2), function(d) tostpower(d, -0.8, 0.8, sqrt(2 / 20), 38)))
g <- function(n) tostpower(0.1, -0.5, 0.5, 1 / sqrt(n), n - 1) - 0.8
f("one n for power 0.8 delta=0.1 sd=1 [-0.5,0.5]", uniroot(g, c(5, 500), tol = 1e-12)$root)
set.seed(1); sims <- replicate(20000, { x <- rnorm(20, 0.1); pt((mean(x) + 0.5) / (sd(x) / sqrt(20)), 19, lower.tail = FALSE) < 0.05 && pt((mean(x) - 0.5) / (sd(x) / sqrt(20)), 19) < 0.05 })
f("monte carlo check one n=20 delta=0.1", mean(sims))
