// CapabilityWindow: the controls read into the capability core's input, the core's study drawn
// by its report page (see capabilitywindow.h).
#include "capability/ui/capabilitywindow.h"

#include "capability/indextext.h"
#include "documents/printout.h"
#include "numeric/numbertext.h"
#include "widgets/graphimage.h"
#include "widgets/picturefile.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace statrix {

namespace {

// Both column lists have this many entries, and entry c - 1 stands for column c; the code that
// reads a choice adds the 1 back.
constexpr int kInputColumns = 250;
// The page is drawn at the size of its place in the window, but not smaller than this: below
// it the panels' texts would overlap; a smaller window scrolls.
constexpr int kMinimumPageWidth = 760;
constexpr int kMinimumPageHeight = 570;
// The printed page is drawn at the report's default size and scaled onto the paper.
constexpr int kPrintWidth = 1200;
constexpr int kPrintHeight = 900;

// The values are the positions of the entries in layoutCombo, so the two must keep the same order.
enum Layout { Individuals = 0, SubgroupSize = 1, SubgroupColumn = 2 };

// Right and bottom are exclusive, so an all-zero rectangle, as an undrawn panel has, contains no
// pixel, not even 0, 0.
bool Inside(const capability::PanelRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Seven significant digits, "." as the point.
std::string Shown(double x) {
    if (!std::isfinite(x)) return "*";
    if (x == 0) return "0";
    // The same rule as the page's own figures with two more digits: 12.345678 has magnitude 1 and
    // gets 6 - 1 = 5 decimals. Not finite and zero are handled before, as neither has a usable
    // logarithm.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    return FormatNumber(x, std::clamp(6 - magnitude, 0, 12));
}

} // namespace

// Builds the controls first and connects their signals last, so that filling the lists and setting
// the defaults starts no computation. The result starts as an empty object rather than a null
// pointer, since the read-out and the drawing dereference it.
CapabilityWindow::CapabilityWindow(const Workspace& ws, const DocumentState& doc,
                                   Platform& platform, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("Capability Analysis"), parent), ws_(ws), doc_(doc),
      platform_(platform), result_(std::make_shared<capability::CapabilityResult>()) {
    setObjectName(QStringLiteral("CapabilityWindow"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(640, 480);
    resize(1180, 760);

    auto* controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("controlPanel"));
    controls->setFixedWidth(250);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout();
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addLayout(form);

    columnCombo = new QComboBox(controls);
    columnCombo->setObjectName(QStringLiteral("columnCombo"));
    for (int c = 1; c <= kInputColumns; ++c)
        columnCombo->addItem(QString::fromStdString(ColumnLetters(c)));
    form->addRow(QStringLiteral("Column"), columnCombo);

    layoutCombo = new QComboBox(controls);
    layoutCombo->setObjectName(QStringLiteral("layoutCombo"));
    layoutCombo->addItems({QStringLiteral("Individuals"), QStringLiteral("Subgroup size"),
                           QStringLiteral("Subgroup ID column")});
    layoutCombo->setToolTip(QStringLiteral(
        "Single values (sigma within from moving ranges of two), consecutive values in "
        "subgroups of a size, or consecutive rows with the same text in an ID column"));
    form->addRow(QStringLiteral("Subgroups"), layoutCombo);
    sizeSpin = new QSpinBox(controls);
    sizeSpin->setObjectName(QStringLiteral("sizeSpin"));
    // A subgroup needs at least two values to have a spread of its own.
    sizeSpin->setRange(2, 1000);
    sizeSpin->setValue(5);
    form->addRow(QStringLiteral("Size"), sizeSpin);
    idColumnCombo = new QComboBox(controls);
    idColumnCombo->setObjectName(QStringLiteral("idColumnCombo"));
    for (int c = 1; c <= kInputColumns; ++c)
        idColumnCombo->addItem(QString::fromStdString(ColumnLetters(c)));
    form->addRow(QStringLiteral("ID column"), idColumnCombo);

    sigmaCombo = new QComboBox(controls);
    sigmaCombo->setObjectName(QStringLiteral("sigmaCombo"));
    form->addRow(QStringLiteral("Sigma within"), sigmaCombo);

    // The object name, the label and the tip differ; the clear button matters because an empty box
    // has a meaning of its own, the value from the result table.
    const auto limitEdit = [&](const char* name, const QString& label, const QString& tip) {
        auto* edit = new QLineEdit(controls);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setClearButtonEnabled(true);
        edit->setToolTip(tip);
        form->addRow(label, edit);
        return edit;
    };
    lslEdit = limitEdit("lslEdit", QStringLiteral("LSL"),
                        QStringLiteral("Lower tolerance limit. Left empty with the USL: the "
                                       "column's \"Min Tol.\" of the result table"));
    uslEdit = limitEdit("uslEdit", QStringLiteral("USL"),
                        QStringLiteral("Upper tolerance limit. Left empty with the LSL: the "
                                       "column's \"Max Tol.\" of the result table"));
    targetEdit = limitEdit("targetEdit", QStringLiteral("Target"),
                           QStringLiteral("The target of Cpm. Left empty: the column's "
                                          "\"Nominal\" when it lies inside the limits"));

    confidenceSpin = new QDoubleSpinBox(controls);
    confidenceSpin->setObjectName(QStringLiteral("confidenceSpin"));
    // The limits keep the confidence, divided by 100 in Compute(), strictly between 0 and 1, where
    // its quantiles are finite.
    confidenceSpin->setRange(50, 99.9);
    confidenceSpin->setDecimals(1);
    confidenceSpin->setSingleStep(1);
    confidenceSpin->setValue(95);
    confidenceSpin->setSuffix(QStringLiteral(" %"));
    form->addRow(QStringLiteral("Confidence"), confidenceSpin);

    // The method by its name: the distributions fitted by maximum likelihood and the
    // transformations take their places after "Normal" when the fitting is part of the program.
    methodCombo = new QComboBox(controls);
    methodCombo->setObjectName(QStringLiteral("methodCombo"));
    // Each entry carries the method's name as its data and Compute() turns that back into the
    // method. The captions and the order can therefore change without touching the computation.
    for (const auto& [caption, method] :
         {std::pair{"Normal", capability::Method::Normal},
          std::pair{"Nonparametric", capability::Method::Nonparametric}})
        methodCombo->addItem(QString::fromLatin1(caption),
                             QString::fromLatin1(capability::MethodName(method)));
    methodCombo->setToolTip(QStringLiteral(
        "Normal: within and overall indices. Nonparametric: the percentile method on the "
        "empirical 0.135 % and 99.865 % points (740 values or more)"));
    form->addRow(QStringLiteral("Method"), methodCombo);

    const auto button = [&](const char* name, const QString& caption, auto handler) {
        auto* b = new QPushButton(caption, controls);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog Qt lets Enter press an auto-default button; switched off, Enter in a limit
        // box just finishes the edit.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto* buttons = new QGridLayout();
    buttons->addWidget(button("copyButton", QStringLiteral("Copy"), &CapabilityWindow::CopyPicture),
                       0, 0);
    buttons->addWidget(
        button("copyIndicesButton", QStringLiteral("Copy indices"), &CapabilityWindow::CopyIndices),
        0, 1);
    buttons->addWidget(button("savePictureButton", QStringLiteral("Save picture..."),
                              &CapabilityWindow::SavePictureAs),
                       1, 0, 1, 2);
    buttons->addWidget(
        button("printButton", QStringLiteral("Print"), &CapabilityWindow::PrintReport), 2, 0);
    buttons->addWidget(
        button("pdfButton", QStringLiteral("Print to PDF..."), &CapabilityWindow::PrintReportToPdf),
        2, 1);
    column->addLayout(buttons);

    messageLabel = new QLabel(controls);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setWordWrap(true);
    messageLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    column->addWidget(messageLabel);
    notesMemo = new QPlainTextEdit(controls);
    notesMemo->setObjectName(QStringLiteral("notesMemo"));
    notesMemo->setReadOnly(true);
    notesMemo->setPlaceholderText(QStringLiteral("Notes of the study"));
    column->addWidget(notesMemo, 1);
    readoutLabel = new QLabel(controls);
    readoutLabel->setObjectName(QStringLiteral("readoutLabel"));
    readoutLabel->setWordWrap(true);
    // Three lines are reserved so that the notes above do not change height as the read-out grows
    // and shrinks under the moving mouse.
    readoutLabel->setMinimumHeight(3 * readoutLabel->fontMetrics().height());
    readoutLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(readoutLabel);

    pageArea = new QScrollArea(this);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    pageArea->setFrameShape(QFrame::NoFrame);
    pageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    pageImage = new GraphImage();
    pageImage->setObjectName(QStringLiteral("pageImage"));
    pageImage->setCursor(Qt::CrossCursor);
    // The image is given the page's size in Draw(), so the mouse position can be compared directly
    // with the places the drawing reported. An empty read-out clears both the label and the tool
    // tip.
    pageImage->onMouseMove = [this](int x, int y) {
        const std::string text = ReadOut(x, y);
        readoutLabel->setText(QString::fromStdString(text));
        pageImage->setToolTip(QString::fromStdString(text));
    };
    pageArea->setWidget(pageImage);

    popup_ = new QMenu(this);
    QAction* copy = popup_->addAction(QStringLiteral("Copy"), this, &CapabilityWindow::CopyPicture);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ties Ctrl+C to the page image, so that it does not compete with copying text from a limit
    // box or the notes. For this the action has to be added to the image as well as to the menu.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    pageImage->addAction(copy);
    popup_->addAction(QStringLiteral("Copy indices"), this, &CapabilityWindow::CopyIndices);
    popup_->addAction(QStringLiteral("Save picture..."), this, &CapabilityWindow::SavePictureAs);
    popup_->addAction(QStringLiteral("Print"), this, &CapabilityWindow::PrintReport);
    pageImage->SetPopupMenu(popup_);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(controls);
    outer->addWidget(pageArea, 1);

    // Fills the list before the signals are connected; Compute() reads the current entry's data
    // and needs one to be there.
    FillSigmaMethods();
    const auto recompute = [this] { Compute(); };
    connect(columnCombo, &QComboBox::currentIndexChanged, this, recompute);
    // The sigma list has to fit the new layout before the study is computed with its choice.
    // Refilling it sends no signal, so one change of layout computes once.
    connect(layoutCombo, &QComboBox::currentIndexChanged, this, [this] {
        FillSigmaMethods();
        Compute();
    });
    connect(sizeSpin, &QSpinBox::valueChanged, this, recompute);
    connect(idColumnCombo, &QComboBox::currentIndexChanged, this, recompute);
    connect(sigmaCombo, &QComboBox::currentIndexChanged, this, recompute);
    // Waits for Enter or the loss of focus instead of following each key, so a half-typed "-" is
    // not reported as no number.
    for (QLineEdit* edit : {lslEdit, uslEdit, targetEdit})
        connect(edit, &QLineEdit::editingFinished, this, recompute);
    connect(confidenceSpin, &QDoubleSpinBox::valueChanged, this, recompute);
    connect(methodCombo, &QComboBox::currentIndexChanged, this, recompute);
}

// The sigma within estimates the layout allows: the moving range for single values; R-bar
// (the default), S-bar and the pooled SD for subgroups. The choice for subgroups is kept while
// the layout changes between a size and an ID column.
void CapabilityWindow::FillSigmaMethods() {
    const bool single = layoutCombo->currentIndex() == Individuals;
    // The list for single values has exactly one entry and the one for subgroups three, so the
    // count tells which is loaded. A second method for single values would break this test.
    const bool wasSingle = sigmaCombo->count() == 1;
    if (sigmaCombo->count() > 0 && single == wasSingle) return;
    // Clearing and refilling change the current entry, and without the blocker each change would
    // compute a study from a half-filled list.
    const QSignalBlocker block(sigmaCombo);
    sigmaCombo->clear();
    const auto add = [this](spc::SigmaMethod m) {
        // The enumerator travels as an int in the entry's data and Compute() casts it back, so the
        // position in the list has no meaning.
        sigmaCombo->addItem(QString::fromLatin1(spc::SigmaMethodName(m)), static_cast<int>(m));
    };
    if (single) {
        add(spc::SigmaMethod::MovingRange);
    } else {
        add(spc::SigmaMethod::RBar);
        add(spc::SigmaMethod::SBar);
        add(spc::SigmaMethod::Pooled);
    }
    sizeSpin->setEnabled(layoutCombo->currentIndex() == SubgroupSize);
    idColumnCombo->setEnabled(layoutCombo->currentIndex() == SubgroupColumn);
}

// Column letters with the column's name, refreshed as names are typed; the choice stays.
void CapabilityWindow::FillColumnNames() {
    const TextGrid& input = ws_.data.InputTable;
    for (QComboBox* combo : {columnCombo, idColumnCombo}) {
        // Changing the texts is no new choice and must not start a computation, as this runs
        // inside Compute().
        const QSignalBlocker block(combo);
        for (int c = 1; c <= kInputColumns; ++c) {
            QString text = QString::fromStdString(ColumnLetters(c));
            // The grid may have fewer columns or rows than the list assumes, so its size is tested
            // before the cell is read. A column without a name shows its letters alone.
            if (c < input.ColCount() && input.RowCount() > 1 && !input.Cell(c, 1).empty())
                text +=
                    QStringLiteral("  ") + QString::fromStdString(std::string(input.Cell(c, 1)));
            // Entries are rewritten in place, not cleared and added again, which is what keeps the
            // selection; comparing first spares the list needless updates.
            if (combo->itemText(c - 1) != text) combo->setItemText(c - 1, text);
        }
    }
}

// The boxes left empty show what the study takes in their place: the result table's tolerances
// of the column (taken while neither limit is typed).
void CapabilityWindow::ShowLimitHints() {
    const int c = columnCombo->currentIndex() + 1;
    // The value goes into the placeholder and not into the text, so the box still counts as empty
    // and TypedNumber() returns nothing for it. "none" shows that the table has no value either.
    const auto hint = [&](QLineEdit* edit, int row, const char* label) {
        const std::optional<double> v = ToleranceValue(ws_.data, ws_.tables, c, row);
        edit->setPlaceholderText(
            v ? QStringLiteral("%1 %2").arg(QString::fromLatin1(label),
                                            QString::fromStdString(GeneralNumberText(*v)))
              : QStringLiteral("none"));
    };
    // The numbers are the rows ToleranceValue() is asked for; each has to match the label beside
    // it.
    hint(lslEdit, 3, "Min Tol.");
    hint(uslEdit, 2, "Max Tol.");
    hint(targetEdit, 1, "Nominal");
}

// Tells three cases apart: an empty box gives no value and is no error, a number gives its value,
// and other text gives no value and sets `ok` to false. The calls share `ok` and `message`, so one
// failure among the three boxes is enough to stop the study.
std::optional<double> CapabilityWindow::TypedNumber(QLineEdit* edit, const char* name, bool& ok,
                                                    std::string& message) const {
    const std::string text = edit->text().trimmed().toStdString();
    if (text.empty()) return std::nullopt;
    const ParsedNumber parsed = ParseNumber(text);
    // A text that parses to infinity or NaN is refused like one that is no number.
    if (parsed.valid && std::isfinite(parsed.value)) return parsed.value;
    // The first bad box keeps the message: with "abc" as LSL and "x" as USL the user reads about
    // the LSL.
    if (ok) message = std::string(name) + ": \"" + text + "\" is no number";
    ok = false;
    return std::nullopt;
}

// Reads the controls, obtains a new result and redraws. Failures on the way, a bad number or
// unreadable data, do not return early: they become the message of the result, so the label, the
// notes and the page are replaced together and nothing of the previous study stays on show.
void CapabilityWindow::Compute() {
    stale_ = false;
    FillColumnNames();
    ShowLimitHints();
    // Left as it is, the layout means single values; the size or the ID column is filled in just
    // for its own choice.
    capability::CapabilityLayout layout;
    layout.column = columnCombo->currentIndex() + 1;
    if (layoutCombo->currentIndex() == SubgroupSize) layout.subgroupSize = sizeSpin->value();
    if (layoutCombo->currentIndex() == SubgroupColumn)
        layout.subgroupColumn = idColumnCombo->currentIndex() + 1;
    bool ok = true;
    inputMessage_.clear();
    capability::CapabilityLimits given;
    given.lsl = TypedNumber(lslEdit, "LSL", ok, inputMessage_);
    given.usl = TypedNumber(uslEdit, "USL", ok, inputMessage_);
    given.target = TypedNumber(targetEdit, "Target", ok, inputMessage_);
    capability::CapabilityInput options;
    options.sigma = static_cast<spc::SigmaMethod>(sigmaCombo->currentData().toInt());
    options.confidence = confidenceSpin->value() / 100;
    // The name stored in the list is mapped back to the method, and a name that is not recognised
    // falls back to Normal.
    options.method = capability::MethodFromName(methodCombo->currentData().toString().toStdString())
                         .value_or(capability::Method::Normal);

    // A new object for each run instead of overwriting the old one, because drawings made earlier
    // share the old result and go on showing it consistently.
    auto result = std::make_shared<capability::CapabilityResult>();
    if (!ok) {
        result->message = inputMessage_;
    } else {
        capability::CapabilityData data =
            capability::ReadCapabilityData(ws_.data, ws_.tables, layout, given, options);
        // A problem met while reading takes the place of the computation, whose input would not be
        // usable.
        if (!data.message.empty())
            result->message = data.message;
        else
            *result = capability::ComputeCapability(data.input);
    }
    result_ = std::move(result);
    messageLabel->setText(result_->Ok() ? QString()
                                        : QStringLiteral("No capability study: ") +
                                              QString::fromStdString(result_->message));
    QString notes;
    for (const std::string& note : result_->notes)
        notes += QStringLiteral("Note: ") + QString::fromStdString(note) + QLatin1Char('\n');
    notesMemo->setPlainText(notes.trimmed());
    Draw();
}

// The text the user sees for the present state: the notes of a study that worked, or else the
// reason there is none.
QString CapabilityWindow::MessageText() const {
    return result_->Ok() ? notesMemo->toPlainText() : messageLabel->text();
}

// Prepares two drawings of the same page. The one kept in drawing_ serves copying and saving and
// does not touch the window; the other is painted now and also records where the parts went.
void CapabilityWindow::Draw() {
    const QSize room = pageArea->viewport()->size();
    capability::ReportLook look;
    // The page fills the visible area but not below the minimum: a viewport 700 wide still gets a
    // page of 760 and scrolls.
    look.width = std::max(kMinimumPageWidth, room.width());
    look.height = std::max(kMinimumPageHeight, room.height());
    look.decimals = ws_.settings.decimals;
    // The drawings capture this pointer and the look by value, so they keep the result alive and
    // stay valid after the next Compute() has replaced result_.
    const std::shared_ptr<const capability::CapabilityResult> result = result_;
    drawing_ = {look.width, look.height, [result, look](graphs::Canvas& canvas) {
                    capability::DrawCapabilityReport(*result, look, canvas);
                }};
    // The read-out's geometry is the page's; a recording pass is not needed, the shown
    // bitmap's painting reports where the parts went.
    const GraphDrawing shown{look.width, look.height, [this, result, look](graphs::Canvas& canvas) {
                                 // This is the one drawing that writes drawn_, so a copy or a
                                 // saved picture made later cannot disturb the hover positions.
                                 drawn_ = capability::DrawCapabilityReport(*result, look, canvas);
                             }};
    // Emptied first, so that no position of the previous page survives.
    drawn_ = {};
    // The device pixel ratio makes the bitmap sharp on scaled screens, while the page's
    // coordinates stay those of the look.
    picture_ = RenderBitmap(shown, devicePixelRatioF());
    // The widget has exactly the page's size, which makes mouse positions and the recorded
    // rectangles comparable.
    pageImage->setFixedSize(look.width, look.height);
    pageImage->SetImage(picture_);
}

// Tests the mouse position against the plots recorded by the last painting: the control chart's
// panels, then the histogram, then the probability plot. Outside them the text is empty, which
// clears the label.
std::string CapabilityWindow::ReadOut(int x, int y) const {
    const capability::CapabilityResult& r = *result_;
    if (!r.Ok()) return {};
    // The control chart: the point nearest to the mouse along the x axis.
    const auto chartPoint = [&](const spc::DrawnPanel& d,
                                const spc::ChartPanel& panel) -> std::string {
        // Drawn points and chart points are paired by index, so differing counts mean that they do
        // not belong together.
        if (d.points.empty() || d.points.size() != panel.points.size()) return {};
        // The vertical distance is ignored, so the mouse can be anywhere above or below a point.
        // The strict comparison keeps the earlier of two equally near points.
        size_t best = 0;
        for (size_t i = 1; i < d.points.size(); ++i)
            if (std::abs(d.points[i].x - x) < std::abs(d.points[best].x - x)) best = i;
        const spc::ChartPoint& p = panel.points[best];
        // Subgroups are counted from 0 in the result and from 1 in the text: subgroup 6 with 5
        // values, starting at row 31, reads "at subgroup 7 (row 31, 5 values)". The number of
        // values is left out for a single one.
        std::string text = panel.name + " " + Shown(p.value) + " at " +
                           (r.individuals ? "observation " : "subgroup ") +
                           std::to_string(p.subgroup + 1) + " (row " + std::to_string(p.row) +
                           (p.n > 1 ? ", " + std::to_string(p.n) + " values" : std::string()) + ")";
        text += "; centre " + Shown(p.centre);
        if (p.lcl) text += ", LCL " + Shown(*p.lcl);
        if (p.ucl) text += ", UCL " + Shown(*p.ucl);
        if (!p.tests.empty()) {
            text += "; fails test";
            for (size_t k = 0; k < p.tests.size(); ++k)
                text += (k ? ", " : " ") + std::to_string(p.tests[k]);
        }
        return text;
    };
    const auto inPanel = [&](const spc::DrawnPanel& d) {
        // The test of right against left rules out a panel that was not drawn.
        return d.right > d.left && x >= d.left && x < d.right && y >= d.top && y < d.bottom;
    };
    if (r.chart.Ok()) {
        if (inPanel(drawn_.chartPanels.main))
            return chartPoint(drawn_.chartPanels.main, r.chart.main);
        // The second panel is optional in the result, so its presence is tested before it is
        // dereferenced.
        if (r.chart.second && inPanel(drawn_.chartPanels.second))
            return chartPoint(drawn_.chartPanels.second, *r.chart.second);
    }
    if (Inside(drawn_.histogramPlot, x, y)) {
        for (size_t b = 0; b < drawn_.histogramBars.size(); ++b) {
            const capability::DrawnBar& bar = drawn_.histogramBars[b];
            const bool last = b + 1 == drawn_.histogramBars.size();
            // Neighbouring bars share a pixel column, and this gives it to the upper one. If one
            // bar covers 100 to 150 and the next starts at 150, x = 150 reads the next; the last
            // bar keeps its own edge. The height of the mouse does not count, so low and empty
            // bins answer too.
            if (x >= bar.rect.left && (x < bar.rect.right - 1 || (last && x < bar.rect.right)))
                return Shown(bar.from) + (last ? " to " : " to below ") + Shown(bar.to) + ": " +
                       std::to_string(bar.count) + (bar.count == 1 ? " value" : " values") +
                       " of " + std::to_string(r.n);
        }
        return {};
    }
    if (Inside(drawn_.probabilityPlot, x, y) && !drawn_.probabilityPoints.empty()) {
        // Sorted as the drawing sorted them, so that index i is the same value in both lists.
        std::vector<double> sorted = r.values;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.size() != drawn_.probabilityPoints.size()) return {};
        size_t best = 0;
        // Here the distance counts in both directions, because points of equal or close values lie
        // above one another.
        const auto distance = [&](const graphs::Point& p) { return std::hypot(p.x - x, p.y - y); };
        for (size_t i = 1; i < sorted.size(); ++i)
            if (distance(drawn_.probabilityPoints[i]) < distance(drawn_.probabilityPoints[best]))
                best = i;
        const double n = static_cast<double>(sorted.size());
        // Benard's median rank, the plot's plotting position.
        const double percent = 100 * (static_cast<double>(best) + 1 - 0.3) / (n + 0.4);
        // The smallest of 10 values reads 100 · 0.7 / 10.4 = 6.7 %.
        return "Value " + Shown(sorted[best]) + " at " + FormatNumber(percent, 1) + " %";
    }
    return {};
}

// A hidden window notes that its study is out of date and leaves the work to showEvent(), so
// recalculating the document does not pay for a page nobody sees.
void CapabilityWindow::Recalculated() {
    if (isVisible())
        Compute();
    else
        stale_ = true;
}

void CapabilityWindow::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    if (stale_) Compute();
}

// A new size changes the page but not the figures, so drawing again is enough. While the study is
// stale it is left alone, since Compute() will draw it anyway.
void CapabilityWindow::resizeEvent(QResizeEvent* event) {
    SecondaryWindow::resizeEvent(event);
    if (isVisible() && !stale_) Draw();
}

void CapabilityWindow::CopyPicture() {
    // The qualifier is needed: inside the class the plain name means this method, which takes no
    // arguments.
    statrix::CopyPicture(drawing_, devicePixelRatioF(), platform_);
}

void CapabilityWindow::CopyIndices() {
    platform_.clipboard.SetText(capability::CapabilityIndexText(*result_));
}

void CapabilityWindow::SavePictureAs() {
    SavePicture(drawing_, platform_);
}

// Takes over the job and finishes it, for paper and PDF alike. A null job means that it could not
// be started, and `error` then holds the text to show.
void CapabilityWindow::PrintOn(std::unique_ptr<PrintJob> job, const std::string& error) {
    if (!job) {
        ShowMessage(error);
        return;
    }
    const std::shared_ptr<const capability::CapabilityResult> result = result_;
    capability::ReportLook look;
    // The fixed size makes the printed page independent of how large the window happens to be.
    look.width = kPrintWidth;
    look.height = kPrintHeight;
    look.decimals = ws_.settings.decimals;
    const std::string what = "Capability of " + (result->Ok() ? result->column : std::string("-"));
    PrintPicturePage(*job, PrintedDocumentName(doc_.DocumentName), what, look.width, look.height,
                     [result, look](graphs::Canvas& canvas) {
                         capability::DrawCapabilityReport(*result, look, canvas);
                     });
    std::string failure;
    // Finishing can fail even after the page was drawn, so its message is shown too.
    if (!job->Finish(failure)) ShowMessage(failure);
}

void CapabilityWindow::PrintReport() {
    std::string error;
    // The error is filled by the call in the first argument and read inside PrintOn(). This works
    // in whatever order the arguments are evaluated, because PrintOn() takes it by reference;
    // taken by value it could be copied while still empty.
    PrintOn(platform_.printer.StartPrinterJob(windowTitle().toStdString(), error), error);
}

void CapabilityWindow::PrintReportToPdf() {
    FileDialogOptions options;
    options.title = "Print to PDF";
    options.defaultExtension = "pdf";
    options.filter = "PDF file|*.pdf";
    options.overwritePrompt = true;
    const std::optional<std::string> path = platform_.files.SaveFile(options);
    // No path, or an empty one, means that the dialog was left without a choice: nothing is
    // printed and no message appears.
    if (!path || path->empty()) return;
    std::string error;
    PrintOn(platform_.printer.StartPdfJob(*path, windowTitle().toStdString(), error), error);
}

} // namespace statrix
