# Reference values for tests/capability/capability_test.cpp: normal process capability of the
# example study's columns (examples/basic-study.statrix) computed from the textbook formulas
# (AIAG SPC manual 2nd ed. ch. IV; Montgomery, "Introduction to Statistical Quality Control",
# 7th ed., sec. 8.3; Bissell 1990; Boyles 1991; Kotz and Johnson 1993 for Cpm off the midpoint),
# with R's qchisq, qnorm and pnorm, and d2, d3, c4 from their definitions by numerical
# integration. Printed to 17 significant digits.
#
# Run: Rscript tests/data/capability_reference.R

options(digits = 17)
show <- function(name, x) cat(sprintf("%-28s %.17g\n", name, x))

d2 <- function(n) integrate(function(x) 1 - pnorm(x)^n - pnorm(-x)^n, -Inf, Inf,
                            rel.tol = 1e-13)$value
# E[R^2] = 2 * double integral over x < y of 1 - F(y)^n - (1 - F(x))^n + (F(y) - F(x))^n.
d3 <- function(n) {
  inner <- function(x) sapply(x, function(xx) integrate(function(y)
    1 - pnorm(y)^n - pnorm(-xx)^n + (pnorm(y) - pnorm(xx))^n, xx, Inf, rel.tol = 1e-12)$value)
  er2 <- 2 * integrate(inner, -Inf, Inf, rel.tol = 1e-11)$value
  sqrt(er2 - d2(n)^2)
}
c4 <- function(n) sqrt(2 / (n - 1)) * exp(lgamma(n / 2) - lgamma((n - 1) / 2))

# The indices of one sigma with its degrees of freedom nu (Cp chi-square, Cpk Bissell).
indices <- function(tag, x, sigma, nu, lsl, usl, level) {
  n <- length(x); m <- mean(x); a <- 1 - level
  k <- c()
  if (!is.na(lsl)) { cpl <- (m - lsl) / (3 * sigma); show(paste(tag, "lower"), cpl); k <- c(k, cpl) }
  if (!is.na(usl)) { cpu <- (usl - m) / (3 * sigma); show(paste(tag, "upper"), cpu); k <- c(k, cpu) }
  cpk <- min(k); show(paste(tag, "k"), cpk)
  if (!is.na(lsl) && !is.na(usl)) {
    cp <- (usl - lsl) / (6 * sigma); show(paste(tag, "potential"), cp)
    show(paste(tag, "potential lo"), cp * sqrt(qchisq(a / 2, nu) / nu))
    show(paste(tag, "potential hi"), cp * sqrt(qchisq(1 - a / 2, nu) / nu))
    show(paste(tag, "potential bound"), cp * sqrt(qchisq(a, nu) / nu))
  }
  se <- sqrt(1 / (9 * n) + cpk^2 / (2 * nu))
  show(paste(tag, "k lo"), cpk - qnorm(1 - a / 2) * se)
  show(paste(tag, "k hi"), cpk + qnorm(1 - a / 2) * se)
  show(paste(tag, "k bound"), cpk - qnorm(1 - a) * se)
  below <- if (is.na(lsl)) 0 else pnorm(lsl, m, sigma)
  above <- if (is.na(usl)) 0 else pnorm(usl, m, sigma, lower.tail = FALSE)
  show(paste(tag, "ppm below"), 1e6 * below)
  show(paste(tag, "ppm above"), 1e6 * above)
  show(paste(tag, "z.bench"), qnorm(below + above, lower.tail = FALSE))
}

cpm <- function(x, lsl, usl, target, level) {
  n <- length(x); m <- mean(x); s <- sd(x); a <- 1 - level
  tau <- sqrt(s^2 + (m - target)^2)
  d <- min(c(if (!is.na(lsl)) target - lsl, if (!is.na(usl)) usl - target))
  v <- d / (3 * tau); xi <- (m - target) / s
  nu <- n * (1 + xi^2)^2 / (1 + 2 * xi^2)
  show("cpm", v)
  show("cpm lo", v * sqrt(qchisq(a / 2, nu) / nu))
  show("cpm hi", v * sqrt(qchisq(1 - a / 2, nu) / nu))
}

# Degrees of freedom of MR-bar/d2 (m = n - 1 moving ranges of two): Var MRbar = (m a + 2(m-1) b)/m^2,
# a = 2 - 4/pi, b = E|UV| - (E|U|)^2 for adjacent differences U = x2 - x1, V = x3 - x2. Given x2 = t
# they are independent, so E|UV| = E[g(x2)^2] with g(t) = E|t - Z| = 2 dnorm(t) + t (2 pnorm(t) - 1)
# (the mean of the folded normal), integrated numerically: a check of the closed form
# b = 2 sqrt(3)/pi + 1/3 - 4/pi the code uses.
mr_nu <- function(n) {
  m <- n - 1; a <- 2 - 4 / pi
  g <- function(t) 2 * dnorm(t) + t * (2 * pnorm(t) - 1)
  euv <- integrate(function(t) g(t)^2 * dnorm(t), -Inf, Inf, rel.tol = 1e-13)$value
  b <- euv - 4 / pi
  show("mr b (cov)", b)
  (4 / pi) / (2 * (m * a + 2 * (m - 1) * b) / m^2)
}

bore <- c(25.014, 25.024, 25.015, 25.028, 25.014, 25.017, 25.029, 25.014, 25.028, 25.017,
          25.019, 25.012, 25.034, 25.032, 25.016, 25.008, 25.027, 25.029, 25.012, 25.02,
          25.028, 25.016, 25.031, 25.015, 25.019)
shaft <- c(24.974, 24.97, 24.974, 24.977, 24.979, 24.979, 24.976, 24.976, 24.977, 24.978,
           24.978, 24.983, 24.974, 24.972, 24.989, 24.978, 24.979, 24.978, 24.98, 24.993,
           24.979, 24.985, 24.986, 24.978, 24.974)

cat("== bore, subgroups of 5, LSL 25, USL 25.05, target 25.025, 95 %\n")
g <- split(bore, rep(1:5, each = 5))
k <- length(g)
R <- sapply(g, function(v) diff(range(v))); S <- sapply(g, sd)
D2 <- d2(5); D3 <- d3(5); C4 <- c4(5)
show("d2(5)", D2); show("d3(5)", D3)
show("mean", mean(bore)); show("sd", sd(bore))
s_r <- mean(R) / D2; nu_r <- k^2 / (2 * k * (D3 / D2)^2)
s_s <- mean(S) / C4; nu_s <- k^2 / (2 * k * (1 - C4^2) / C4^2)
s_p <- sqrt(sum(S^2 * 4) / 20) / c4(21); nu_p <- 20
show("sigma rbar", s_r); show("nu rbar", nu_r)
show("sigma sbar", s_s); show("nu sbar", nu_s)
show("sigma pooled", s_p)
indices("rbar within", bore, s_r, nu_r, 25, 25.05, 0.95)
indices("sbar within", bore, s_s, nu_s, 25, 25.05, 0.95)
indices("pooled within", bore, s_p, nu_p, 25, 25.05, 0.95)
indices("overall", bore, sd(bore), 24, 25, 25.05, 0.95)
cpm(bore, 25, 25.05, 25.025, 0.95)
cat("== bore, individuals (MR-bar/d2)\n")
s_mr <- mean(abs(diff(bore))) / (2 / sqrt(pi)); nu_mr <- mr_nu(25)
show("sigma mr", s_mr); show("nu mr", nu_mr)
show("closed-form b", 2 * sqrt(3) / pi + 1 / 3 - 4 / pi)
indices("mr within", bore, s_mr, nu_mr, 25, 25.05, 0.95)
cat("== shaft, individuals, USL 24.995 only, target 24.98, 90 %\n")
s_mr <- mean(abs(diff(shaft))) / (2 / sqrt(pi)); nu_mr <- mr_nu(25)
show("mean", mean(shaft)); show("sd", sd(shaft)); show("sigma mr", s_mr)
indices("mr within", shaft, s_mr, nu_mr, NA, 24.995, 0.90)
indices("overall", shaft, sd(shaft), 24, NA, 24.995, 0.90)
cpm(shaft, NA, 24.995, 24.98, 0.90)
cat("== 1..20 with limits mean -+ 3.99 s: Montgomery's n = 20, C = 1.33 example\n")
x <- 1:20
indices("overall", x, sd(x), 19, mean(x) - 3.99 * sd(x), mean(x) + 3.99 * sd(x), 0.95)
