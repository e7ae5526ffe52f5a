// The colours of a table cell as the windows draw it: background, text, and the mark that
// selected cells keep.
#pragma once

#include <cstdint>

namespace statrix {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct CellStyle {
    Rgb background{255, 255, 255};
    Rgb text{0, 0, 0};
    bool marked = false; // selected marked cells are drawn blue, unmarked ones navy
};

} // namespace statrix
