#include "doe/arrayselector.h"

#include "doe/arrayfile.h"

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

} // namespace

SelectorOutcome ApplyArraySelection(Workspace& ws, const std::filesystem::path& programFolder,
                                    const ArraySelection& selection, int replicates) {
    SelectorOutcome outcome;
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
        EmptyFactorialTable(ws.tables.FactorialTable);
        outcome.designReplaced = true;
        GenerateFullFactorial(ws, selection.levels, replicates);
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
    EmptyFactorialTable(ws.tables.FactorialTable);
    outcome.designReplaced = true;
    ws.settings.checkArray = !selection.entry->centralComposite;
    ShowEffectsGraph(ws);
    if (content.status == ArrayFile::Status::FileError) {
        outcome.messages.push_back(content.message);
        return outcome;
    }
    if (content.status == ArrayFile::Status::Runs)
        WriteArrayRuns(ws.tables.FactorialTable, content, replicates);
    outcome.recalculate = true;
    return outcome;
}

} // namespace statrix
