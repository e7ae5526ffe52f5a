// The program's help pages: HTML files in the folder "Help" beside the program, one per window
// with a "Help" button or entry, and "Support.html", the contents page that links them all.
// This list is the only place their file names are written; the windows open pages through it.
#pragma once

#include "documents/services.h"

#include <span>
#include <string>

namespace statrix {

enum class HelpPage {
    Support,              // Help menu "Contents" (F1): the contents page
    ResultTable,          // result table and result group selectors, popup "Help"
    Graphs,               // big graph window
    Print,                // print window
    AnovaDoe,             // DOE ANOVA and confirmation run
    BlockLevels,          // block level window
    BoxCox,               // Box-Cox transformation
    Calculations,         // row calculator
    ChiSquare,            // chi-square test
    OneWayAnova,          // multi-column tests: one-way ANOVA
    KruskalWallis,        // multi-column tests: one-way ANOVA with "Kruskal-Wallis" ticked
    VariationLevene,      // multi-column tests: multiple Levene test
    Correlation,          // multi-column tests: correlation matrix
    Regression,           // multi-column tests: multiple linear regression
    EditFactorialArray,   // combine or delete factor columns
    FactorialArray,       // factorial array catalogue
    Filter,               // outlier filter
    GaugeRR,              // GRR run plan and the GRR analysis
    GenerateDistribution, // random data generation
    Interactions,         // interactions window
    Proportions,          // proportions test
    RenameLevels,         // rename factors and levels (DOE and GRR arrays)
    ResponseSurface,      // response surface window
    Weibayes,             // Weibayes planner
};

// Every page, in the order above.
std::span<const HelpPage> AllHelpPages();

// The page's file name, e.g. "Gauge R&R.html".
const char* HelpPageFile(HelpPage page);

// The page's path: `programFolder` (with its trailing separator) + "Help/" + the file name.
std::string HelpPagePath(const std::string& programFolder, HelpPage page);

// Opens the page of `programFolder` with the system's handler for HTML files, without waiting.
// A page that is not there, or that the system has no program for, is reported in a message
// box that names the page and its path. True when the page was handed to the system.
bool OpenHelpPage(Platform& platform, const std::string& programFolder, HelpPage page);

} // namespace statrix
