// Number cells of the input table: reading a cell text as a number and writing a number with
// the chosen decimals, as ParseNumber and FormatNumber do, with a short path for the plain
// decimal texts ("12.345", "-0.5") that fill a table. A document of 250 x 10000 numbers is read
// and shown with 2.5 million of each, where the general conversions cost 40 to 70 ns apiece.
#pragma once

#include "numeric/numbertext.h"

#include <string>
#include <string_view>

namespace statrix {

// ParseNumber(text), the same value and validity for every text.
ParsedNumber ParseCellNumber(std::string_view text);

// Room for any text FormatNumber writes (309 integer digits, sign, point, 50 decimals).
struct NumberTextBuffer {
    char chars[400];
};

// FormatNumber(x, decimals), written into `buffer`; the text is valid while the buffer is.
std::string_view FormatCellNumber(double x, int decimals, NumberTextBuffer& buffer);

// A cell text read as a number (ParseCellNumber) and that number's text at `decimals`
// (FormatCellNumber), both from one pass over the text where it is a plain decimal; `shown`
// views `buffer` and is empty when the text is not a number.
struct ReadCellNumber {
    ParsedNumber number;
    std::string_view shown;
};
ReadCellNumber ReadAndFormatCellNumber(std::string_view text, int decimals,
                                       NumberTextBuffer& buffer);

} // namespace statrix
