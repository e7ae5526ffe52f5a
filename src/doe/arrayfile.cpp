// Reading array files. A hand-edited file is read as far as it fits: the runs are counted up to
// the first "<%End%>", so lines after it (an editor's empty last line) do not shift the
// replicates; ragged runs leave their missing cells empty.
#include "doe/arrayfile.h"

#include "factorial/doelimits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace statrix {

namespace {

// Far above any real array file (1000 runs of 63 short level texts), small enough to read whole.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

std::string Quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

// Quotes go before the split, so a comma between quotes still separates fields. Text after the
// last comma is a field even when empty: "1,2," gives three fields, and an empty line gives one
// empty field, the form ReadArrayFile looks for when it drops blank last lines.
std::vector<std::string> SplitRun(std::string line) {
    line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // Without a further comma, `comma` is npos and the length is larger than what is left, so
        // substr takes the rest of the line.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

} // namespace

// The result starts as NotInput and turns to Runs once the first line matches; later checks may
// still replace that status. Each failure found after runs were collected clears them, so a caller
// never sees part of a design.
ArrayFile ReadArrayFile(const std::filesystem::path& file) {
    ArrayFile result;
    std::error_code ec;
    // Links are followed, so the checks below judge the target and not the link.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        result.status = ArrayFile::Status::FileError;
        result.message = "Cannot open file " + Quoted(file) + ". " +
                         std::make_error_code(std::errc::no_such_file_or_directory).message();
        return result;
    }
    if (std::filesystem::is_directory(status)) {
        result.status = ArrayFile::Status::FileError;
        result.message = "Cannot open file " + Quoted(file) + ". It is a folder.";
        return result;
    }
    // A device (a link to /dev/zero) or a FIFO would be read forever or wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        result.status = ArrayFile::Status::FileError;
        result.message =
            "Cannot open file " + Quoted(file) + ". It is not a regular file (a device or a pipe).";
        return result;
    }
    // If the size can't be had, reading goes on: the loop below has its own cap.
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (!ec && bytes > kMaxFileBytes) {
        result.status = ArrayFile::Status::TooLarge;
        result.message = "The file " + Quoted(file) + " is too large to be an array file.";
        return result;
    }
    std::ifstream file_in(file, std::ios::binary);
    if (!file_in) {
        // Taken before the message is built, since the calls that build it may change errno.
        const int error = errno;
        result.status = ArrayFile::Status::FileError;
        result.message = "Cannot open file " + Quoted(file) + ". " +
                         std::system_category().message(error ? error : EIO);
        return result;
    }
    // Read whole, to one byte past the cap: a file that grew since its size was taken is not
    // read beyond it.
    std::string content;
    char block[65536];
    // The short last block sets the fail state but still has a count above 0, so it is appended;
    // the next read counts 0 and ends the loop. The size is tested before a block is read, so
    // `content` can pass the cap by up to one block, which the check below then refuses.
    while (content.size() <= kMaxFileBytes && file_in.read(block, sizeof block).gcount() > 0)
        content.append(block, static_cast<std::size_t>(file_in.gcount()));
    // Only bad() tells of a read error here; fail() is also set by a normal end of file.
    if (file_in.bad()) {
        result.status = ArrayFile::Status::FileError;
        result.message = "Cannot read file " + Quoted(file) + ".";
        return result;
    }
    if (content.size() > kMaxFileBytes) {
        result.status = ArrayFile::Status::TooLarge;
        result.message = "The file " + Quoted(file) + " is too large to be an array file.";
        return result;
    }
    std::istringstream in(std::move(content));

    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++number;
        if (number == 1) {
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            // An empty file never gets here and keeps the same status, NotInput, with no message.
            if (line != "<%Input%>") return result; // NotInput
            result.status = ArrayFile::Status::Runs;
            continue;
        }
        // Skipped before the end mark is looked for, so a name line reading "<%End%>" does not end
        // the file.
        if (number == 2) continue; // the name line
        if (line == "<%End%>") break;
        if (static_cast<int>(result.runs.size()) == MaxRuns) {
            result.status = ArrayFile::Status::TooLarge;
            result.message = "The file " + Quoted(file) + " holds more than " +
                             std::to_string(MaxRuns) + " runs; the factorial table has room for " +
                             std::to_string(MaxRuns) + ".";
            result.runs.clear();
            return result;
        }
        result.runs.push_back(SplitRun(line));
        // Empty trailing fields (a run ended by ",") name no factor.
        const auto& fields = result.runs.back();
        // "1,2,," splits into four fields but uses two columns. An empty field between filled ones
        // still counts here and is caught by the ragged check below.
        int used = static_cast<int>(fields.size());
        while (used > 0 && fields[static_cast<std::size_t>(used - 1)].empty()) --used;
        result.factors = std::max(result.factors, used);
    }
    if (in.bad()) {
        result.status = ArrayFile::Status::FileError;
        result.message = "Cannot read file " + Quoted(file) + ".";
        result.runs.clear();
        return result;
    }
    if (result.status != ArrayFile::Status::Runs) return result;
    // Only blank lines at the end are dropped; one between two runs stays and makes the file
    // Ragged when the array has factors.
    while (!result.runs.empty() && result.runs.back() == std::vector<std::string>{""})
        result.runs.pop_back();
    // Tested before the ragged check, so a file that is too wide is reported as such even if its
    // runs are also uneven.
    if (result.factors > MaxFactorColumns) {
        result.status = ArrayFile::Status::TooLarge;
        result.message = "The file " + Quoted(file) + " holds " + std::to_string(result.factors) +
                         " factors; the factorial table has room for " +
                         std::to_string(MaxFactorColumns) + " (A to BK).";
        result.runs.clear();
        return result;
    }
    for (std::size_t t = 0; t < result.runs.size(); ++t) {
        const auto& fields = result.runs[t];
        int levels = 0;
        // Counts the filled levels from column 1 to the first gap. With 3 factors, "1,2" stops at
        // 2 with 2 given, a line that ends early; "1,,2" stops at 1 with 3 given, so factor B is
        // named as empty.
        while (levels < result.factors && static_cast<std::size_t>(levels) < fields.size() &&
               !fields[static_cast<std::size_t>(levels)].empty())
            ++levels;
        if (levels == result.factors) continue;
        result.status = ArrayFile::Status::Ragged;
        const std::string run = "Run " + std::to_string(t + 1) + " of the file " + Quoted(file);
        const std::string factors = std::to_string(result.factors) + " factors";
        // A line that ends early (empty trailing fields name no level), or a level left empty
        // between two given ones.
        std::size_t given = fields.size();
        while (given > 0 && fields[given - 1].empty()) --given;
        if (static_cast<std::size_t>(levels) >= given)
            result.message = run + " gives " + std::to_string(levels) + " levels for the " +
                             factors + " of the array; the array was not loaded.";
        else
            result.message = run + " leaves the level of factor " + ColumnLetters(levels + 1) +
                             " empty (the array has " + factors + "); the array was not loaded.";
        result.runs.clear();
        return result;
    }
    return result;
}

// The replicate count is tested first, so the product below is never made with zero or a negative
// count.
std::string CheckTableFits(long long runs, int replicates, int factors) {
    if (replicates < 1) return "The amount of replicates must be 1 or more.";
    if (factors > MaxFactorColumns)
        return "The factorial table has room for " + std::to_string(MaxFactorColumns) +
               " factors (A to BK); " + std::to_string(factors) + " were asked for.";
    // Multiplied as long long, so a huge typed replicate count does not overflow an int: 36 runs
    // with 28 replicates give 1008 rows, above the limit.
    const long long rows = runs * replicates;
    if (rows > MaxRuns)
        return "Amount of Rows is above the maximum of 1000 now: " + std::to_string(rows);
    return {};
}

// Replicates are stacked as whole copies of the design, not run by run: with 4 base runs, run 2 of
// replicate 1 goes to row 2 + 4 + 2 = 8. Cells outside the written fields keep their content, so
// ApplyArraySelection empties the table before it calls this.
void WriteArrayRuns(TextGrid& factorial, const ArrayFile& file, int replicates) {
    const int n = static_cast<int>(file.runs.size());
    for (int t = 0; t < n; ++t) {
        const auto& fields = file.runs[static_cast<std::size_t>(t)];
        for (int h = 0; h < replicates; ++h) {
            const long long row = FirstRunRow + static_cast<long long>(h) * n + t;
            // Rows rise with `h`, so the later replicates of this run would lie past the end too.
            if (row > LastRunRow) break;
            const int columns = std::min(static_cast<int>(fields.size()), MaxFactorColumns);
            for (int c = 1; c <= columns; ++c)
                factorial.SetCell(c, static_cast<int>(row),
                                  fields[static_cast<std::size_t>(c - 1)]);
        }
    }
}

// The file is read and checked in full before the first cell is written, so a refusal leaves the
// table as it was.
ArrayLoad LoadArrayFile(Workspace& ws, const std::filesystem::path& file, int replicates) {
    ArrayLoad load;
    const ArrayFile content = ReadArrayFile(file);
    switch (content.status) {
    case ArrayFile::Status::FileError:
    case ArrayFile::Status::TooLarge:
    case ArrayFile::Status::Ragged:
        load.message = content.message;
        return load;
    case ArrayFile::Status::NotInput:
        // Not an array file: nothing is loaded and the message stays empty.
        return load;
    case ArrayFile::Status::Runs:
        break;
    }
    load.message =
        CheckTableFits(static_cast<long long>(content.runs.size()), replicates, content.factors);
    if (!load.message.empty()) return load;
    WriteArrayRuns(ws.tables.FactorialTable, content, replicates);
    load.loaded = true;
    // A file with a valid first line but no runs counts as loaded, yet leaves the table unchanged.
    load.changed = !content.runs.empty();
    return load;
}

} // namespace statrix
