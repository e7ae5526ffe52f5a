// The recalculation pipeline: rereads the input table and runs the analyses of every subsystem
// over it, and the settings that end in a recalculation (mode, decimals).
#pragma once

#include "numeric/numbertext.h"
#include "workspace/workspaceactions.h"

#include <functional>
#include <string>

namespace statrix {

struct SubsystemModels;

// What the pipeline asks of the window it runs under (all optional; headless callers pass none).
struct RecalcHooks {
    std::function<void()> drawGraphs;  // redraw the graph strip (and the big graph when shown)
    std::function<void()> applyLayout; // lay the window out for the mode (ApplyLayout)
    std::function<void(const std::string&)> showMessage; // a message box with one OK button
    std::function<void()> drawWeibullPlot;               // Weibull mode: redraw the Weibull plot
    // The status text after every recalculation: "Amount of levels is too high." while the
    // levels are over the limit, else empty.
    std::function<void(const std::string&)> showStatus;
};

// Rereads the input table and recomputes everything that depends on data; skips the costly
// per-column steps for columns whose mean and n did not change. `resultFont` measures the
// result table's number cells.
void Recalculate(Workspace& ws, const TextMeasure& resultFont, const RecalcHooks& hooks = {});
// The same with the subsystem models: the DOE state (interaction list, blocked levels, coding and
// check marks) that the GRR and DOE modes code and group the factorial table with, and the GRR
// results, which GRR mode keeps there. The form above uses models that are not kept: an empty
// interaction list and no blocked levels.
void Recalculate(Workspace& ws, SubsystemModels& models, const TextMeasure& resultFont,
                 const RecalcHooks& hooks = {});

// GRR mode: reads the study model (`ReadGrrModel`: the settings cells, "Destructive (nested)",
// the measurements with their part and operator), writes the settings cells back in normal form,
// runs the nested analysis when the study is destructive and the crossed one otherwise, writes
// the GrrTable with the current decimals and fits its columns to their texts in `font`. The
// study is read with the coding of `models.doe`; the analysis and the values behind its cells go
// into `models.grr`.
void RunGrrAnalysis(Workspace& ws, SubsystemModels& models, const TextMeasure& font);

// Weibull mode: reads the life data (`ReadLifeData`), runs `WeibullAnalysis` on it and writes
// result table rows 4 to 7 and the WeibullTable (by the method box) with the current decimals,
// their texts measured in `resultFont`.
void RunWeibullAnalysis(Workspace& ws, const TextMeasure& resultFont);

// The message when the input table is too large for the `requested` GRR, DOE or Weibull mode.
std::string ModeRefusedMessage(StatMode requested);
// Switches the statistical mode; returns false (and stays in Basic mode) when the input table
// is too large for the mode's smaller table (Modes().refusesLargeInput: a number, a name or a
// text beyond it), in which case the caller shows ModeRefusedMessage.
bool SwitchMode(Workspace& ws, SubsystemModels& models, StatMode requested,
                const TextMeasure& resultFont, const RecalcHooks& hooks = {});
// The same with models that are not kept (an empty interaction list and no blocked levels).
bool SwitchMode(Workspace& ws, StatMode requested, const TextMeasure& resultFont,
                const RecalcHooks& hooks = {});

// The "Decimals" box: a text that is not an integer becomes "0"; returns the text to show.
// Rewrites every input number from its full-precision value, rebuilds the result table and
// redraws the graphs, whose texts (the common-range labels, the big graph) carry the decimals.
// In GRR mode the GRR analysis runs again with the new decimals.
std::string SetDecimals(Workspace& ws, const std::string& text, const TextMeasure& resultFont,
                        const RecalcHooks& hooks = {});
// The same with the document's models, whose DOE coding the GRR analysis reads and where its
// results are kept.
std::string SetDecimals(Workspace& ws, SubsystemModels& models, const std::string& text,
                        const TextMeasure& resultFont, const RecalcHooks& hooks = {});

} // namespace statrix
