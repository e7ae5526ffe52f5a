# Reference values for tests/grr/grrunbalanced_test.cpp (R 4.2.2, lme4 1.1.31, minqa).
#
# Unbalanced variants of the AIAG study of tests/grr/grrfixture.h and of its 3 x 2 x 2 crossing
# study: sequential sums of squares (aov), REML variance components (lmer's deviance function
# minimised to convergence: nlminb, then bobyqa with rhoend 1e-15, since lmer's default stopping
# rule leaves the estimates up to 2e-4 from the optimum; the default fit is printed beside it),
# and the F tests of parts and operators against Satterthwaite denominators built from the
# expected mean squares of the sequential terms (from the residuals of lm() fits of the
# indicator columns). Last, the unbalanced nested study of tests/grr/grranova_test.cpp.
#
# Run: Rscript tests/data/grr_unbalanced_reference.R
suppressMessages(library(lme4)); suppressMessages(library(minqa))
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
mk <- function(S) { rows <- list()
  for (p in seq_along(S[[1]][[1]])) for (o in seq_along(S)) for (k in seq_along(S[[1]])) rows[[length(rows)+1]] <- data.frame(P=p,O=o,K=k,y=S[[o]][[k]][p])
  d <- do.call(rbind, rows); d$P <- factor(d$P); d$O <- factor(d$O); d }
d <- mk(A)
# 3 parts, 2 operators, 2 trials: operators disagree part by part (sigma_O at 0)
C <- list(list(c(10.52, 11.49, 14.02), c(10.47, 11.53, 13.97)), list(c(9.61, 12.47, 13.99), c(9.48, 12.52, 14.03)))
dc <- mk(C)
studies <- list(
  missingCell = d[!(d$P==1 & d$O==3),],
  unequal = d[!((d$P==2&d$O==1&d$K==3)|(d$P==5&d$O==2&d$K==3)|(d$P==9&d$O==3&d$K==3)|(d$P==7&d$O==1&d$K>=2)),],
  crossingDrop = dc[!(dc$P==3 & dc$O==2 & dc$K==2),]
)
# interaction added to the missing-cell study: operator 2 reads parts 1-5 0.25 high, operator 3 parts 6-10 0.2 low
im <- studies$missingCell
im$y <- im$y + 0.15 * ((as.integer(im$P) * 7 + as.integer(im$O) * 3) %% 5 - 2)
studies$interaction <- im
# parts not connected through the operators: operator 1 measures parts 1-3, operators 2 and 3
# parts 4-6 (the additive model's rank is one short of parts + operators - 1)
dis <- d[(as.integer(d$P) <= 3 & d$O == 1) | (as.integer(d$P) %in% 4:6 & d$O != 1),]
dis$P <- droplevels(dis$P)
studies$disconnected <- dis
# 5 parts, 3 operators, 3 trials with two runs missing and an outlier of 1.5 (part 3, operator 1,
# trial 3): the criterion is flat to its rounding over a relative 1e-7 of the components
X <- list(list(c(10.523, NA, 10.887, 11.45, 12.193), c(10.314, 8.762, 11.004, 11.408, 11.943),
               c(NA, 9.037, 1.5, 11.477, 12.06)),
          list(c(11.031, 9.286, 11.611, 11.913, 12.134), c(11.007, 9.213, 11.391, 12.252, 12.382),
               c(11.175, 9.614, 11.693, 12.277, 12.755)),
          list(c(10.548, 8.896, 11.06, 11.621, 11.652), c(9.944, 8.639, 11.251, 11.425, 11.559),
               c(10.265, 8.869, 11.185, 11.301, 11.825)))
dx <- mk(X)
studies$outlier <- dx[!is.na(dx$y),]

tight <- function(f, dd) {
  lf <- lFormula(f, data=dd, REML=TRUE, control=lmerControl(check.conv.singular="ignore"))
  devf <- do.call(mkLmerDevfun, lf)
  m0 <- suppressMessages(lmer(f, data=dd, REML=TRUE))
  th <- getME(m0, "theta")
  o1 <- nlminb(th, devf, lower=0, control=list(rel.tol=1e-15, x.tol=1e-15, eval.max=1e5, iter.max=1e5))
  o2 <- bobyqa(o1$par, devf, lower=rep(0,length(th)), control=list(rhobeg=1e-3, rhoend=1e-15, maxfun=1e5))
  par <- if (o2$fval <= o1$objective) o2$par else o1$par
  fv <- devf(par)
  m <- mkMerMod(environment(devf), list(par=par, fval=fv, conv=0, message="", feval=0), lf$reTrms, fr=lf$fr)
  list(m=m, m0=m0)
}
show <- function(name, dd) {
  cat("==", name, "N", nrow(dd), "\n")
  a <- summary(aov(y ~ P*O, data=dd))[[1]]
  cat("aov Df:", a$Df, "\n"); cat("aov SS:", format(a[["Sum Sq"]], digits=17), "\n")
  l <- anova(lm(y ~ P*O, data=dd))
  cat("lm  Df:", l$Df, "\n"); cat("lm  SS:", format(l[["Sum Sq"]], digits=17), "\n")
  for (inter in c(TRUE, FALSE)) {
    f <- if (inter) y ~ (1|P)+(1|O)+(1|P:O) else y ~ (1|P)+(1|O)
    r <- tight(f, dd)
    v <- as.data.frame(VarCorr(r$m)); v0 <- as.data.frame(VarCorr(r$m0))
    cat(if (inter) "with P:O" else "no P:O", "\n  tight  :", paste(v$grp, format(v$vcov, digits=17)), "\n  default:", paste(v0$grp, format(v0$vcov, digits=17)), "\n  crit", format(REMLcrit(r$m), digits=17), format(REMLcrit(r$m0), digits=17), "\n")
  }
}
for (nm in names(studies)) show(nm, studies[[nm]])

satt <- function(name, dd) {
  dd$C <- interaction(dd$P, dd$O, drop=TRUE)
  rss <- function(z, f) { if (is.null(f)) sum((z-mean(z))^2) else sum(resid(lm(z ~ ., data=data.frame(z=z, f)))^2) }
  models <- list(NULL, dd["P"], dd[c("P","O")], dd["C"])
  drops <- function(z) { r <- sapply(models, function(m) rss(z, m)); r[1:3] - r[2:4] }
  ssy <- drops(dd$y)
  dfs <- c(nlevels(dd$P)-1, qr(model.matrix(~P+O, dd))$rank - nlevels(dd$P), nlevels(dd$C) - qr(model.matrix(~P+O, dd))$rank)
  Z <- list(model.matrix(~P-1, dd), model.matrix(~O-1, dd), model.matrix(~C-1, dd))
  cf <- sapply(1:3, function(k) rowSums(apply(Z[[k]], 2, drops))) / dfs  # cf[t,k]
  ms <- ssy/dfs; dfe <- nrow(dd) - nlevels(dd$C); mse <- sum(resid(lm(y~C, dd))^2)/dfe
  st <- function(msn, w, m, d, df1) { D <- sum(w*m); df2 <- D^2/sum((w*m)^2/d); Fv <- msn/D; c(F=Fv, df2=df2, p=pf(Fv, df1, df2, lower.tail=FALSE)) }
  wO <- cf[2,3]/cf[3,3]; wPO <- cf[1,2]/cf[2,2]; wPI <- (cf[1,3]-wPO*cf[2,3])/cf[3,3]
  cat("==", name, "\nSS", format(ssy, digits=17), "\nF int", format(ms[3]/mse, digits=17), format(pf(ms[3]/mse, dfs[3], dfe, lower.tail=FALSE), digits=17), "\n")
  cat("Oper", format(st(ms[2], c(wO,1-wO), c(ms[3],mse), c(dfs[3],dfe), dfs[2]), digits=17), "\n")
  cat("Parts", format(st(ms[1], c(wPO,wPI,1-wPO-wPI), c(ms[2],ms[3],mse), c(dfs[2],dfs[3],dfe), dfs[1]), digits=17), "\n")
  dfp <- dfe+dfs[3]; msp <- (sum(resid(lm(y~C, dd))^2) + ssy[3])/dfp
  cat("pooled Oper", format(c(ms[2]/msp, pf(ms[2]/msp, dfs[2], dfp, lower.tail=FALSE)), digits=17), "\n")
  cat("pooled Parts", format(st(ms[1], c(wPO,1-wPO), c(ms[2],msp), c(dfs[2],dfp), dfs[1]), digits=17), "\n")
}
for (nm in names(studies)) satt(nm, studies[[nm]])
satt("balanced", d)

# Nested: operators with 5, 4 and 5 parts.
y <- c(48.5, 47.9, 51.1, 51.7, 47.8, 48.4, 51.2, 50.5, 53.3, 52.8, 50.1, 49.5, 49.1, 49.8, 50.4, 49.9, 51.5, 52,   52.4, 51.9, 52.1, 52.6, 49.2, 48.8, 47.3, 47.9, 50.4, 50.9)
O <- factor(c(1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 3, 3))
P <- factor((0:27) %/% 6 + 1)
dd <- data.frame(y, O, P)
f <- y ~ (1|O) + (1|O:P)
lf <- lFormula(f, data=dd, REML=TRUE); devf <- do.call(mkLmerDevfun, lf)
m0 <- lmer(f, data=dd, REML=TRUE); th <- getME(m0,"theta")
o1 <- nlminb(th, devf, lower=0, control=list(rel.tol=1e-15, x.tol=1e-15, eval.max=1e5, iter.max=1e5))
o2 <- bobyqa(o1$par, devf, lower=rep(0,2), control=list(rhobeg=1e-3, rhoend=1e-15, maxfun=1e5))
par <- if (o2$fval <= o1$objective) o2$par else o1$par; fv <- devf(par)
m <- mkMerMod(environment(devf), list(par=par, fval=fv, conv=0, message="", feval=0), lf$reTrms, fr=lf$fr)
v <- as.data.frame(VarCorr(m)); v0 <- as.data.frame(VarCorr(m0))
cat("tight:", paste(v$grp, format(v$vcov, digits=17)), "\ndefault:", paste(v0$grp, format(v0$vcov, digits=17)), "\n")
