// The input part on its own: the cached texts are the part's own values written at the decimals
// its owner keeps, and a swap of two workspaces leaves each cache writing its own part's values.
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <memory>

namespace statrix {
namespace {

TEST(DataTableTest, CachedTextsAreTheTableValuesAtTheOwnersDecimals) {
    int decimals = 2;
    auto data = std::make_unique<DataTable>(decimals);
    data->CellValuesBackup(1, 2) = 1.26;
    data->CellTextCache.SetHasNumber(1, 2, true);
    data->CellValuesBackup(1, 3) = 7; // not flagged: no number in the cell
    EXPECT_TRUE(data->CellTextCache(1, 2) == "1.26");
    EXPECT_TRUE(data->CellTextCache(1, 3).empty());
    EXPECT_EQ(data->CellTextCache.LastRow(1), 2);
    decimals = 1; // every cached text follows at once
    EXPECT_TRUE(data->CellTextCache(1, 2) == "1.3");
    data->CellValuesBackup(1, 2) = 4;
    EXPECT_EQ(data->CellTextCache(1, 2).str(), "4.0");
}

// LastRow reads only the rows a column ever flagged: it must follow unflagging, clearing and
// the exchange of columns and of whole caches.
TEST(DataTableTest, LastRowFollowsFlagsClearsAndSwaps) {
    int decimals = 2;
    auto data = std::make_unique<DataTable>(decimals);
    auto other = std::make_unique<DataTable>(decimals);
    CellTextCacheArray& cache = data->CellTextCache;
    cache.SetHasNumber(1, 9000, true);
    cache.SetHasNumber(1, 40, true);
    cache.SetHasNumber(2, 7, true);
    EXPECT_EQ(cache.LastRow(1), 9000);
    cache.SetHasNumber(1, 9000, false);
    EXPECT_EQ(cache.LastRow(1), 40);
    cache.SwapColumns(1, 2);
    EXPECT_EQ(cache.LastRow(1), 7);
    EXPECT_EQ(cache.LastRow(2), 40);
    cache.ClearColumn(2);
    EXPECT_EQ(cache.LastRow(2), 0);
    cache.SetHasNumber(2, 3, true);
    EXPECT_EQ(cache.LastRow(2), 3);
    cache.SwapFlags(other->CellTextCache);
    EXPECT_EQ(cache.LastRow(1), 0);
    EXPECT_EQ(other->CellTextCache.LastRow(1), 7);
    other->CellTextCache.Clear();
    EXPECT_EQ(other->CellTextCache.LastRow(1), 0);
    EXPECT_EQ(other->CellTextCache.LastRow(2), 0);
}

// The flags are bits packed 64 to a word: the rows at either side of a word's edge and the last
// row of the array are each their own cell, and clearing one leaves its neighbours set.
TEST(DataTableTest, FlagsAtWordEdgesAreSeparateCells) {
    int decimals = 2;
    auto data = std::make_unique<DataTable>(decimals);
    CellTextCacheArray& cache = data->CellTextCache;
    const int rows[] = {1, 63, 64, 127, 128, ArrayRows - 1};
    for (const int r : rows) cache.SetHasNumber(3, r, true);
    for (const int r : rows) EXPECT_TRUE(cache.HasNumber(3, r)) << r;
    for (const int r : {62, 65, 126, 129, ArrayRows - 2}) EXPECT_FALSE(cache.HasNumber(3, r)) << r;
    EXPECT_FALSE(cache.HasNumber(4, 64)); // the next column's words are its own
    EXPECT_EQ(cache.LastRow(3), ArrayRows - 1);
    cache.SetHasNumber(3, ArrayRows - 1, false);
    cache.SetHasNumber(3, 128, false);
    EXPECT_EQ(cache.LastRow(3), 127);
    cache.SetHasNumber(3, 64, false);
    EXPECT_TRUE(cache.HasNumber(3, 63));
    EXPECT_TRUE(cache.HasNumber(3, 127));
    EXPECT_EQ(cache.LastRow(3), 127);
}

TEST(DataTableTest, SwappedWorkspacesEachWriteTheirOwnValues) {
    auto a = std::make_unique<Workspace>();
    auto b = std::make_unique<Workspace>();
    a->data.CellValuesBackup(1, 2) = 1.5;
    a->data.CellTextCache.SetHasNumber(1, 2, true);
    b->settings.decimals = 3;
    b->data.CellValuesBackup(2, 4) = 2;
    b->data.CellTextCache.SetHasNumber(2, 4, true);
    SwapWorkspaceContents(*a, *b);
    EXPECT_EQ(a->data.CellTextCache(2, 4).str(), "2.000");
    EXPECT_TRUE(a->data.CellTextCache(1, 2).empty());
    EXPECT_EQ(b->data.CellTextCache(1, 2).str(), "1.50");
    EXPECT_TRUE(b->data.CellTextCache(2, 4).empty());
    b->settings.decimals = 0; // b's cache follows b's settings, not a's
    EXPECT_EQ(b->data.CellTextCache(1, 2).str(), "2");
    EXPECT_EQ(a->data.CellTextCache(2, 4).str(), "2.000");
}

} // namespace
} // namespace statrix
