// The four statistical modes side by side: one row per mode holding everything that differs
// between them (names, table shapes, the steps of the recalculation, the parts of the main
// window, the menus, what documents keep). Code asks the row of the current mode, never the
// mode itself: ModeOf(ws).showsGrrTable, Modes(requested).refusesLargeInput.
#pragma once

#include "workspace/workspace.h"

#include <array>
#include <string_view>

namespace statrix {

// The most rows a GRR, DOE or Weibull input table holds (its columns: ModeTraits::
// SwitchLimitColumns): a switch to these modes is refused when a cell beyond the mode's table
// holds a text (a number, a name or any other text), which the smaller table would hide and a
// document saved in the mode would leave out.
constexpr int SwitchLimitRows = ModeDataRows + 1; // the name row and 1000 data rows

// The mode of a new workspace, and the one a refused switch lands in.
constexpr StatMode StartMode = ModeBasic;

struct ModeTraits {
    StatMode mode;

    // Names.
    const char* name;   // in the mode box and the report: "GRR", "Basic", "DOE", "Weibull"
    char documentDigit; // under "<%DOE%>" in a document: 0 Basic, 1 DOE, 2 GRR, 3 Weibull
    const char* refusedSwitchMessage; // shown when a switch to the mode is refused ("": never)

    // The shapes of the tables (ApplyModeShape); counts include the label column.
    int dataRows;         // data rows of the input table
    int inputColumns;     // columns of the input table
    int resultColumns;    // columns of the result table
    int factorialColumns; // columns of the factorial table
    // The analysed input columns after reading the input table, whatever it holds (0: as many as
    // hold data). GRR analyses one measurement column, DOE up to ten responses.
    int inputExtentColumns;
    // The first row of the result groups; above it the four settings rows, in Weibull mode also
    // beta, eta and the Weibull rows.
    int firstResultRow;

    // The mode switch.
    bool refusesLargeInput; // refused beyond SwitchLimitColumns() by SwitchLimitRows
    // The input is grouped by the factorial table's levels at every recalculation, which also
    // rebuilds the working values; the other modes take the working values from the parsed
    // input (RestoreWorkingValues) when they are switched to or a cell is written back.
    bool regroupsByLevels;
    // Result column c is level group c, described by level strip column c - 1 (its widths and
    // scrolling follow the strip); otherwise result column c stands under input column c.
    bool resultColumnsAreLevelGroups;
    // Opening a document from this mode empties the interaction list.
    bool clearsInteractionsOnReset;

    // The steps of the recalculation.
    bool runsGrrAnalysis;     // the part-by-operator interaction, the crossed or nested ANOVA
    bool runsWeibullAnalysis; // beta, eta, the Weibull table and plot
    bool runsDoeAnalysis;     // the DOE ANOVA, its document table and the response surface
    bool correlates;          // the correlation with the compare column, its regression and graph
    bool usesResultColumnChoice; // "Use result Column" picks the response column grouped

    // The parts of the main window.
    bool showsFactorialTable; // the factorial table and its splitter; runs can be excluded
    bool showsLevelStrip;     // the level strip over the result table
    bool showsGrrTable;
    bool showsWeibullView; // the Weibull plot or table ("Graph" / "Result")
    bool showsDestructiveCheck;
    bool showsWeibullBoxes; // confidence bounds, view, "Confidence %" and the Weibull table method
    bool showsCheckArray;   // "Check" with the "Error" and "Unbal." legends
    // Values may be marked suspensions: the "Suspended" legend instead of the outlier legends,
    // the input table's "Fail" and "Suspension" entries, the silver cells and the document's
    // suspension marks.
    bool marksSuspensions;
    int factorialSplitterStart; // start positions of the splitters in the client area
    int sideSplitterStart;

    // The graph kinds.
    bool offersDoeGraph; // the fifth kind "DOE" (the effects graph)
    // A stored fifth kind reads as the fourth: the mode box's four kinds, which the reading of
    // documents and preferences follows in Basic mode.
    bool foldsStoredDoeGraph;

    // The menus and their entries.
    bool showsDoeMenu;
    bool showsGrrMenu;
    bool showsReliabilityMenu;
    bool showsBoxCox;
    bool showsDistributionFitting;

    // The side panel right of the input table: the GRR table or the Weibull view.
    constexpr bool ShowsSidePanel() const { return showsGrrTable || showsWeibullView; }
    // The data columns the input table shows, beyond which a switch to a mode that refuses
    // large input is refused: 10 in DOE and Weibull modes, the one measurement column in GRR
    // mode.
    constexpr int SwitchLimitColumns() const { return inputColumns - 1; }
};

inline constexpr std::array<ModeTraits, 4> kModeTable{{
    {.mode = ModeGrr,
     .name = "GRR",
     .documentDigit = '2',
     .refusedSwitchMessage =
         "Input table is too big for GRR mode: the most is 1 column by 1000 rows.",
     .dataRows = ModeDataRows,
     .inputColumns = 2,
     .resultColumns = 100,
     .factorialColumns = 3,
     .inputExtentColumns = 1,
     .firstResultRow = ResultSettingRows,
     .refusesLargeInput = true,
     .regroupsByLevels = true,
     .resultColumnsAreLevelGroups = true,
     .clearsInteractionsOnReset = true,
     .runsGrrAnalysis = true,
     .runsWeibullAnalysis = false,
     .runsDoeAnalysis = false,
     .correlates = false,
     .usesResultColumnChoice = false,
     .showsFactorialTable = true,
     .showsLevelStrip = true,
     .showsGrrTable = true,
     .showsWeibullView = false,
     .showsDestructiveCheck = true,
     .showsWeibullBoxes = false,
     .showsCheckArray = true,
     .marksSuspensions = false,
     .factorialSplitterStart = 384,
     .sideSplitterStart = 562,
     .offersDoeGraph = true,
     .foldsStoredDoeGraph = false,
     .showsDoeMenu = false,
     .showsGrrMenu = true,
     .showsReliabilityMenu = false,
     .showsBoxCox = false,
     .showsDistributionFitting = false},
    {.mode = ModeBasic,
     .name = "Basic",
     .documentDigit = '0',
     .refusedSwitchMessage = "",
     .dataRows = MaxDataRows,
     .inputColumns = MaxAnalysisColumns,
     .resultColumns = MaxAnalysisColumns,
     .factorialColumns = 64,
     .inputExtentColumns = 0,
     .firstResultRow = ResultSettingRows,
     .refusesLargeInput = false,
     .regroupsByLevels = false,
     .resultColumnsAreLevelGroups = false,
     .clearsInteractionsOnReset = false,
     .runsGrrAnalysis = false,
     .runsWeibullAnalysis = false,
     .runsDoeAnalysis = false,
     .correlates = true,
     .usesResultColumnChoice = false,
     .showsFactorialTable = false,
     .showsLevelStrip = false,
     .showsGrrTable = false,
     .showsWeibullView = false,
     .showsDestructiveCheck = false,
     .showsWeibullBoxes = false,
     .showsCheckArray = false,
     .marksSuspensions = false,
     .factorialSplitterStart = 384,
     .sideSplitterStart = 562,
     .offersDoeGraph = false,
     .foldsStoredDoeGraph = true,
     .showsDoeMenu = false,
     .showsGrrMenu = false,
     .showsReliabilityMenu = false,
     .showsBoxCox = true,
     .showsDistributionFitting = true},
    {.mode = ModeDoe,
     .name = "DOE",
     .documentDigit = '1',
     .refusedSwitchMessage =
         "Input table is too big for DOE mode: the most is 10 columns by 1000 rows.",
     .dataRows = ModeDataRows,
     .inputColumns = 11,
     .resultColumns = 100,
     .factorialColumns = 64,
     .inputExtentColumns = 10,
     .firstResultRow = ResultSettingRows,
     .refusesLargeInput = true,
     .regroupsByLevels = true,
     .resultColumnsAreLevelGroups = true,
     .clearsInteractionsOnReset = true,
     .runsGrrAnalysis = false,
     .runsWeibullAnalysis = false,
     .runsDoeAnalysis = true,
     .correlates = false,
     .usesResultColumnChoice = true,
     .showsFactorialTable = true,
     .showsLevelStrip = true,
     .showsGrrTable = false,
     .showsWeibullView = false,
     .showsDestructiveCheck = false,
     .showsWeibullBoxes = false,
     .showsCheckArray = true,
     .marksSuspensions = false,
     .factorialSplitterStart = 384,
     .sideSplitterStart = 562,
     .offersDoeGraph = true,
     .foldsStoredDoeGraph = false,
     .showsDoeMenu = true,
     .showsGrrMenu = false,
     .showsReliabilityMenu = false,
     .showsBoxCox = false,
     .showsDistributionFitting = false},
    {.mode = ModeWeibull,
     .name = "Weibull",
     .documentDigit = '3',
     .refusedSwitchMessage =
         "Input table is too big for Weibull mode: the most is 10 columns by 1000 rows.",
     .dataRows = ModeDataRows,
     .inputColumns = 11,
     .resultColumns = 11,
     .factorialColumns = 64,
     .inputExtentColumns = 0,
     .firstResultRow = 8,
     .refusesLargeInput = true,
     .regroupsByLevels = false,
     .resultColumnsAreLevelGroups = false,
     .clearsInteractionsOnReset = true,
     .runsGrrAnalysis = false,
     .runsWeibullAnalysis = true,
     .runsDoeAnalysis = false,
     .correlates = false,
     .usesResultColumnChoice = false,
     .showsFactorialTable = false,
     .showsLevelStrip = false,
     .showsGrrTable = false,
     .showsWeibullView = true,
     .showsDestructiveCheck = false,
     .showsWeibullBoxes = true,
     .showsCheckArray = false,
     .marksSuspensions = true,
     .factorialSplitterStart = 384,
     .sideSplitterStart = 562,
     .offersDoeGraph = false,
     .foldsStoredDoeGraph = false,
     .showsDoeMenu = false,
     .showsGrrMenu = false,
     .showsReliabilityMenu = true,
     .showsBoxCox = false,
     .showsDistributionFitting = false},
}};

// The row of a mode; the rows stand in the order of the mode numbers.
constexpr const ModeTraits& Modes(StatMode mode) {
    return kModeTable[static_cast<size_t>(mode)];
}
inline const ModeTraits& ModeOf(const Workspace& ws) {
    return Modes(ws.settings.mode);
}

// The mode a document's digit under "<%DOE%>" names; any other text is Basic mode.
constexpr StatMode ModeForDocumentDigit(std::string_view text) {
    for (const ModeTraits& row : kModeTable)
        if (text.size() == 1 && text.front() == row.documentDigit) return row.mode;
    return ModeBasic;
}

namespace mode_table_checks {
constexpr bool RowsInModeOrder() {
    for (size_t i = 0; i < kModeTable.size(); ++i)
        if (static_cast<size_t>(kModeTable[i].mode) != i) return false;
    return true;
}
static_assert(RowsInModeOrder(), "Modes() indexes the table by the mode number");
} // namespace mode_table_checks

} // namespace statrix
