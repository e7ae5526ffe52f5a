// Random data for trying out the analyses: normally or uniformly distributed values, reproducible
// from a seed.
#pragma once

#include "tools/inputwriting.h"

#include <cstdint>
#include <random>
#include <vector>

namespace statrix::tools {

// A uniform number on [0, 1) from the top 53 bits of the generator: the same on every platform
// for the same seed (the standard distributions are not).
double UniformUnit(std::mt19937_64& engine);

// n normal values with exactly the mean `mean` and a standard deviation close to `sd`: each is
// the sum of 32 uniform numbers (variance 32/12) scaled by sd·√(12/32); the values are then
// shifted so that their mean is `mean`.
std::vector<double> GenerateNormal(double mean, double sd, int n, std::mt19937_64& engine);

// n values uniform on [low, high); the ends may come in either order.
std::vector<double> GenerateUniform(double low, double high, int n, std::mt19937_64& engine);

// The input cells of the values from data row 1 (table row 2) down, each at full precision
// (general number text), so that the data keep the digits their spread needs; the input table
// shows them with the chosen decimals.
std::vector<CellWrite> GeneratedCells(const std::vector<double>& values);

} // namespace statrix::tools
