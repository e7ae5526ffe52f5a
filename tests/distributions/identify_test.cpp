// Distribution identification: the order of the table and its rows for samples whose family is
// known, and for samples most families cannot take.
#include "distributions/identify.h"

#include "distributionstest.h"
#include "fitreference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix::distributions {
namespace {

TEST(Identification, TableHoldsEveryFamilyBestFirst) {
    const std::vector<IdentificationRow> rows = IdentifyDistribution(fitref::kWeibull30, {200, 3});
    ASSERT_EQ(rows.size(), kAllFamilies.size() + 2);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        ASSERT_TRUE(rows[i].p && rows[i].a2) << rows[i].name << ": " << rows[i].message;
        EXPECT_GE(rows[i].p->value, rows[i + 1].p->value) << rows[i].name;
    }
    // The exponential (A² = 4.03 in R) is far from this Weibull sample: p at most 0.01.
    const auto exponential = std::find_if(
        rows.begin(), rows.end(), [](const auto& r) { return r.family == Family::Exponential; });
    ASSERT_NE(exponential, rows.end());
    EXPECT_LT(exponential->p->value, 0.01);
    ExpectRelative(*exponential->a2, fitref::kAndersonDarling[4], 1e-9, "exponential A²");
    // The same seed gives the same table.
    const std::vector<IdentificationRow> again = IdentifyDistribution(fitref::kWeibull30, {200, 3});
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].name, again[i].name);
}

TEST(Identification, RowsWithoutAFitComeLastWithTheirReason) {
    // Values at and below 0 leave the normal, SEV, LEV, logistic, the threshold families and
    // Johnson; the positive families and Box-Cox say why they cannot be used.
    const std::vector<double> x = {-2.1, -0.4, 0, 0.3, 0.8, 1.1, 1.9, 2.4, 3.3, 5.2};
    const std::vector<IdentificationRow> rows = IdentifyDistribution(x, {50, 1});
    bool seenEmpty = false;
    for (const IdentificationRow& r : rows) {
        const bool has = r.a2 && r.p;
        if (!has) {
            seenEmpty = true;
            EXPECT_FALSE(r.message.empty()) << r.name;
        }
        EXPECT_FALSE(has && seenEmpty) << r.name << " after a row without a statistic";
        if (r.family && PositiveSupport(*r.family)) EXPECT_FALSE(has) << r.name;
        if (r.boxCox) EXPECT_NE(r.message.find("greater than 0"), std::string::npos);
        ExpectNoNaN(r.fit, r.name);
    }
    // Two values: the threshold families and Johnson need more, and say so.
    for (const IdentificationRow& r : IdentifyDistribution({1, 2}, {0, 1}))
        if (r.johnson || (r.family && HasThreshold(*r.family) && r.family != Family::Exponential2))
            EXPECT_TRUE(!r.a2 && !r.message.empty()) << r.name;
    // No values: every row says why, none has a number.
    for (const IdentificationRow& r : IdentifyDistribution({}, {0, 1})) {
        EXPECT_TRUE(!r.a2 && !r.p && !r.message.empty()) << r.name;
        ExpectNoNaN(r.fit, r.name);
    }
}

} // namespace
} // namespace statrix::distributions
