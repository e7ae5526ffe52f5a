// The table of help pages and their opening through the shell service.
#include "documents/helppages.h"

#include <QFileInfo>
#include <QString>

#include <array>

namespace statrix {

namespace {

// Each row repeats its enum value beside the file name, so that the compiler can compare a row's
// position with the page it claims to serve.
struct PageEntry {
    HelpPage page;
    const char* file;
};

// Indexed by HelpPage; AllHelpPages walks it, so a page added to the enum must be added here.
constexpr std::array<PageEntry, 24> kPages{{
    {HelpPage::Support, "Support.html"},
    {HelpPage::ResultTable, "Result table.html"},
    {HelpPage::Graphs, "Graphs.html"},
    {HelpPage::Print, "Print.html"},
    {HelpPage::AnovaDoe, "Anova DOE.html"},
    {HelpPage::BlockLevels, "Block Levels.html"},
    {HelpPage::BoxCox, "Box-Cox transformation.html"},
    {HelpPage::Calculations, "Calculations.html"},
    {HelpPage::ChiSquare, "Chi Square Test.html"},
    {HelpPage::OneWayAnova, "One way Anova.html"},
    {HelpPage::KruskalWallis, "Kruskal-Wallis Test.html"},
    {HelpPage::VariationLevene, "Variation Levene test.html"},
    {HelpPage::Correlation, "Correlation.html"},
    {HelpPage::Regression, "Regression.html"},
    {HelpPage::EditFactorialArray, "EditFactorialArray.html"},
    {HelpPage::FactorialArray, "Factorial Array.html"},
    {HelpPage::Filter, "Filter.html"},
    {HelpPage::GaugeRR, "Gauge R&R.html"},
    {HelpPage::GenerateDistribution, "Generate Distribution.html"},
    {HelpPage::Interactions, "Interactions.html"},
    {HelpPage::Proportions, "Proportions.html"},
    {HelpPage::RenameLevels, "Rename Levels of DOE Factors.html"},
    {HelpPage::ResponseSurface, "Response_surface_methodology.html"},
    {HelpPage::Weibayes, "Weibayes.html"},
}};

// Lookups use the enum value as the index, so a row in the wrong place would open another page's
// file. Swapping Graphs (2) and Print (3) stops the build at i = 2. Raising the array size without
// adding its row stops it too: the empty row's page is value 0, Support, at a later position.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kPages.size(); ++i)
        if (static_cast<std::size_t>(kPages[i].page) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "kPages must list the pages in the order of HelpPage");

// Copies the page column out of the table at compile time, so the list of pages needs no upkeep of
// its own.
constexpr std::array<HelpPage, kPages.size()> AllPagesArray() {
    std::array<HelpPage, kPages.size()> pages{};
    for (std::size_t i = 0; i < kPages.size(); ++i) pages[i] = kPages[i].page;
    return pages;
}
constexpr std::array<HelpPage, kPages.size()> kAllPages = AllPagesArray();

} // namespace

// The span refers to an array that lasts as long as the program, so callers may keep it.
std::span<const HelpPage> AllHelpPages() {
    return kAllPages;
}

const char* HelpPageFile(HelpPage page) {
    const auto index = static_cast<std::size_t>(page);
    // A value beyond the table gets the first row, the contents page, instead of reading past the
    // end.
    return index < kPages.size() ? kPages[index].file : kPages[0].file;
}

// The parts are joined as they stand: "/opt/statrix/" gives "/opt/statrix/Help/Print.html", while
// "/opt/statrix" would give "/opt/statrixHelp/Print.html".
std::string HelpPagePath(const std::string& programFolder, HelpPage page) {
    return programFolder + "Help/" + HelpPageFile(page);
}

bool OpenHelpPage(Platform& platform, const std::string& programFolder, HelpPage page) {
    const std::string path = HelpPagePath(programFolder, page);
    // Checked before the shell is asked, so that a missing page and a missing browser get
    // different messages. A folder with the page's name counts as missing too.
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        platform.messages.Information("Statrix", std::string("The help page \"") +
                                                     HelpPageFile(page) +
                                                     "\" is missing. It should be at\n" + path);
        return false;
    }
    if (platform.shell.Open(path)) return true;
    platform.messages.Information(
        "Statrix", std::string("No program on this computer opens the help page \"") +
                       HelpPageFile(page) + "\". Open it in a web browser:\n" + path);
    return false;
}

} // namespace statrix
