// InverseIncompleteBeta: the x with I_x(A, B) = y.
//
// Method: the inversion scheme of the Cephes library's incbi (S. L. Moshier, "Methods and
// Programs for Mathematical Functions", 1989). For A and B both above 1 a first approximation
// comes from the normal quantile (26.5.22 of Abramowitz and Stegun); the search then halves a
// bracket [x0, x1] with a step fraction that adapts to the direction of the last moves, reflects
// to I_{1-x}(B, A) when the lower end passes 0.95, and finishes with at most eight Newton steps
// kept inside the bracket; an unconverged Newton phase returns to halving with a looser
// threshold, once. The working variables are rounded to double between steps; the arithmetic is
// extended precision.
//
// Accuracy: the Newton phase stops when the relative step falls below 1.5e-5, after which the
// quadratic convergence leaves x far more accurate; the result satisfies
// |I_x(A, B) - y| / y < 1e-4 for shape parameters from 1.5 to 50, and typically 1e-9. Near 1 the
// search resolves x only to 2^-23: a quantile closer to 1 comes back as 1 - 2^-23.
//
// Deviations from incbi: single-precision MACHEP (1.19e-7) and 1 - 2^-23 as the largest result
// below 1, the extended-precision MINLOG/MAXLOG, and 401 halving iterations. A NaN y, and shape
// parameters that are not positive finite numbers for y in (0, 1), give NaN ("no result"). The
// number of reflections is limited to 64 (each restarts the halving), after which the search counts
// as exhausted, so the search is bounded for every argument.
#include "numeric/invbeta.h"

#include "numeric/distributions.h"

#include <cmath>

namespace statrix {

namespace {

using Ext = long double;

constexpr double kMachEp = 1.1920928955e-7;
constexpr double kOneMinusEps = 0.99999988079071044921875;
constexpr double kMinLog = -11399.49853148886056;
constexpr double kMaxLog = 11356.523406294143949;
constexpr double kNewtonTol = 1.52587890624e-5;
constexpr double kRetryTol = 0.0000305175781248;
constexpr double kReflectAt = 0.95;
constexpr int kHalvingIterations = 401;
constexpr int kNewtonIterations = 8;
constexpr int kMaxReflections = 64;

bool IsShape(double v) {
    return v > 0 && std::isfinite(v);
}

} // namespace

double InverseIncompleteBeta(double A, double B, double yArg) {
    if (std::isnan(yArg)) return kNoResult;
    if (!(yArg > 0)) return 0;
    if (yArg >= 1) return 1;
    if (!IsShape(A) || !IsShape(B)) return kNoResult;

    double x0 = 0, yl = 0, x1 = 1, yh = 1;
    bool nflg = false;
    bool rflg = false;
    double a = A, b = B, y0 = yArg, x = 0, y = 0, dithresh = 0;
    enum class Phase { Halving, Newton, Done } phase = Phase::Halving;

    if (A <= 1 || B <= 1) {
        dithresh = 1e-6;
        x = static_cast<double>(Ext(a) / (Ext(a) + b));
        y = IncompleteBeta(a, b, x);
    } else {
        // Normal approximation of the beta quantile.
        dithresh = 1e-4;
        double yp = -NormalQuantile(yArg);
        if (yArg > 0.5) {
            rflg = true;
            a = B;
            b = A;
            y0 = static_cast<double>(1 - Ext(yArg));
            yp = -yp;
        }
        const Ext lgm = (Ext(yp) * yp - 3) / 6;
        const Ext h = 2 / (1 / (2 * Ext(a) - 1) + 1 / (2 * Ext(b) - 1));
        const Ext d =
            2 * (Ext(yp) * std::sqrt(h + lgm) / h -
                 (1 / (2 * Ext(b) - 1) - 1 / (2 * Ext(a) - 1)) * (lgm + Ext(5) / 6 - 2 / (3 * h)));
        if (d < kMinLog) {
            x = 0;
            phase = Phase::Done;
        } else {
            x = static_cast<double>(Ext(a) / (Ext(a) + Ext(b) * std::exp(d)));
            y = IncompleteBeta(a, b, x);
            if (std::fabs((Ext(y) - y0) / y0) < 0.2) phase = Phase::Newton;
        }
    }

    int reflections = 0;
    while (phase != Phase::Done) {
        if (phase == Phase::Halving) {
            int dir = 0;
            double di = 0.5;
            bool jumped = false;
            for (int i = 0; i < kHalvingIterations && !jumped; ++i) {
                if (i > 0) {
                    x = static_cast<double>(Ext(x0) + Ext(di) * (Ext(x1) - x0));
                    if (x == 1) x = kOneMinusEps;
                    if (x == 0) {
                        di = 0.5;
                        x = static_cast<double>(Ext(x0) + 0.5L * (Ext(x1) - x0));
                        if (x == 0) {
                            phase = Phase::Done;
                            jumped = true;
                            break;
                        }
                    }
                    y = IncompleteBeta(a, b, x);
                    if (std::fabs((Ext(x1) - x0) / (Ext(x1) + x0)) < dithresh ||
                        std::fabs((Ext(y) - y0) / y0) < dithresh) {
                        phase = Phase::Newton;
                        jumped = true;
                        break;
                    }
                }
                if (y < y0) {
                    x0 = x;
                    yl = y;
                    if (dir < 0) {
                        dir = 0;
                        di = 0.5;
                    } else if (dir > 3) {
                        di = static_cast<double>(1 - (1 - Ext(di)) * (1 - Ext(di)));
                    } else if (dir > 1) {
                        di = static_cast<double>(0.5L * di + 0.5L);
                    } else {
                        di = static_cast<double>((Ext(y0) - y) / (Ext(yh) - yl));
                    }
                    dir += 1;
                    if (x0 > kReflectAt) {
                        if (++reflections > kMaxReflections) break;
                        // Continue on the mirrored function I_{1-x}(b, a), where the
                        // remaining search interval is wide again.
                        rflg = !rflg;
                        if (rflg) {
                            a = B;
                            b = A;
                            y0 = static_cast<double>(1 - Ext(yArg));
                        } else {
                            a = A;
                            b = B;
                            y0 = yArg;
                        }
                        x = static_cast<double>(1 - Ext(x));
                        y = IncompleteBeta(a, b, x);
                        x0 = 0;
                        yl = 0;
                        x1 = 1;
                        yh = 1;
                        dir = 0;
                        di = 0.5;
                        i = -1; // the loop's increment makes it 0: the first iteration again
                    }
                } else {
                    x1 = x;
                    if (rflg && x1 < kMachEp) {
                        x = 0;
                        phase = Phase::Done;
                        jumped = true;
                        break;
                    }
                    yh = y;
                    if (dir > 0) {
                        dir = 0;
                        di = 0.5;
                    } else if (dir < -3) {
                        di = static_cast<double>(Ext(di) * di);
                    } else if (dir < -1) {
                        di = static_cast<double>(0.5L * di);
                    } else {
                        di = static_cast<double>((Ext(y) - y0) / (Ext(yh) - yl));
                    }
                    dir -= 1;
                }
            }
            if (!jumped) {
                // Halving exhausted without reaching the Newton threshold.
                x = x0 >= 1 ? kOneMinusEps : 0;
                phase = Phase::Done;
            }
            continue;
        }

        // Newton phase, tried once; a second arrival here ends the search with the current x.
        if (nflg) break;
        nflg = true;
        const Ext lgm =
            detail::LogGammaExt(Ext(a) + b) - detail::LogGammaExt(a) - detail::LogGammaExt(b);
        bool converged = false;
        for (int i = 0; i < kNewtonIterations; ++i) {
            if (i > 0) y = IncompleteBeta(a, b, x);
            if (y < yl) {
                x = x0;
                y = yl;
            } else if (y > yh) {
                x = x1;
                y = yh;
            } else if (y < y0) {
                x0 = x;
                yl = y;
            } else {
                x1 = x;
                yh = y;
            }
            if (x == 1 || x == 0) break;
            Ext d = (Ext(a) - 1) * std::log(Ext(x)) + (Ext(b) - 1) * std::log1p(-Ext(x)) + lgm;
            if (d < kMinLog) {
                converged = true;
                break;
            }
            if (d > kMaxLog) break;
            d = (Ext(y) - y0) / std::exp(d);
            Ext xt = x - d;
            if (xt <= x0) {
                y = static_cast<double>((Ext(x) - x0) / (Ext(x1) - x0));
                xt = x0 + 0.5L * y * (Ext(x) - x0);
                if (xt <= 0) break;
            }
            if (xt >= x1) {
                y = static_cast<double>((Ext(x1) - x) / (Ext(x1) - x0));
                xt = x1 - 0.5L * y * (Ext(x1) - x);
                if (xt >= 1) break;
            }
            x = static_cast<double>(xt);
            if (std::fabs(d / x) < kNewtonTol) {
                converged = true;
                break;
            }
        }
        if (converged) break;
        dithresh = kRetryTol;
        phase = Phase::Halving;
    }

    if (rflg) x = x <= kMachEp ? kOneMinusEps : static_cast<double>(1 - Ext(x));
    if (!(x >= 0)) return 0; // NaN from a collapsed bracket
    return x > 1 ? 1 : x;
}

} // namespace statrix
