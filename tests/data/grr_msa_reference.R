# Reference values for tests/grr/grrmsa_test.cpp (R 4.2.2, base R only).
#
# The AIAG study of tests/grr/grrfixture.h (10 parts, 3 appraisers, 3 trials) and the 2-operator
# destructive study: mean squares from aov(), variance components from the expected mean
# squares, the modified large-sample (MLS) intervals written out from their formulas
# (Graybill & Wang 1980 for sums of mean squares, Ting et al. 1990 for differences; Burdick,
# Borror & Montgomery 2005), the bounds of rho_P and %GRR, the number of distinct categories,
# and the Average and Range figures with K1, K2, K3 = 1/d2* where d2 and d3 come from their
# integrals by numerical integration (d2* = sqrt(d2^2 + d3^2/g), d2 itself beyond g = 15).
#
# Run: Rscript tests/data/grr_msa_reference.R
A <- list(
 list(c(0.29,-0.56,1.34,0.47,-0.80,0.02,0.59,-0.31,2.26,-1.36),
      c(0.41,-0.68,1.17,0.50,-0.92,-0.11,0.75,-0.20,1.99,-1.25),
      c(0.64,-0.58,1.27,0.64,-0.84,-0.21,0.66,-0.17,2.01,-1.31)),
 list(c(0.08,-0.47,1.19,0.01,-0.56,-0.20,0.47,-0.63,1.80,-1.68),
      c(0.25,-1.22,0.94,1.03,-1.20,0.22,0.55,0.08,2.12,-1.62),
      c(0.07,-0.68,1.34,0.20,-1.28,0.06,0.83,-0.34,2.19,-1.50)),
 list(c(0.04,-1.38,0.88,0.14,-1.46,-0.29,0.02,-0.46,1.77,-1.49),
      c(-0.11,-1.13,1.09,0.20,-1.07,-0.67,0.01,-0.56,1.45,-1.77),
      c(-0.15,-0.96,0.67,0.11,-1.45,-0.49,0.21,-0.49,1.87,-2.16)))
D <- list(list(c(20.1, 21.5, 19.4), c(20.3, 21.2, 19.8)),
          list(c(20.9, 22.0, 20.6), c(21.1, 21.7, 20.2)))
mk <- function(S) { rows <- list()
  for (p in seq_along(S[[1]][[1]])) for (o in seq_along(S)) for (k in seq_along(S[[1]]))
    rows[[length(rows)+1]] <- data.frame(P=p, O=o, K=k, y=S[[o]][[k]][p])
  d <- do.call(rbind, rows); d$P <- factor(d$P); d$O <- factor(d$O); d }
alpha <- 0.05
G <- function(n) 1 - n / qchisq(1 - alpha/2, n)
H <- function(n) n / qchisq(alpha/2, n) - 1
mlsSum <- function(c, s, n) { g <- sum(c*s)
  c(max(g - sqrt(sum((G(n)*c*s)^2)), 0), g + sqrt(sum((H(n)*c*s)^2))) }
mlsDiff <- function(c1, s1, n1, c2, s2, n2) {
  fu <- qf(1 - alpha/2, n1, n2); fl <- qf(alpha/2, n1, n2)
  g12 <- ((fu-1)^2 - G(n1)^2*fu^2 - H(n2)^2)/fu; h12 <- ((1-fl)^2 - H(n1)^2*fl^2 - G(n2)^2)/fl
  a <- c1*s1; b <- c2*s2; g <- a - b
  c(max(g - sqrt(max(G(n1)^2*a^2 + H(n2)^2*b^2 + g12*a*b, 0)), 0),
    max(g + sqrt(max(H(n1)^2*a^2 + G(n2)^2*b^2 + h12*a*b, 0)), 0)) }
# rho_P bounds: lambda = (S_P - S_D)/(cO S_O + cD S_D + cE S_E), each mean square scaled by the
# F quantile of S_P against it.
share <- function(sP, nP, sO, nO, sD, nD, sE, nE, cO, cD, cE, p, o) {
  lam <- function(q) { fD <- qf(q, nP, nD)
    den <- cO*qf(q, nP, nO)*sO + cD*fD*sD + (if (cE > 0) cE*qf(q, nP, nE)*sE else 0)
    (sP - fD*sD)/den }
  sh <- function(l) { pl <- p*max(l, 0); min(max(pl/(pl + o), 0), 1) }
  c(sh(lam(1 - alpha/2)), sh(lam(alpha/2))) }
out <- function(name, x) cat(sprintf("%-28s %s\n", name, paste(sprintf("%.17g", x), collapse=" ")))

crossed <- function(label, d, pooled) {
  p <- nlevels(d$P); o <- nlevels(d$O); r <- nrow(d)/(p*o)
  a <- summary(aov(y ~ P*O, data=d))[[1]]
  sP <- a[1,3]; nP <- a[1,1]; sO <- a[2,3]; nO <- a[2,1]; sPO <- a[3,3]; nPO <- a[3,1]
  sE <- a[4,3]; nE <- a[4,1]
  cat("#", label, "\n")
  if (pooled) {
    nE <- nE + nPO; sE <- (a[3,2] + a[4,2])/nE
    v <- c(rep=sE, op=max((sO - sE)/(p*r), 0), po=0, part=max((sP - sE)/(o*r), 0))
    ci <- list(rep=mlsSum(1, sE, nE), op=mlsDiff(1/(p*r), sO, nO, 1/(p*r), sE, nE),
               part=mlsDiff(1/(o*r), sP, nP, 1/(o*r), sE, nE),
               grr=mlsSum(c(1/(p*r), (p*r-1)/(p*r)), c(sO, sE), c(nO, nE)),
               tv=mlsSum(c(1/(o*r), 1/(p*r), (p*o*r-p-o)/(p*o*r)), c(sP, sO, sE), c(nP, nO, nE)))
    rho <- share(sP, nP, sO, nO, sE, nE, 0, 1, 1, p*r-1, 0, p, o)
  } else {
    v <- c(rep=sE, op=max((sO - sPO)/(p*r), 0), po=max((sPO - sE)/r, 0),
           part=max((sP - sPO)/(o*r), 0))
    ci <- list(rep=mlsSum(1, sE, nE), op=mlsDiff(1/(p*r), sO, nO, 1/(p*r), sPO, nPO),
               po=mlsDiff(1/r, sPO, nPO, 1/r, sE, nE),
               part=mlsDiff(1/(o*r), sP, nP, 1/(o*r), sPO, nPO),
               grr=mlsSum(c(1/(p*r), (p-1)/(p*r), (r-1)/r), c(sO, sPO, sE), c(nO, nPO, nE)),
               tv=mlsSum(c(1/(o*r), 1/(p*r), (p*o-p-o)/(p*o*r), (r-1)/r), c(sP, sO, sPO, sE),
                         c(nP, nO, nPO, nE)))
    rho <- share(sP, nP, sO, nO, sPO, nPO, sE, nE, 1, p-1, p*(r-1), p, o)
  }
  grr2 <- v[["rep"]] + v[["op"]] + v[["po"]]; tv2 <- grr2 + v[["part"]]
  out("variance rep op po part", v)
  out("pctContribution grr", 100*grr2/tv2)
  out("pctVar grr", 100*sqrt(grr2/tv2))
  out("ndc", max(1, floor(1.41*sqrt(v[["part"]]/grr2))))
  for (n in names(ci)) out(paste("interval", n), ci[[n]])
  out("pctGrr interval", 100*sqrt(1 - rev(rho)))
}
crossed("AIAG, interaction pooled", mk(A), TRUE)
crossed("AIAG, interaction retained", mk(A), FALSE)

# Nested: 2 operators with 3 parts each, 2 trials.
dn <- mk(D); dn$PO <- interaction(dn$O, dn$P)
a <- summary(aov(y ~ O + Error(PO), data=dn))
sO <- a[[1]][[1]][1,3]; nO <- a[[1]][[1]][1,1]; sPo <- a[[1]][[1]][2,3]; nPo <- a[[1]][[1]][2,1]
sE <- a[[2]][[1]][1,3]; nE <- a[[2]][[1]][1,1]
p <- 3; r <- 2
cat("# nested\n")
out("ms O P(O) E", c(sO, sPo, sE))
out("interval rep", mlsSum(1, sE, nE))
out("interval op", mlsDiff(1/(p*r), sO, nO, 1/(p*r), sPo, nPo))
out("interval part", mlsDiff(1/r, sPo, nPo, 1/r, sE, nE))
out("interval tv", mlsSum(c(1/(p*r), 1/r - 1/(p*r), 1 - 1/r), c(sO, sPo, sE), c(nO, nPo, nE)))

# d2 and d3 by numerical integration, then K1, K2, K3.
d2 <- function(m) integrate(function(x) 1 - pnorm(x)^m - pnorm(-x)^m, -Inf, Inf,
                            rel.tol=1e-13)$value
cdfR <- function(w, m) m*integrate(function(x) dnorm(x)*(pnorm(x + w) - pnorm(x))^(m - 1),
                                   -Inf, Inf, rel.tol=1e-13)$value
d3 <- function(m) { e2 <- 2*integrate(function(w) sapply(w, function(u) u*(1 - cdfR(u, m))),
                                      0, Inf, rel.tol=1e-12)$value
  sqrt(e2 - d2(m)^2) }
d2s <- function(m, g) if (g > 15) d2(m) else sqrt(d2(m)^2 + d3(m)^2/g)
cat("# Average and Range\n")
out("K1 (3 trials, 30 ranges)", 1/d2s(3, 30))
out("K1 (2 trials, 10 ranges)", 1/d2s(2, 10))
out("K2 (3 operators)", 1/d2s(3, 1))
out("K3 (10 parts)", 1/d2s(10, 1))
d <- mk(A)
cellR <- with(d, tapply(y, list(P, O), function(v) diff(range(v))))
rbb <- mean(cellR); om <- with(d, tapply(y, O, mean)); pm <- with(d, tapply(y, P, mean))
K1 <- 1/d2s(3, 30); K2 <- 1/d2s(3, 1); K3 <- 1/d2s(10, 1)
ev <- rbb*K1; av <- sqrt(max((diff(range(om))*K2)^2 - ev^2/(10*3), 0)); pv <- diff(range(pm))*K3
grr <- sqrt(ev^2 + av^2)
out("EV AV PV GRR", c(ev, av, pv, grr))
out("ndc", max(1, floor(1.41*pv/grr)))
