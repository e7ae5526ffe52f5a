// The workspace: the text grids of the main window and the numeric arrays that mirror them, in
// parts with one owner each: the input (DataTable), what the analysis steps compute
// (AnalysisState), the life tests of Weibull mode (LifeDataArrays), the tables the window shows
// (ShownTables) and the document's status (DocumentStatus). One Workspace lives as long as the
// main window; every analysis reads the input and writes only its own ColumnStats groups,
// SortedValues, ResultMarks and result table rows.
#pragma once

#include "workspace/columnresults.h"
#include "workspace/textgrid.h"
#include "workspace/zeroedmemory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace statrix {

constexpr int MaxAnalysisColumns = 251; // highest analysis column index; arrays are sized 252
constexpr int MaxDataRows = 10000;      // data rows of the input table in Basic mode
constexpr int ModeDataRows = 1000;      // data rows in GRR, DOE and Weibull modes
constexpr int ArrayColumns = MaxAnalysisColumns + 1;
constexpr int ArrayRows = 10050;
constexpr int MaxCompareColumn = 99; // "CU"
constexpr int ResultSettingRows = 4; // "Compare with", "Nominal", "Max Tol.", "Min Tol."
constexpr int ResultSelectorCount = 12;
constexpr int ResultGroupItems = 14;

enum StatMode : int { ModeGrr = 0, ModeBasic = 1, ModeDoe = 2, ModeWeibull = 3 };

// A column-major array of ArrayColumns x rows elements, zero at first; Column(c) is contiguous,
// so the per-column statistics run over plain memory. The memory is taken as it is written, in
// small pages, until ExpectRows announces columns filled densely: then in large pages, which
// save most page faults of a full table, where small pages keep a table of a few hundred rows
// from taking the whole array (a large page holds a few full columns).
template <typename T> class ColumnArray {
    static_assert(std::is_trivially_copyable_v<T>, "the array is cleared bytewise");

public:
    explicit ColumnArray(int rows = ArrayRows)
        : rows_(rows), stride_(PageStride(rows)),
          memory_(static_cast<size_t>(ArrayColumns) * stride_ * sizeof(T),
                  ZeroedMemory::Pages::SmallFirst) {}
    // The columns about to be written hold up to `rows` rows: from half the array's rows on,
    // the array switches to large pages.
    void ExpectRows(int rows) {
        if (2 * static_cast<long long>(rows) >= rows_) memory_.UseLargePages();
    }
    T& operator()(int c, int r) { return Data()[static_cast<size_t>(c) * stride_ + r]; }
    const T& operator()(int c, int r) const { return Data()[static_cast<size_t>(c) * stride_ + r]; }
    T* Column(int c) { return Data() + static_cast<size_t>(c) * stride_; }
    const T* Column(int c) const { return Data() + static_cast<size_t>(c) * stride_; }
    int Rows() const { return rows_; }
    void Fill(const T& v) {
        if (IsZero(v)) {
            memory_.ZeroAll();
        } else {
            for (int c = 0; c < ArrayColumns; ++c) std::fill(Column(c), Column(c) + rows_, v);
        }
    }
    void FillColumn(int c, const T& v) {
        if (IsZero(v))
            memory_.Zero(static_cast<size_t>(c) * stride_ * sizeof(T), rows_ * sizeof(T));
        else
            std::fill(Column(c), Column(c) + rows_, v);
    }

private:
    // Columns start on 4 KB page boundaries where that costs at most a sixteenth more memory,
    // so that the first rows of a column take as few pages as they fill (1000 doubles: two
    // pages, not three).
    static int PageStride(int rows) {
        constexpr size_t kPage = 4096;
        const size_t used = static_cast<size_t>(rows) * sizeof(T);
        const size_t bytes = (used + kPage - 1) / kPage * kPage;
        if (bytes % sizeof(T) != 0 || 16 * (bytes - used) > used) return rows;
        return static_cast<int>(bytes / sizeof(T));
    }
    T* Data() const { return static_cast<T*>(memory_.Data()); }
    static bool IsZero(const T& v) {
        const T zero{};
        return std::memcmp(&v, &zero, sizeof(T)) == 0;
    }
    int rows_;
    int stride_; // elements from one column to the next, at least rows_
    ZeroedMemory memory_;
};

// The settings the recalculation reads; the main window binds its controls to them.
struct WorkspaceSettings {
    int decimals = 2;       // "Decimals"
    bool showGraph = true;  // "Graph"
    bool showResult = true; // "Result"
    bool sameAxis = true;   // "Same Axis"
    bool notNormal = false; // "Not normally distributed"
    int graphKind = 0;      // "Graphs": Histogram, Boxplot, Time serie, Correlation, DOE
    int tTestSides = 1;     // "t-test": 0 one-sided (half p), 1 two-sided
    int fTestSides = 1;     // "F-test": 0 "bigger/smaller", 1 "not equal"
    std::array<int, ResultSelectorCount> resultSelectors{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13};
    StatMode mode = ModeBasic;            // the mode box: GRR, Basic, DOE, Weibull
    int useResultColumn = 0;              // "Use result Column": 0 "All", 1 to 10 "A" to "J"
    bool destructive = false;             // "Destructive (nested)"
    bool checkArray = false;              // "Check"
    int weibullBounds = 0;                // confidence bounds: "Both", "Lower", "Upper"
    int weibullView = 0;                  // Weibull view: "Graph", "Result"
    int weibullMethod = 0;                // Weibull table: "Lower", "Mean", "Upper"
    std::string confidencePercent = "90"; // "Confidence %"
};

struct Extent {
    int columns = 2;
    int rows = 2;
};

// The common scale of the graphs: lowest and highest whisker or extreme over all columns with
// spread; `set` is 1 once a column contributed.
struct AxisBounds {
    double low = 0;
    double set = 0;
    double high = 0;
};

// The level groups of GRR and DOE modes as the DOE effects graph reads them: the factor coding
// writes it at every recalculation in those modes, beside the LevelStrip texts.
struct LevelInteraction {
    // Slot of cell (1, 1); cell (l1, l2) is analysis column startSlot + (l1 - 1) +
    // (l2 - 1) count1 + 1.
    int startSlot = 0;
    int count1 = 0;                       // N1: levels of the first factor (fastest)
    int count2 = 0;                       // N2: levels of the second factor, one series each
    std::vector<std::string> seriesNames; // the second factor's level names, level l at l - 1
    std::vector<std::string> levelNames1; // the first factor's level names, level l at l - 1
    // The natural order of each factor's levels (NaturalLevelOrder): level numbers from 1, the
    // k-th plotted first; empty: the order of the levels.
    std::vector<int> order1, order2;
    int listRow = -1;         // the row of the interaction list it comes from
    std::string name1, name2; // the two factors' names
};
struct LevelLayout {
    int mainColumns = 0; // M: "All factors" and one analysis column per factor level
    // Per analysis column 1 to M: the analysis column whose level the effects graph plots in
    // its slot, so that a factor's levels read in their natural order (numbers ascending, texts
    // in the order of the design) whatever order the runs first show them in; empty or 0: the
    // column's own level.
    std::vector<int> plotColumn;
    std::vector<LevelInteraction> interactions; // the coded interactions, in list order
};

// Work counters of the recalculation, for the diagnostics and for tests of the skip rule.
struct RecalcCounters {
    std::uint64_t columnsRead = 0;   // input columns whose cells were compared with the cache
    std::uint64_t cellsParsed = 0;   // cell texts that differed from the cache and were parsed
    std::uint64_t columnsSorted = 0; // analysis columns sorted for the quantiles
};

// A typed tolerance of result rows 1 to 3 ("Nominal", "Max Tol.", "Min Tol."): the value at full
// precision and the text the cell shows for it (the value with the chosen decimals, fitted to the
// column). While the cell shows that text the value stands; any other text is a new entry. So
// 10.005 shown as "10.01" at two decimals stays 10.005 for capability and in the document.
struct ToleranceEntry {
    bool set = false;
    double value = 0;
    std::string shown;
};

class EditHistory;

// CellTextCache: the text last read from each input cell after reformatting, empty where the cell
// holds no number. That text is always the cell's parsed value (CellValuesBackup) written with
// the current decimals, so the cache keeps one flag per cell and writes the text on demand:
// 2.5 MB instead of 80 MB of strings for a full table, and a change of decimals changes every
// cached text at once. `CellTextCache(c, r)` gives a light text that compares with strings and
// tells `empty()` without formatting anything.
class CellTextCacheArray {
public:
    class Text {
    public:
        Text() = default;
        Text(double value, int decimals) : value_(value), decimals_(decimals), number_(true) {}
        bool empty() const { return !number_; }
        std::string str() const;
        operator std::string() const { return str(); }
        friend bool operator==(const Text& a, std::string_view b);
        friend std::ostream& operator<<(std::ostream& os, const Text& text);

    private:
        double value_ = 0;
        int decimals_ = 0;
        bool number_ = false;
    };

    // The texts are the numbers of `values` (the parsed input values) written with `decimals`;
    // both belong to the owner of the cache and outlive it.
    CellTextCacheArray(const ColumnArray<double>& values, const int& decimals)
        : values_(&values), decimals_(&decimals), bits_(kWords) {}
    Text operator()(int c, int r) const;
    // Whether input cell (c, r) holds a number, i.e. its cached text is not empty.
    bool HasNumber(int c, int r) const {
        return (bits_(c, r / 64) >> (static_cast<unsigned>(r) % 64) & 1) != 0;
    }
    void SetHasNumber(int c, int r, bool number) {
        const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(r) % 64);
        std::uint64_t& word = bits_(c, r / 64);
        word = number ? word | bit : word & ~bit;
        int& reach = marks_[static_cast<size_t>(c)].reach;
        if (number && r >= reach) reach = r + 1;
    }
    int Rows() const { return ArrayRows; }
    // The flags take a bit a cell (300 KB for the whole table), too little for large pages.
    void ExpectRows(int) {}
    // Highest row index of column c holding a number, 0 when none.
    int LastRow(int c) const;
    // Every row of column c at or beyond this one has held no number since the column was last
    // cleared: the rows the column's numbers have reached.
    int Reach(int c) const { return marks_[static_cast<size_t>(c)].reach; }
    void ClearColumn(int c) {
        bits_.FillColumn(c, 0);
        marks_[static_cast<size_t>(c)] = {};
    }
    void Clear() {
        bits_.Fill(0);
        marks_.fill({});
    }
    // Exchanges two columns (column insert and delete move whole columns together with
    // CellValuesBackup).
    void SwapColumns(int a, int b) {
        std::swap_ranges(bits_.Column(a), bits_.Column(a) + kWords, bits_.Column(b));
        ColumnMarks& ma = marks_[static_cast<size_t>(a)];
        ColumnMarks& mb = marks_[static_cast<size_t>(b)];
        ma.readStamp = mb.readStamp = 0;
        std::swap(ma.reach, mb.reach);
    }
    // Exchanges the flags with another cache; each keeps its own values and decimals.
    void SwapFlags(CellTextCacheArray& other) {
        std::swap(bits_, other.bits_);
        std::swap(marks_, other.marks_);
    }
    // The input table's column stamp (TextGrid::ColumnStamp) at which the recalculation last
    // read column c into the cache, 0 when none. While the column keeps that stamp its texts and
    // the cache agree, and reading it again would change nothing.
    std::uint64_t ReadStamp(int c) const { return marks_[static_cast<size_t>(c)].readStamp; }
    void SetReadStamp(int c, std::uint64_t stamp) {
        marks_[static_cast<size_t>(c)].readStamp = stamp;
    }

private:
    const ColumnArray<double>* values_;
    const int* decimals_;
    // Whether a cell holds a number, one bit a row: bit r % 64 of word r / 64 of the column. A
    // column's words are its own, so the columns are written on several threads at once.
    static constexpr int kWords = (ArrayRows + 63) / 64;
    ColumnArray<std::uint64_t> bits_;
    // Per column: the read stamp, and the reach: every flag at or beyond that row is 0, so that
    // LastRow reads only the rows ever set and not the untouched pages below them. The reach
    // moves with nearly every number a thread reads into its column; a cache line a column keeps
    // the threads reading neighbouring columns from sharing one line (16 columns' reaches in a
    // line took the reading of a full table from 5 to 50 ms on 15 cores).
    struct alignas(64) ColumnMarks {
        std::uint64_t readStamp = 0;
        int reach = 0;
    };
    std::array<ColumnMarks, ArrayColumns> marks_{};
};

// The input of the workspace: the input table, the numbers parsed from it, the marks of edited
// columns and the typed tolerances. Written only by editing,
// by reading documents and CSV files, and by the recalculation's reading step.
struct DataTable {
    // The cached texts are written with `decimals`, which the owner keeps (the workspace's
    // settings) and which outlives the table.
    explicit DataTable(const int& decimals);
    // The text cache refers to the table's own values: never copied.
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    TextGrid InputTable;
    ColumnArray<double> CellValuesBackup; // the parsed input values, where CellTextCache is set
    CellTextCacheArray CellTextCache;
    // Per column: set by an edit of the input column or of its result settings, so that the next
    // recalculation treats the column as changed even when mean and n stay the same.
    std::vector<std::uint8_t> ColumnEdited;
    // [column][row]: the typed tolerances of result rows 1 to 3 (row 0 unused).
    std::vector<std::array<ToleranceEntry, ResultSettingRows>> Tolerances;
    Extent InputExtent;
};

// What the analysis steps compute and the working values they analyse. In Basic and Weibull
// modes CellValues/CellValid are the input values of the analysed cells; in GRR and DOE modes the
// factor coding fills them with the level groups, so they belong here and not to the input.
// Written only by the recalculation and its analysis steps.
struct AnalysisState {
    AnalysisState();

    std::vector<ColumnResults> ColumnStats;
    // Per column: mean and n of the last recalculation, written by the mean step; an edit of the
    // column or a document read clears it, so that the column counts as changed.
    std::vector<ColumnChange> ColumnChangeCache;
    ColumnArray<double> CellValues;
    ColumnArray<std::uint8_t> CellValid;
    ColumnArray<double> SortedValues;
    std::vector<int> ExcludedRows; // GRR and DOE modes: runs left out by a blocked level
    Extent AnalysisExtent;
    AxisBounds AxisRange;
    LevelLayout Levels; // GRR and DOE modes: written with the LevelStrip
    // Per column: changed while the result table was hidden, so that normality, shape and the
    // tests run for it once the results are shown again.
    std::vector<std::uint8_t> ResultsPending;
    std::vector<std::vector<std::string>> ResultMarks; // [column][row] mark letter or empty
    RecalcCounters Counters;
};

// The life tests of Weibull mode as arrays: the user's suspension marks beside the input
// values, and the entries with their marks as the recalculation sorted them. ReadLifeData
// (reliability/lifedata.h) turns them into the typed LifeData the Weibull analysis reads.
struct LifeDataArrays {
    LifeDataArrays();

    ColumnArray<int> SuspensionMarks;     // 252 x 1050, 1 where the user marked a suspension
    ColumnArray<double> SortedLifeValues; // failures and suspensions sorted
    ColumnArray<int> SortedLifeMarks;     // their marks (1 suspension), in the same order
};

// The tables the window shows besides the input table: the result table (its settings rows are
// typed by the user, its result rows written by presentation), the factorial table of DOE and
// GRR modes, the level strip, the GRR and Weibull tables, and the column widths.
struct ShownTables {
    ShownTables();

    TextGrid ResultTable;
    TextGrid FactorialTable;
    TextGrid LevelStrip;
    TextGrid GrrTable;
    TextGrid WeibullTable;
    std::vector<int> ColumnWidths;
    std::vector<char> ResultBands; // per result row: 'g', 'w' or 0
    Extent FactorialExtent;
};

// Whether the document differs from its file and what the window shows about it. The documents
// library's DocumentState is another thing: the document's name, the ANOVA grid and the DOE and
// GRR state a document stores beside the workspace; this is the workspace's own bookkeeping.
struct DocumentStatus {
    bool DocumentModified = false;
    bool EditPending = true;
    // The undo history the window keeps; the edit functions record the input cells they are
    // about to write in it. Null for workspaces without one (documents being read, the CLI).
    EditHistory* History = nullptr;
    double LastRecalculationMs = 0; // shown by Help, DeBug, "Show speed"
};

// The workspace: the settings and the parts, each with one owner.
struct Workspace {
    Workspace();
    // Arrays of this size are never copied; the text cache refers to its table's values and to
    // these settings' decimals.
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    WorkspaceSettings settings;
    DataTable data;
    AnalysisState analysis;
    LifeDataArrays life;
    ShownTables tables;
    DocumentStatus status;
};

// A workspace to read a document or CSV file into before it replaces the current one: the same
// settings, table shapes, column widths and the tables no document resets (GRR and Weibull
// tables, level strip), and no data.
void CopyWorkspaceFrame(const Workspace& from, Workspace& to);
// Exchanges the whole content of two workspaces (every table, array, extent, setting and flag).
// Views bound to either workspace's grids stay bound and see the exchange as a change.
void SwapWorkspaceContents(Workspace& a, Workspace& b);

// The extent of the input table's content: the highest column and row (from row 1, the names)
// holding a text or a cached number; {0, 0} when the table is empty. Texts count as well as
// numbers: a column of text moves with its neighbours instead of being overwritten, and a
// document keeps the name of a column without values.
Extent UsedInputExtent(const Workspace& ws);

// The tolerance of result column c, row 1 to 3, as typed: the full-precision value while the cell
// still shows the text written for it, else the cell's own text parsed; nothing when the cell is
// empty or holds no finite number.
// The typed values are the input's, the cells the result table's.
std::optional<double> ToleranceValue(const DataTable& data, const ShownTables& tables, int c,
                                     int row);
inline std::optional<double> ToleranceValue(const Workspace& ws, int c, int row) {
    return ToleranceValue(ws.data, ws.tables, c, row);
}
// Whether the tolerance cell shows the value it holds (its text was written for it).
bool ShowsToleranceValue(const DataTable& data, const ShownTables& tables, int c, int row);
inline bool ShowsToleranceValue(const Workspace& ws, int c, int row) {
    return ShowsToleranceValue(ws.data, ws.tables, c, row);
}
// Forgets the value behind a tolerance cell, so that its text is read as a new entry.
void ForgetTolerance(Workspace& ws, int c, int row);

// Spreadsheet letters of data column c >= 1: 1 "A", 26 "Z", 27 "AA", 250 "IP".
std::string ColumnLetters(int c);

struct LettersResult {
    int column = 0;   // 0 when the text names no reachable column
    std::string text; // the text to leave in the cell (upper case, or empty when cleared)
};
// "Compare with" letters: one or two letters of either case, "A" = 1 to "CU" = 99.
LettersResult LettersToColumn(const std::string& text);

} // namespace statrix
