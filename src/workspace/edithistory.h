// EditHistory: the undo and redo steps of the user's edits. A step keeps only what its edit
// changed: the input cells it wrote (text, parsed value, suspension mark), the cells of the other
// tracked tables that differ from before, and the tracked values (mode, tolerances, DOE lists)
// that differ. Applying a step exchanges its records with the workspace, so the same step undoes
// and, applied again, redoes; every record is held once, never as a before and after copy.
//
// Input cells are recorded by the edit functions before they write (RecordInputCells), since the
// input table is too large to compare whole after every edit. The other tracked tables and
// values are small: the history keeps a copy of them as they stood after the last step
// (the baseline) and compares at Close.
#pragma once

#include "workspace/editing.h"
#include "workspace/workspace.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace statrix {

// A run of consecutive input cells of one column, packed: the texts of cells that hold no number
// in one buffer, the value of each cell that shows its parsed number (its text is that number
// written with the current decimals), and the suspension marks when any is set.
struct InputRun {
    int col = 0;
    int top = 0;
    int count = 0;
    std::string texts;                 // texts of the cells that hold no number, one after another
    std::vector<std::uint32_t> ends;   // end of cell k's text in `texts`
    std::vector<std::uint8_t> numbers; // 1: the cell shows values[k]
    std::vector<double> values;        // empty when no cell holds a number
    std::vector<int> marks;            // empty when no cell carries a mark
    std::size_t Bytes() const;
};

// What a tracked value keeps of one change; Swap exchanges it with the live value.
class ValueChange {
public:
    virtual ~ValueChange() = default;
    virtual void Swap() = 0;
};

class ValueTracker {
public:
    virtual ~ValueTracker() = default;
    virtual void Rebase() = 0;
    // The baseline as a change when the live value differs from it, else null.
    virtual std::unique_ptr<ValueChange> Diff() = 0;
};

struct GridCellRecord {
    int tracker = 0;
    int col = 0;
    int row = 0;
    std::string text;
};

struct EditStep {
    std::string name;
    std::vector<InputRun> input;
    std::vector<GridCellRecord> cells;
    std::vector<std::unique_ptr<ValueChange>> values;
    std::size_t bytes = 0;
};

class EditHistory {
public:
    // Attaches to the workspace: its edit functions record input cells here from now on.
    explicit EditHistory(Workspace& ws);
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // A table compared with its baseline inside `area`; `changed` runs for every cell a step
    // writes back (the column to read again, for example).
    void TrackGrid(TextGrid& grid, CellRect area, std::function<void(int col, int row)> changed);
    // A value compared with `==` (or `equal`); `changed` runs when a step writes it back.
    template <typename T, typename Equal = std::equal_to<T>>
    void TrackValue(T& value, std::function<void()> changed = {}, Equal equal = {});

    // Records input cells in `rect` before an edit writes them (once per cell and step).
    void RecordInput(CellRect rect);
    // Names the open step; the first name given since the last Close stands.
    void Name(const std::string& name);
    // Ends the open step: what changed since the baseline becomes one undo step (nothing when
    // nothing changed) and the current state the new baseline. An edit names its step or
    // records input cells; changes with neither followed a setting and make no step. Returns
    // whether a step was added.
    bool Close();
    // Takes the current state as the baseline without a step (after a change that is no edit,
    // such as a recalculation or new decimals). Input cells recorded so far are kept.
    void Rebase();
    // Forgets every step (New, Open, Import); `saved`: the current state is the saved document.
    void Clear(bool saved);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::string UndoName() const { return CanUndo() ? undo_.back().name : std::string(); }
    std::string RedoName() const { return CanRedo() ? redo_.back().name : std::string(); }
    // Writes the last step back (or the last undone one again); the caller recalculates and then
    // calls Rebase. Returns false when there is no step.
    bool Undo();
    bool Redo();

    // The document was saved in the current state; AtSaved tells whether undo or redo came back
    // to it.
    void MarkSaved() { saved_ = Position(); }
    bool AtSaved() const { return saved_ == Position(); }

    std::size_t Steps() const { return undo_.size() + redo_.size(); }
    std::size_t Bytes() const;
    // Steps beyond this many bytes drop out from the oldest (the newest always stays).
    void SetByteLimit(std::size_t limit) { byteLimit_ = limit; }

private:
    struct GridTracker {
        TextGrid* grid = nullptr;
        CellRect area;
        std::function<void(int, int)> changed;
        int baseCols = 0;
        int baseRows = 0;
        std::vector<std::vector<std::string>> base; // [col - area.left][row - area.top]
    };

    std::int64_t Position() const { return dropped_ + static_cast<std::int64_t>(undo_.size()); }
    void RebaseGrid(GridTracker& t);
    void DiffGrid(int index, std::vector<GridCellRecord>& out);
    void Apply(EditStep& step);
    void TrimToLimit();

    Workspace& ws_;
    std::vector<GridTracker> grids_;
    std::vector<std::unique_ptr<ValueTracker>> values_;
    // The open step: input runs recorded since the last Close, and the rows covered per column.
    EditStep open_;
    std::vector<std::vector<std::pair<int, int>>> covered_;
    std::deque<EditStep> undo_;
    std::vector<EditStep> redo_;
    std::int64_t dropped_ = 0;
    std::int64_t saved_ = 0;
    std::size_t byteLimit_ = std::size_t{1} << 30;
};

// Input cells an edit is about to write: recorded in the workspace's history when it has one.
void RecordInputCells(Workspace& ws, CellRect rect);
// Input columns an edit moves as a whole (column insert and delete): every row holding a text,
// a number or a suspension mark.
void RecordInputColumns(Workspace& ws, int firstCol, int lastCol);
// Names the open step of the workspace's history ("Paste", "Typing").
void NameEdit(Workspace& ws, const std::string& name);

namespace detail {

template <typename T, typename Equal> class TypedTracker : public ValueTracker {
    class Change : public ValueChange {
    public:
        Change(TypedTracker& owner, T value) : owner_(owner), value_(std::move(value)) {}
        void Swap() override {
            using std::swap;
            swap(*owner_.live_, value_);
            if (owner_.changed_) owner_.changed_();
        }

    private:
        TypedTracker& owner_;
        T value_;
    };

public:
    TypedTracker(T& live, std::function<void()> changed, Equal equal)
        : live_(&live), base_(live), changed_(std::move(changed)), equal_(equal) {}
    void Rebase() override { base_ = *live_; }
    std::unique_ptr<ValueChange> Diff() override {
        if (equal_(*live_, base_)) return nullptr;
        return std::make_unique<Change>(*this, base_);
    }

private:
    T* live_;
    T base_;
    std::function<void()> changed_;
    Equal equal_;
};

} // namespace detail

template <typename T, typename Equal>
void EditHistory::TrackValue(T& value, std::function<void()> changed, Equal equal) {
    values_.push_back(
        std::make_unique<detail::TypedTracker<T, Equal>>(value, std::move(changed), equal));
}

} // namespace statrix
