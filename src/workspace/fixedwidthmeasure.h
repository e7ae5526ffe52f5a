// A text measure for a fixed-pitch font of 7 pixels per character (an 8-point fixed font), so
// that the tests, the benchmarks and the command-line tools fit numbers into columns exactly as
// a window with such a font does, without any font machinery.
#pragma once

#include "numeric/numbertext.h"

#include <string_view>

namespace statrix {

class FixedWidthMeasure final : public TextMeasure {
public:
    explicit FixedWidthMeasure(int pixelsPerChar = 7) : pixelsPerChar_(pixelsPerChar) {}
    // Counts characters, not bytes: "²" is one character of UTF-8 text.
    int TextWidth(std::string_view text) const override {
        int chars = 0;
        for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
        return chars * pixelsPerChar_;
    }

private:
    int pixelsPerChar_;
};

} // namespace statrix
