/*
 * Holds the design catalogue as constant tables fixed at compile time and hands each out as a
 * read-only span. Entries are filled by position, so the order of the fields in CatalogueEntry
 * decides what every number means, and fields left off the end keep their defaults of 0 or false.
 * Nothing here opens the array files; the tables only carry their names.
 */
#include "doe/catalogue.h"

#include <array>

namespace statrix {

namespace {

// The three level counts add up to the factor count: L18 has 1 + 7 + 0 = 8, L50 has 1 + 0 + 11 =
// 12.
constexpr std::array kOrthogonal{
    CatalogueEntry{"L2", "l2.mtx", 2, 1, 1, 0, 0},
    CatalogueEntry{"L4", "l4.mtx", 4, 3, 3, 0, 0},
    CatalogueEntry{"L8", "l8.mtx", 8, 7, 7, 0, 0},
    CatalogueEntry{"L9", "l9.mtx", 9, 4, 0, 4, 0},
    CatalogueEntry{"L12", "l12.mtx", 12, 11, 11, 0, 0},
    CatalogueEntry{"L16", "l16.mtx", 16, 15, 15, 0, 0},
    CatalogueEntry{"L18", "l18.mtx", 18, 8, 1, 7, 0},
    CatalogueEntry{"L25", "l25.mtx", 25, 6, 0, 0, 6},
    CatalogueEntry{"L27", "l27.mtx", 27, 13, 0, 13, 0},
    CatalogueEntry{"L32", "l32.mtx", 32, 31, 31, 0, 0},
    CatalogueEntry{"L36", "l36.mtx", 36, 23, 11, 12, 0},
    CatalogueEntry{"L50", "l50.mtx", 50, 12, 1, 0, 11},
    CatalogueEntry{"L54", "l54.mtx", 54, 26, 1, 25, 0},
};

// Each design has one factor fewer than rows. Only these two numbers are given, so twoLevel stays
// 0.
constexpr std::array kPlackettBurman{
    CatalogueEntry{"PB4", "PB4.mtx", 4, 3},     CatalogueEntry{"PB8", "PB8.mtx", 8, 7},
    CatalogueEntry{"PB12", "PB12.mtx", 12, 11}, CatalogueEntry{"PB16", "PB16.mtx", 16, 15},
    CatalogueEntry{"PB20", "PB20.mtx", 20, 19}, CatalogueEntry{"PB24", "PB24.mtx", 24, 23},
    CatalogueEntry{"PB28", "PB28.mtx", 28, 27}, CatalogueEntry{"PB32", "PB32.mtx", 32, 31},
    CatalogueEntry{"PB36", "PB36.mtx", 36, 35}, CatalogueEntry{"PB40", "PB40.mtx", 40, 39},
    CatalogueEntry{"PB44", "PB44.mtx", 44, 43}, CatalogueEntry{"PB48", "PB48.mtx", 48, 47},
};

// The captions give rows and centre points; for three and four factors the standard design
// cannot have both (12 and 24 edge runs), and the files follow the row counts.
constexpr std::array kBoxBehnken{
    CatalogueEntry{"BB3 (16 Rows 3 Center points)", "BB3.mtx", 16, 3, 0, 0, 0, 4},
    CatalogueEntry{"BB4 (26 Rows 3 Center points)", "BB4.mtx", 26, 4, 0, 0, 0, 2},
    CatalogueEntry{"BB5 (45 Rows 5 Center points)", "BB5.mtx", 45, 5, 0, 0, 0, 5},
    CatalogueEntry{"BB6 (54 Rows 6 Center points)", "BB6.mtx", 54, 6, 0, 0, 0, 6},
};

// Rows are 2^k corner runs, 2k axial runs and the centre points: for CCD3, 8 + 6 + 6 = 20. The
// zeros hold the places of the level counts.
constexpr std::array kCentralComposite{
    CatalogueEntry{"CCD2 (13 Rows 5 Center points)", "CCD2.mtx", 13, 2, 0, 0, 0, 5, true},
    CatalogueEntry{"CCD3 (20 Rows 6 Center points)", "CCD3.mtx", 20, 3, 0, 0, 0, 6, true},
    CatalogueEntry{"CCD4 (30 Rows 6 Center points)", "CCD4.mtx", 30, 4, 0, 0, 0, 6, true},
    CatalogueEntry{"CCD5 (52 Rows 10 Center points)", "CCD5.mtx", 52, 5, 0, 0, 0, 10, true},
    CatalogueEntry{"CCD6 (91 Rows 15 Center points)", "CCD6.mtx", 91, 6, 0, 0, 0, 15, true},
};

// Same order as the fields from rows to fiveLevel.
constexpr std::array<std::string_view, 5> kOrthogonalHeadings{"Rows", "Factors", "2 Levels",
                                                              "3 Levels", "5 Levels"};
constexpr std::array<std::string_view, 3> kPlackettBurmanHeadings{"Rows", "Factors", "2 Levels"};

} // namespace

// The tables have static storage, so the spans stay valid throughout the run.
std::span<const CatalogueEntry> OrthogonalArrays() {
    return kOrthogonal;
}
std::span<const CatalogueEntry> PlackettBurmanDesigns() {
    return kPlackettBurman;
}
std::span<const CatalogueEntry> BoxBehnkenDesigns() {
    return kBoxBehnken;
}
std::span<const CatalogueEntry> CentralCompositeDesigns() {
    return kCentralComposite;
}
std::span<const std::string_view> OrthogonalHeadings() {
    // The span takes its length from the array.
    return kOrthogonalHeadings;
}
std::span<const std::string_view> PlackettBurmanHeadings() {
    return kPlackettBurmanHeadings;
}

} // namespace statrix
