// Widths of the Qt text measure: each kept width is the font's own, and a new font measures
// again rather than answering with the old font's widths.
#include "platform/qttextmeasure.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <string>

namespace statrix {
namespace {

int QtWidth(const QFont& font, const std::string& text) {
    return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
}

TEST(QtTextMeasure, KeptWidthsAreTheFontsAndFollowANewFont) {
    QFont small;
    small.setPixelSize(10);
    QFont large;
    large.setPixelSize(30);
    QtTextMeasure measure(small);
    const std::string texts[] = {"", "0.00", "-12345.678", "1.5E+300", "Bore 7", "µm", "0.00"};
    for (int pass = 0; pass < 2; ++pass) // the second pass answers from the kept widths
        for (const std::string& text : texts)
            EXPECT_EQ(measure.TextWidth(text), QtWidth(small, text)) << text;
    measure.SetFont(large);
    for (const std::string& text : texts)
        EXPECT_EQ(measure.TextWidth(text), QtWidth(large, text)) << text;
    EXPECT_GT(measure.TextWidth("-12345.678"), QtWidth(small, "-12345.678"));
}

} // namespace
} // namespace statrix
