// The design catalogue of the Array Selector: its entries, the files that hold them (beside the
// program) and the information its grids show.
#pragma once

#include <span>
#include <string_view>

namespace statrix {

struct CatalogueEntry {
    std::string_view caption; // radio group item
    std::string_view file;    // array file in the program's folder
    int rows = 0;
    int factors = 0;
    int twoLevel = 0; // factors with 2, 3 and 5 levels (the orthogonal arrays' grid)
    int threeLevel = 0;
    int fiveLevel = 0;
    int centrePoints = 0;          // response surface designs
    bool centralComposite = false; // loading leaves "Check" unticked
};

std::span<const CatalogueEntry> OrthogonalArrays();        // "Orthogonal"
std::span<const CatalogueEntry> PlackettBurmanDesigns();   // "Plackett Burman"
std::span<const CatalogueEntry> BoxBehnkenDesigns();       // "Box-Behnken designs"
std::span<const CatalogueEntry> CentralCompositeDesigns(); // "Central Composite designs"

// Headings of the information grids of the orthogonal arrays and the Plackett Burman designs.
std::span<const std::string_view> OrthogonalHeadings();
std::span<const std::string_view> PlackettBurmanHeadings();

} // namespace statrix
