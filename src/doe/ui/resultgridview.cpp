/*
 * Displays a TextGrid in a Qt table whose header takes grid row 0, so table row r shows grid row r
 * + 1. ShowGrid rebuilds headings, cells, colours and widths on each call and keeps no reference
 * to the grid. SelectedRange applies the row shift in reverse, which lets callers use its result
 * on the grid they passed in.
 */
#include "doe/ui/resultgridview.h"

#include <optional>

#include <QHeaderView>

#include <algorithm>

namespace statrix {

const QColor ResultGridView::kSignificant(255, 255, 0);
const QColor ResultGridView::kNotSignificant(0, 128, 128);

namespace {
constexpr int kPColumn = 5;
}

ResultGridView::ResultGridView(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected range white on navy.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor(0, 0, 128));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
}

void ResultGridView::ShowGrid(const TextGrid& grid, const SignificanceMarks& marks) {
    // Filling the cells would emit itemChanged for each of them, and a listener could take the
    // refill for typing by the user.
    const QSignalBlocker block(this);
    // A grid without rows would give -1 here.
    const int rows = std::max(grid.RowCount() - 1, 0);
    setColumnCount(grid.ColCount());
    setRowCount(rows);
    QStringList headings;
    for (int c = 0; c < grid.ColCount(); ++c)
        headings << QString::fromStdString(std::string(grid.Cell(c, 0)));
    setHorizontalHeaderLabels(headings);
    int nameWidth = grid.ColWidth(0);
    const QFontMetrics metrics(font());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            const std::string text(grid.Cell(c, r + 1));
            auto* cell = new QTableWidgetItem(QString::fromStdString(text));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // editable_ is empty until SetEditableColumns is called, and calling an empty
            // std::function throws, so it is tested first.
            if (editable_ && editable_(c)) flags |= Qt::ItemIsEditable;
            cell->setFlags(flags);
            if (c > 0)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else
                nameWidth = std::max(nameWidth, metrics.horizontalAdvance(cell->text()) + 8);
            // Judged on the full-precision p where the writer gave it, else on the text.
            std::optional<bool> significant;
            if (c == kPColumn && !text.empty()) {
                // Marks are addressed in grid coordinates, hence r + 1. An empty p cell never gets
                // here and stays uncoloured.
                significant = marks.At(c, r + 1);
                if (!significant) significant = SignificanceOfText(text);
            }
            if (significant) {
                cell->setBackground(*significant ? kSignificant : kNotSignificant);
                cell->setForeground(*significant ? QColor(Qt::black) : QColor(Qt::white));
            }
            setItem(r, c, cell);
        }
    // The grid's widths, widened where the window's font needs more for a text or heading.
    setColumnWidth(0, nameWidth);
    // This runs after the cells are set because sizeHintForColumn measures their contents. With a
    // grid width of 80, contents needing 95 and a heading needing 70, the column becomes 95 wide.
    for (int c = 1; c < grid.ColCount(); ++c)
        setColumnWidth(c, std::max({grid.ColWidth(c), sizeHintForColumn(c),
                                    horizontalHeader()->sectionSizeHint(c)}));
}

GridRange ResultGridView::SelectedRange() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        // currentColumn() and currentRow() are -1 when there is no current cell; the result is
        // then the first cell below the headings, column 0 and grid row 1.
        const int c = std::max(currentColumn(), 0), r = std::max(currentRow(), 0) + 1;
        return {c, r, c, r};
    }
    // Contiguous selection allows a single block, so the first range is the whole selection. Table
    // rows 2 to 4 become grid rows 3 to 5.
    const QTableWidgetSelectionRange& s = ranges.first();
    return {s.leftColumn(), s.topRow() + 1, s.rightColumn(), s.bottomRow() + 1};
}

QSize ResultGridView::ContentSize() const {
    // The frame counts on both sides. The row header is hidden and adds no width, while the column
    // header adds its height below.
    int width = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
    int height = 2 * frameWidth() + horizontalHeader()->height();
    for (int r = 0; r < rowCount(); ++r) height += rowHeight(r);
    return {width, height};
}

} // namespace statrix
