// The mode table's facts the user sees: the names in the mode box and documents, the sizes of
// the tables, where the result groups start, which switches are refused, and which parts of the
// main window each mode shows.
#include "workspace/modes.h"
#include "workspace/workspaceactions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace statrix {
namespace {

struct ModeFacts {
    StatMode mode;
    std::string name;
    char documentDigit;
    int dataRows, inputColumns, resultColumns, factorialColumns, firstResultRow;
    bool refusesLargeInput, regroupsByLevels, offersDoeGraph, correlates;
    // Shown parts: factorial table, level strip, GRR table, Weibull view, "Check",
    // "Destructive (nested)", "Use result Column", the Weibull boxes, suspension marks.
    bool factorial, levelStrip, grrTable, weibullView, check, destructive, useResult, weibullBoxes,
        suspensions;
    // Menus and entries: DOE, GRR, Reliability, Box-Cox, distribution fitting.
    bool doeMenu, grrMenu, reliabilityMenu, boxCox, distFit;
};

const ModeFacts kFacts[] = {
    {ModeGrr, "GRR", '2',   1000, 2,    100,   3,     4,     true,  true, true,  false, true,
     true,    true,  false, true, true, false, false, false, false, true, false, false, false},
    {ModeBasic, "Basic", '0',   10000, 251,   251,   64,    4,     false, false, false, true, false,
     false,     false,   false, false, false, false, false, false, false, false, false, true, true},
    {ModeDoe, "DOE", '1',   1000, 11,    100,  64,    4,     true, true,  true,  false, true,
     true,    false, false, true, false, true, false, false, true, false, false, false, false},
    {ModeWeibull, "Weibull", '3',   1000,  11,    11,    64,    8,     true,
     false,       false,     false, false, false, false, true,  false, false,
     false,       true,      true,  false, false, true,  false, false},
};

TEST(ModeTable, HoldsEachModesFacts) {
    for (const ModeFacts& f : kFacts) {
        SCOPED_TRACE(f.name);
        const ModeTraits& m = Modes(f.mode);
        EXPECT_EQ(m.mode, f.mode);
        EXPECT_EQ(m.name, f.name);
        EXPECT_EQ(m.documentDigit, f.documentDigit);
        EXPECT_EQ(m.firstResultRow, f.firstResultRow);
        EXPECT_EQ(m.refusesLargeInput, f.refusesLargeInput);
        EXPECT_EQ(m.regroupsByLevels, f.regroupsByLevels);
        EXPECT_EQ(m.offersDoeGraph, f.offersDoeGraph);
        EXPECT_EQ(m.correlates, f.correlates);
        EXPECT_EQ(m.showsFactorialTable, f.factorial);
        EXPECT_EQ(m.showsLevelStrip, f.levelStrip);
        EXPECT_EQ(m.resultColumnsAreLevelGroups, f.levelStrip);
        EXPECT_EQ(m.showsGrrTable, f.grrTable);
        EXPECT_EQ(m.showsWeibullView, f.weibullView);
        EXPECT_EQ(m.ShowsSidePanel(), f.grrTable || f.weibullView);
        EXPECT_EQ(m.showsCheckArray, f.check);
        EXPECT_EQ(m.showsDestructiveCheck, f.destructive);
        EXPECT_EQ(m.usesResultColumnChoice, f.useResult);
        EXPECT_EQ(m.showsWeibullBoxes, f.weibullBoxes);
        EXPECT_EQ(m.marksSuspensions, f.suspensions);
        EXPECT_EQ(m.showsDoeMenu, f.doeMenu);
        EXPECT_EQ(m.showsGrrMenu, f.grrMenu);
        EXPECT_EQ(m.showsReliabilityMenu, f.reliabilityMenu);
        EXPECT_EQ(m.showsBoxCox, f.boxCox);
        EXPECT_EQ(m.showsDistributionFitting, f.distFit);
        // The document's digit reads back as the mode.
        EXPECT_EQ(ModeForDocumentDigit(std::string(1, f.documentDigit)), f.mode);
    }
    // Anything else under "<%DOE%>" is Basic mode.
    for (const char* text : {"", "4", "11", "x"}) EXPECT_EQ(ModeForDocumentDigit(text), ModeBasic);
}

TEST(ModeTable, ShapesTheTablesOfEachMode) {
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    for (const ModeFacts& f : kFacts) {
        SCOPED_TRACE(f.name);
        ws->settings.mode = f.mode;
        ApplyModeShape(*ws);
        EXPECT_EQ(ws->data.InputTable.RowCount(), f.dataRows + 2); // the letters and the names
        EXPECT_EQ(ws->data.InputTable.ColCount(), f.inputColumns);
        EXPECT_EQ(ws->tables.ResultTable.ColCount(), f.resultColumns);
        EXPECT_EQ(ws->tables.FactorialTable.ColCount(), f.factorialColumns);
        EXPECT_EQ(ws->tables.FactorialTable.RowCount(), 1002);
    }
}

} // namespace
} // namespace statrix
