// The About window's version text from a build's version.
#include "documents/about.h"

#include <gtest/gtest.h>

namespace statrix {
namespace {

// Checks that a version string becomes exactly four numbers: missing ones are filled with 0, a
// fifth is dropped, and leading zeros and suffixes vanish, so "2.07.1-rc1" gives 2.7.1.0.
TEST(VersionTextTest, FourNumbersJoinedByPoints) {
    const struct {
        const char* version;
        const char* text;
    } cases[] = {{"4.5.0.0", "Version 4.5.0.0"},    {"0.1.0", "Version 0.1.0.0"},
                 {"12", "Version 12.0.0.0"},        {"1.2.3.4.5", "Version 1.2.3.4"},
                 {"2.07.1-rc1", "Version 2.7.1.0"}, {"", "Version 0.0.0.0"}};
    for (const auto& c : cases) EXPECT_EQ(VersionText(c.version), c.text) << c.version;
    EXPECT_EQ(ProgramVersionText(), VersionText(STATRIX_VERSION));
}

} // namespace
} // namespace statrix
