// The Qt side of the desktop services: file dialog filters in the "description|pattern" form
// become Qt name filters, and the program folder is the executable's.
#include "platform/folders.h"
#include "platform/widgets/widgetfiledialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace statrix {
namespace {

TEST(QtNameFilters, TranslatesDescriptionPatternPairs) {
    struct Case {
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"CSV Files (*.csv)|*.csv", "CSV Files (*.csv)"},
        {"Statrix files|*.statrix;*.stx|All files|*.*",
         "Statrix files (*.statrix *.stx);;All files (*.*)"},
        {"Text|*.txt|dangling", "Text (*.txt)"}, // a description without a pattern is dropped
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter).toStdString(), c.expected) << c.filter;
}

// A save dialog gives a name typed without an extension the extension of the kind chosen.
TEST(FilterExtension, IsTheFirstPatternsExtension) {
    const struct {
        const char* filter;
        const char* extension;
    } cases[] = {{"PNG picture 2\u00d7 (*.png)", "png"},
                 {"Statrix files (*.statrix *.stx)", "statrix"},
                 {"All files (*.*)", ""},
                 {"All files (*)", ""},
                 {"No pattern", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FilterExtension(QString::fromUtf8(c.filter)).toStdString(), c.extension)
            << c.filter;
}

TEST(ProgramFolder, IsTheExecutablesFolderWithATrailingSeparator) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(QDir(QString::fromStdString(folder)).canonicalPath(),
              QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

} // namespace
} // namespace statrix
