// statrix-cli print: the PDF it writes (its pages, its fonts) and its refusals.
#include "support/clirun.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace statrix {
namespace {

using testing::RunStatrixCli;

// The macro must end in a slash, since the folder name is joined to it directly; the constant ends
// in one so that file names can be appended.
const QString kExamples = QStringLiteral(STATRIX_SOURCE_DIR "examples/");

// The pages of a PDF file: its page objects ("/Type /Page", not "/Type /Pages").
int PdfPages(const QString& path, QByteArray* bytes = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = file.readAll();
    // The bytes are handed over before the header check, so the caller can inspect a file that is
    // then rejected with -1.
    if (bytes != nullptr) *bytes = data;
    if (!data.startsWith("%PDF-")) return -1;
    int pages = 0;
    for (qsizetype at = data.indexOf("/Type /Page"); at >= 0;
         at = data.indexOf("/Type /Page", at + 1))
        pages += data.mid(at + 11, 1) != "s";
    return pages;
}

TEST(PrintCommandTest, WritesThePrintoutAsPdfPages) {
    QTemporaryDir dir;
    // A column of 130 values: the input table takes three A4 pages of 50-odd rows.
    QFile csv(dir.filePath("long.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Length\n");
    // The remainder is taken before the product, so the values climb from 20 to 21 in steps of
    // 0.125 and start again at 20 with every ninth row.
    for (int r = 0; r < 130; ++r) csv.write(QByteArray::number(20 + r % 9 * 0.125) + "\n");
    // Closing writes out the buffered rows; without it the command could read a shortened file and
    // print fewer pages.
    csv.close();
    const struct {
        QStringList args;
        int pages;
    } cases[] = {
        {{"--what", "input", "--header", dir.filePath("long.csv")}, 3},
        {{kExamples + "basic-study.statrix"}, 1},
        {{"--what", "graphs", kExamples + "basic-study.statrix"}, 1},
        {{"--what", "array", kExamples + "doe-l8-screening.statrix"}, 1},
        {{"--what=results", "--range", "A:B", kExamples + "doe-3x2-replicated.statrix"}, 1},
    };
    for (const auto& c : cases) {
        const QString out = dir.filePath("out.pdf");
        // All cases write to the same path, so the previous PDF is removed first; otherwise a run
        // that wrote nothing could pass on the old pages.
        QFile::remove(out);
        const testing::CliRun run = RunStatrixCli(QStringList{"print", "--pdf", out} + c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        QByteArray bytes;
        EXPECT_EQ(PdfPages(out, &bytes), c.pages) << c.args.join(' ').toStdString();
        EXPECT_TRUE(bytes.contains("LiberationSans"))
            << "the print font, a proportional one, is embedded";
    }
}

TEST(PrintCommandTest, RefusesBadUsageAndDocumentsWithoutWhatIsAsked) {
    QTemporaryDir dir;
    const QString out = dir.filePath("x.pdf");
    const QString basic = kExamples + "basic-study.statrix";
    // An unknown --what, a malformed range or a missing option or FILE gives 2. Asking for the
    // array of a study that has none, a missing document or an output folder that does not exist
    // gives 1.
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"print", basic}, 2},
        {{"print", "--pdf", out, "--what", "tables", basic}, 2},
        {{"print", "--pdf", out, "--range", "A", basic}, 2},
        {{"print", "--pdf", out}, 2},
        {{"print", "--pdf", out, "--what", "array", basic}, 1},
        {{"print", "--pdf", out, dir.filePath("missing.statrix")}, 1},
        {{"print", "--pdf", dir.filePath("no/such/folder/x.pdf"), basic}, 1},
    };
    for (const auto& c : cases) {
        const testing::CliRun run = RunStatrixCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // No case may leave a PDF behind. Nothing deletes the file between cases, so one written
        // by mistake also fails the cases after it.
        EXPECT_FALSE(QFile::exists(out)) << c.args.join(' ').toStdString();
    }
}

} // namespace
} // namespace statrix
