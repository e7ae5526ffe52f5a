/*
 * Fits the ticked model terms to the design's responses and shows the result as a report and as a
 * model for the graph window. BuildTerms fills terms_ and termList_ together in the same order,
 * and Fit pairs ticks with terms by position. Fit stores its result in fit_, rewrites report_ and
 * passes the model to graphs_; graphing and copying later work from these stored results. Actions
 * of the user fit with messages, while a recalculation refits silently. building_ must be set
 * whenever code changes the ticks, since a changed item otherwise starts a fit.
 */
#include "doe/ui/responsesurfacewindow.h"

#include "doe/ui/resultgridview.h"
#include "factorial/doelimits.h"
#include "presentation/surfacereport.h"
#include "widgets/modelgraphwindow.h"
#include "workspace/modes.h"

#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace statrix {

ResponseSurfaceWindow::ResponseSurfaceWindow(DoeContext context, ModelGraphWindow* graphs,
                                             QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Response Surface"), parent), graphs_(graphs),
      report_(7, 2, 80) {
    setObjectName(QStringLiteral("ResponseSurface"));
    // Wide enough for the headings "Coefficient" and "Standard error" in the window's font.
    report_.SetColWidth(2, 100);
    termList_ = new QListWidget(this);
    termList_->setObjectName(QStringLiteral("termList"));
    // itemChanged is emitted for changes made by code as well as for the user's ticks, so the flag
    // is needed to tell them apart.
    connect(termList_, &QListWidget::itemChanged, this, [this] {
        if (!building_) CalculateClick();
    });
    grid_ = new ResultGridView(this);
    grid_->setObjectName(QStringLiteral("resultGrid"));
    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("Copy"), this, &ResponseSurfaceWindow::CopyClick);
    popup_->addAction(QStringLiteral("Copy inc legend"), this,
                      &ResponseSurfaceWindow::CopyWithLegendClick);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the grid, whose origin differs by the frame and the headings.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->exec(grid_->viewport()->mapToGlobal(at)); });

    auto button = [this](const char* caption, const char* name,
                         void (ResponseSurfaceWindow::*click)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("Help"));
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::ResponseSurface); });
    auto* layout = new QGridLayout(this);
    layout->addWidget(termList_, 0, 0, 1, 2);
    layout->addWidget(button("Check all", "checkAllButton", &ResponseSurfaceWindow::CheckAllClick),
                      1, 0);
    layout->addWidget(
        button("Un check all", "uncheckAllButton", &ResponseSurfaceWindow::UncheckAllClick), 1, 1);
    layout->addWidget(button("Calculate", "Calculate", &ResponseSurfaceWindow::CalculateClick), 2,
                      0);
    layout->addWidget(button("Graph", "graphButton", &ResponseSurfaceWindow::GraphClick), 2, 1);
    layout->addWidget(help, 3, 0);
    layout->addWidget(grid_, 0, 2, 5, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(0, 1);
    resize(900, 460);
}

std::vector<std::string> ResponseSurfaceWindow::FactorNames() const {
    std::vector<std::string> names;
    // The clamp yields no names for a negative extent and at most MaxFactorColumns for a large
    // one. The result is zero-based: names[0] belongs to column 1.
    const int factors = std::clamp(ctx_.ws.tables.FactorialExtent.columns, 0, MaxFactorColumns);
    for (int f = 1; f <= factors; ++f) names.push_back(ctx_.doe.coding.Name(f));
    return names;
}

void ResponseSurfaceWindow::BuildTerms(bool ticked) {
    // Each item is in the list from its construction, so setting its flags or tick emits
    // itemChanged. Without the flag a fit would start while terms_ is complete but the list holds
    // only part of its items.
    building_ = true;
    terms_ = BuildSurfaceTerms(ReadDoeModel(ctx_.ws, ctx_.doe));
    termList_->clear();
    for (const SurfaceTerm& term : terms_) {
        auto* item = new QListWidgetItem(QString::fromStdString(term.name), termList_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    building_ = false;
}

void ResponseSurfaceWindow::ShowFromMenu() {
    BuildTerms(false);
    Present();
}

void ResponseSurfaceWindow::CalculateClick() {
    Fit(true);
}

void ResponseSurfaceWindow::Fit(bool withMessages) {
    // ticked[i] belongs to terms_[i], so the list must not be sorted or filtered apart from
    // terms_.
    std::vector<bool> ticked;
    for (int i = 0; i < termList_->count(); ++i)
        ticked.push_back(termList_->item(i)->checkState() == Qt::Checked);
    fit_ = FitSurface(ReadDoeModel(ctx_.ws, ctx_.doe), terms_, ticked);
    // The p cells' colours are judged on the full-precision p, not on the text shown.
    grid_->ShowGrid(report_, WriteSurfaceReport(report_, fit_, ctx_.ws.settings.decimals));
    // The silent path still updates the graph window, so its maps follow the data even though no
    // message is shown.
    if (!withMessages) return graphs_->SurfaceRefitted(fit_.model, FactorNames());
    // Notes on aliasing and blocked levels qualify a successful fit, whereas fit_.message explains
    // a failed one. A status not named in these tests passes without a message.
    if (!fit_.aliasMessage.empty() && fit_.status == SurfaceFit::Fitted)
        ShowMessage(fit_.aliasMessage);
    if (fit_.status == SurfaceFit::BadFactor || fit_.status == SurfaceFit::TooManyTerms)
        ShowMessage(fit_.message);
    if (fit_.blockedLevels && fit_.status == SurfaceFit::Fitted)
        ShowMessage(kSurfaceBlockedMessage);
    // This also runs after a failed fit, so the graph window receives the model as this fit left
    // it and does not keep the previous one.
    graphs_->SurfaceRefitted(fit_.model, FactorNames());
}

void ResponseSurfaceWindow::CheckAllClick() {
    // The list is rebuilt under building_, so ticking ten terms leads to the one fit below and not
    // to ten.
    BuildTerms(true);
    CalculateClick();
}

void ResponseSurfaceWindow::UncheckAllClick() {
    BuildTerms(false);
    CalculateClick();
}

void ResponseSurfaceWindow::GraphClick() {
    // A singular fit still has the status Fitted, so the status alone cannot tell whether there is
    // a surface to map.
    if (fit_.status == SurfaceFit::Fitted && fit_.fit.singular)
        return ShowMessage(kSingularSurfaceMessage);
    graphs_->ShowSurface(fit_.model, FactorNames());
}

void ResponseSurfaceWindow::Recalculated() {
    // Outside DOE mode the design is not coded: the list stays as it is.
    if (!isVisible() || !ModeOf(ctx_.ws).runsDoeAnalysis) return;
    // Ticks are remembered by name because the rebuilt list may differ in length and order. A term
    // that has gone loses its tick, and a new one starts unticked.
    std::vector<std::string> ticked;
    for (int i = 0; i < termList_->count(); ++i)
        if (termList_->item(i)->checkState() == Qt::Checked)
            ticked.push_back(termList_->item(i)->text().toStdString());
    BuildTerms(false);
    // BuildTerms has cleared the flag on its way out. It is set again because each restored tick
    // would otherwise run CalculateClick, with its messages.
    building_ = true;
    for (int i = 0; i < termList_->count(); ++i)
        if (std::find(ticked.begin(), ticked.end(), termList_->item(i)->text().toStdString()) !=
            ticked.end())
            termList_->item(i)->setCheckState(Qt::Checked);
    building_ = false;
    Fit(false);
}

void ResponseSurfaceWindow::DocumentReplaced() {
    BuildTerms(false);
    // BuildTerms does not fit, so the old result is dropped explicitly; otherwise GraphClick would
    // map the model of the previous document.
    fit_ = SurfaceFit{};
    grid_->ShowGrid(report_, WriteSurfaceReport(report_, fit_, ctx_.ws.settings.decimals));
}

void ResponseSurfaceWindow::CopyClick() {
    // SelectedRange already counts the heading row, so its result addresses report_ directly.
    ctx_.platform.clipboard.SetText(CopyGridRange(report_, grid_->SelectedRange()));
}

void ResponseSurfaceWindow::CopyWithLegendClick() {
    ctx_.platform.clipboard.SetText(CopyGridRangeWithLegend(report_, grid_->SelectedRange()));
}

} // namespace statrix
