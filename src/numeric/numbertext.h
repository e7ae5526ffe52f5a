// Number text: reading cell text as numbers and writing numbers as cell text.
//
// Every number text the program writes uses "." as the decimal point, whatever the process
// locale; every function here is locale-independent (std::from_chars / std::to_chars).
#pragma once

#include <string>
#include <string_view>

namespace statrix {

struct ParsedNumber {
    bool valid = false;
    double value = 0.0;
};

// Reads a cell text as a number: optional sign, digits, optional fraction, optional exponent
// ("E" or "e"), the whole text consumed. When that fails every "," is read as "." and the text
// is tried once more ("1,5" is 1.5; "1,234.5" is not a number). Empty text is not a number.
// Surrounding blanks and tabs are ignored; "inf", "nan", hexadecimal texts and values beyond the
// range of a double ("1e999") are not numbers; a value below the smallest double reads as 0.
ParsedNumber ParseNumber(std::string_view text);

// x in fixed notation with `decimals` digits behind the point ("%.Nf"), "." as the point.
// A text whose digits are all zero carries no minus sign ("0.00", never "-0.00"). Decimals are
// taken in 0..50. Non-finite x gives an empty text.
std::string FormatNumber(double x, int decimals);

// The general number text: at most 15 significant digits, "." as the point, no trailing zeros;
// fixed notation when 0.00001 <= |x| and the integer part has at most 15 digits, exponent
// notation otherwise ("1.5e-07"). Used wherever a full-precision value is written as text
// (documents, copied input cells, the distribution calculator's inputs).
std::string GeneralNumberText(double x);

// At most `decimals` decimals, fewer where more would show over 15 significant digits of v
// (digits past the 15th of a double are rounding noise): 0 to 15.
int DecimalsWithinPrecision(double v, int decimals);

// A figure (a sum of squares, mean square, F, a control limit) with `decimals` decimals, or as many
// more as show three significant digits (a mean square of 0.0709 reads 0.0709, not 0.07), never
// over 15 significant digits; a number too small for that in general form.
std::string FigureText(double v, int decimals);

// Pixel width of a text in the font a grid draws with; the core needs no fonts of its own.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int TextWidth(std::string_view text) const = 0;
};

// x with `decimals` decimals, shortened to fit a column `columnWidth` pixels wide: when the
// fixed text plus 2 pixels is too wide, x is rounded to as many significant digits as fit the
// average character width (beside the sign and the point), which drops decimals first, or
// written in scientific notation ("1.23e+07") when its integer part alone has more digits than
// that. Decimals that would hold no significant digit are dropped.
// When the estimate still gives a text that is too wide, fewer digits are taken, down to one.
std::string FitNumber(double x, int decimals, int columnWidth, const TextMeasure& measure);

// The value at x of the straight line through (x1, y1) and (x2, y2); y1 when x1 equals x2.
double Interpolate(double x1, double x2, double x, double y1, double y2);

} // namespace statrix
