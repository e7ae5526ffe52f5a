// Helpers the tool tests share: relative error with a readable failure, and columns from lists.
#pragma once

#include "tools/multicolumn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

// |computed − reference| / |reference| below `tolerance`, printing both when it is not.
inline void ExpectRelative(double computed, double reference, double tolerance,
                           const std::string& what) {
    const double error = std::fabs(computed - reference) / std::fabs(reference);
    EXPECT_LE(error, tolerance) << what << ": computed " << computed << ", reference " << reference
                                << ", relative error " << error;
}

// A column from a list of cells; nullopt is an empty cell.
inline DataColumn Column(const std::string& name, const std::vector<std::optional<double>>& cells) {
    DataColumn c;
    c.name = name;
    for (const auto& cell : cells) {
        c.values.push_back(cell.value_or(0.0));
        c.valid.push_back(cell.has_value());
    }
    return c;
}

} // namespace statrix::tools
