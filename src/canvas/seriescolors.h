// SeriesColors: the 20 colours of the graph series, filled once when the main window is
// created. Entries 1 to 15 are the named window-system colours; 0 and 16 to 19 are black.
#pragma once

#include "canvas/canvas.h"

#include <array>

namespace statrix::graphs {

inline constexpr std::array<Color, 20> SeriesColors{{
    {0, 0, 0},       // 0 black
    {0, 0, 0},       // 1 black
    {255, 0, 0},     // 2 red
    {0, 0, 255},     // 3 blue
    {0, 128, 0},     // 4 green
    {255, 128, 0},   // 5 orange
    {255, 255, 0},   // 6 yellow
    {128, 0, 128},   // 7 purple
    {128, 0, 0},     // 8 maroon
    {128, 128, 0},   // 9 olive
    {0, 0, 128},     // 10 navy
    {0, 128, 128},   // 11 teal
    {128, 128, 128}, // 12 gray
    {0, 255, 0},     // 13 lime
    {255, 0, 255},   // 14 fuchsia
    {0, 255, 255},   // 15 aqua
    {0, 0, 0},       // 16 to 19 black
    {0, 0, 0},       {0, 0, 0}, {0, 0, 0},
}};

} // namespace statrix::graphs
