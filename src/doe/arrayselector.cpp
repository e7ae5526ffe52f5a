#include "doe/arrayselector.h"

#include "doe/arrayfile.h"
#include "factorial/doelimits.h"

#include <algorithm>
#include <charconv>

namespace statrix {

std::optional<int> ParseReplicates(const std::string& text, std::string& message) {
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    const std::string trimmed =
        begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
    const char* first = trimmed.data();
    if (!trimmed.empty() && trimmed[0] == '+') ++first;
    int value = 0;
    const auto r = std::from_chars(first, trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || r.ec != std::errc() || r.ptr != trimmed.data() + trimmed.size()) {
        message = "'" + text + "' is not a valid integer value";
        return std::nullopt;
    }
    message.clear();
    return value;
}

namespace {

// The sentence that ends the message of a design refused by "Ok": the table keeps its runs.
constexpr const char* kDesignNotGenerated =
    "\nThe design was not generated; the factorial table is unchanged.";
constexpr const char* kArrayNotLoaded =
    "\nThe array was not loaded; the factorial table is unchanged.";

void EmptyFactorialTable(TextGrid& table) {
    for (int c = 1; c < table.ColCount(); ++c) table.ClearColumn(c, 1);
}

// A new design is studied through its main effects and interactions: the graph strip switches to
// the DOE effects graph (the fifth graph kind), which the user may change again.
void ShowEffectsGraph(Workspace& ws) {
    constexpr int kDoeEffectsGraph = 4;
    ws.settings.graphKind = kDoeEffectsGraph;
}

// Runs of the factorial table: rows holding a level in any factor column.
bool HasRun(const TextGrid& factorial, int row) {
    const int columns = std::min(factorial.ColCount() - 1, MaxFactorColumns);
    for (int c = 1; c <= columns; ++c)
        if (!factorial.Cell(c, row).empty()) return true;
    return false;
}

int LastRow(const TextGrid& grid) {
    return std::min(grid.RowCount() - 1, LastRunRow);
}

// Input cells holding a number in the rows of the design (the response columns A to J).
int ResponsesInRow(const Workspace& ws, int row) {
    int n = 0;
    const int rows = ws.data.CellTextCache.Rows();
    if (row >= rows) return 0;
    for (int c = 1; c <= ResponseColumns; ++c)
        if (ws.data.CellTextCache.HasNumber(c, row)) ++n;
    return n;
}

std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Removes the interactions naming a factor the table (as it now stands) does not hold, and says
// which.
std::string DropMissingInteractions(Workspace& ws, InteractionList& list) {
    FactorCoding coding;
    CodeFactorLevels(ws, coding);
    const std::vector<FactorChoice> choices = FactorChoices(coding);
    auto known = [&](const std::string& name) {
        return name.empty() || std::any_of(choices.begin() + 1, choices.end(),
                                           [&](const FactorChoice& c) { return c.name == name; });
    };
    std::string dropped;
    auto& rows = list.rows;
    for (auto it = rows.begin(); it != rows.end();) {
        if (known(it->name1) && known(it->name2)) {
            ++it;
            continue;
        }
        dropped += (dropped.empty() ? "" : ", ") + it->name1 + " - " + it->name2;
        it = rows.erase(it);
    }
    if (dropped.empty()) return {};
    return "The new design has no factor of the interaction " + dropped +
           "; it was taken off the interaction list.";
}

} // namespace

std::string ReplaceDesignQuestion(const Workspace& ws) {
    const TextGrid& factorial = ws.tables.FactorialTable;
    int runs = 0, responses = 0;
    for (int r = FirstRunRow; r <= LastRow(factorial); ++r)
        if (HasRun(factorial, r)) ++runs;
    for (int r = FirstRunRow; r <= LastRunRow; ++r) responses += ResponsesInRow(ws, r);
    if (runs == 0 && responses == 0) return {};
    std::string held;
    if (runs > 0) held = "The factorial table holds " + Plural(runs, "run", "runs");
    if (responses > 0)
        held += (held.empty() ? "The input table holds " : " and the input table ") +
                Plural(responses, "response", "responses");
    return held + ". The new design replaces the runs" +
           (responses > 0 ? "; the responses stay in their rows and belong to the new runs" : "") +
           ". Replace the design?";
}

std::string ResponsesWithoutLevelsMessage(const Workspace& ws) {
    const TextGrid& factorial = ws.tables.FactorialTable;
    int count = 0, first = 0, last = 0;
    for (int r = FirstRunRow; r <= LastRunRow; ++r) {
        const int n = ResponsesInRow(ws, r);
        if (n == 0 || (r < factorial.RowCount() && HasRun(factorial, r))) continue;
        count += n;
        if (first == 0) first = r;
        last = r;
    }
    if (count == 0) return {};
    // Rows as the input table numbers them: data row 2 is row 1.
    const std::string rows =
        first == last ? "row " + std::to_string(first - 1)
                      : "rows " + std::to_string(first - 1) + " to " + std::to_string(last - 1);
    return Plural(count, "response", "responses") + " of the input table (" + rows + ") now " +
           (count == 1 ? "has" : "have") + " no levels: the new design has no run in " +
           (first == last ? "its row" : "their rows") + ", so they count only in \"All factors\".";
}

SelectorOutcome ApplyArraySelection(Workspace& ws, const std::filesystem::path& programFolder,
                                    const ArraySelection& selection, int replicates,
                                    const DesignReplacement& replacement) {
    SelectorOutcome outcome;
    // Asked once the design is known to fit, right before the table is emptied.
    auto confirmed = [&] {
        if (!replacement.confirm) return true;
        const std::string question = ReplaceDesignQuestion(ws);
        if (question.empty() || replacement.confirm(question)) return true;
        outcome.declined = true;
        return false;
    };
    // After the new runs are written.
    auto written = [&] {
        if (replacement.interactions != nullptr) {
            const std::string dropped = DropMissingInteractions(ws, *replacement.interactions);
            if (!dropped.empty()) outcome.messages.push_back(dropped);
        }
        const std::string unlevelled = ResponsesWithoutLevelsMessage(ws);
        if (!unlevelled.empty()) outcome.messages.push_back(unlevelled);
    };
    if (!selection.entry) {
        // An empty level list makes no design; emptying the table for it would only lose the
        // runs the user has (an "Ok" on a tab where no design was chosen).
        if (std::none_of(selection.levels.begin(), selection.levels.end(),
                         [](int count) { return count > 0; })) {
            outcome.messages.emplace_back(kNoDesignMessage);
            return outcome;
        }
        // Checked before the table is emptied: a list that does not fit changes nothing.
        const std::string message = CheckFullFactorial(selection.levels, replicates);
        if (!message.empty()) {
            outcome.messages.push_back(message + kDesignNotGenerated);
            return outcome;
        }
        if (!confirmed()) return outcome;
        EmptyFactorialTable(ws.tables.FactorialTable);
        outcome.designReplaced = true;
        GenerateFullFactorial(ws, selection.levels, replicates);
        written();
        ShowEffectsGraph(ws);
        outcome.recalculate = true;
        return outcome;
    }

    const std::filesystem::path file =
        programFolder / std::filesystem::path(std::string(selection.entry->file));
    const ArrayFile content = ReadArrayFile(file);
    if (content.status == ArrayFile::Status::Ragged) {
        outcome.messages.push_back(content.message); // says that the array was not loaded
        return outcome;
    }
    if (content.status == ArrayFile::Status::TooLarge) {
        outcome.messages.push_back(content.message + kArrayNotLoaded);
        return outcome;
    }
    if (content.status == ArrayFile::Status::Runs) {
        const std::string message = CheckTableFits(static_cast<long long>(content.runs.size()),
                                                   replicates, content.factors);
        if (!message.empty()) {
            outcome.messages.push_back(message + kArrayNotLoaded);
            return outcome;
        }
    }
    if (!confirmed()) return outcome;
    EmptyFactorialTable(ws.tables.FactorialTable);
    outcome.designReplaced = true;
    ws.settings.checkArray = !selection.entry->centralComposite;
    ShowEffectsGraph(ws);
    if (content.status == ArrayFile::Status::FileError) {
        outcome.messages.push_back(content.message);
        written();
        return outcome;
    }
    if (content.status == ArrayFile::Status::Runs)
        WriteArrayRuns(ws.tables.FactorialTable, content, replicates);
    written();
    outcome.recalculate = true;
    return outcome;
}

} // namespace statrix
