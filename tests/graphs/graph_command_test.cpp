// statrix-cli graph: argument checking, the pictures it writes for documents and CSV files, and
// its refusal to write a picture of a column that gives no graph.
#include "cli/arguments.cpp"
#include "cli/graph_command.cpp"
#include "cli/offscreengui.cpp"
#include "cli/workspacefile.cpp"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Runs the graph command inside the test process by calling RunGraph with an argument list, then
// checks the exit code and the file left on disk. The expected codes are 0 for a written picture,
// 1 for input that gives no graph or an output path that cannot be written, and 2 for wrong
// arguments. One offscreen Qt application serves the whole suite, while each test gets a fixture
// object, and so a temporary folder, of its own for its CSV files and pictures.
class GraphCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt allows one application object per process, so an existing one is kept.
        if (QGuiApplication::instance() != nullptr) return;
        // Qt picks its platform plugin while the application is constructed, so this must come
        // first; the offscreen plugin needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication refers to argc and argv for its whole life, so they are static like the
        // application itself. The null entry ends argv as it does in main.
        static int argc = 1;
        static char arg0[] = "graph_command_test";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication app(argc, argv);
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Binary mode keeps each "\n" a single byte on every platform.
    std::string WriteCsv(const char* name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

    // Deleted with its contents when the fixture object goes, so file names such as d.csv can
    // recur from test to test.
    QTemporaryDir dir;
};

TEST_F(GraphCommand, BadArgumentsAreUsageErrors) {
    const std::string csv = WriteCsv("d.csv", "1\n2\n3\n");
    const std::string out = Path("out.png");
    // Each entry is wrong in one respect. Column letters count in base 26, so IP is 9 * 26 + 16 =
    // 250 and IQ is 251, one too far. The width of 2501 is refused for its product with the scale:
    // 2501 * 4 = 10004 image pixels.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--kind", "histogram", "--column", "A", csv},             // no -o
        {"--kind", "pie", "--column", "A", csv, "-o", out},        // unknown kind
        {"--kind", "histogram", "--column", "IQ", csv, "-o", out}, // beyond "IP"
        {"--kind", "histogram", "--column", "A1", csv, "-o", out}, // not letters
        {"--kind", "histogram", "--column", "A", "--width", "50", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--height", "x", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--width", "0", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--width", "-600", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--height", "99999999999", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--scale", "0", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--scale", "-2", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--scale", "3", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--scale", "8", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--scale", "2.0", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", "--scale", "two", csv, "-o", out},
        // more than 10000 pixels a side
        {"--kind", "histogram", "--column", "A", "--width", "2501", "--scale", "4", csv, "-o", out},
        // the scale is for PNG pictures only
        {"--kind", "histogram", "--column", "A", "--scale", "2", csv, "-o", Path("out.svg")},
        {"--kind", "correlation", "--column", "A", "--compare", "CV", csv, "-o", out},
        {"--kind", "histogram", "--column", "A", csv, csv, "-o", out}, // two files
        {"--kind", "histogram", "--column", "A", "--bogus", csv, "-o", out},
        {"--kind"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(statrix::cli::RunGraph(args), 2) << ::testing::PrintToString(args);
        // The cases share this output path, so a picture written by one of them would also fail
        // those after it.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
    }
}

TEST_F(GraphCommand, WritesThePictureOfEveryKind) {
    const std::string csv =
        WriteCsv("d.csv", "x,y\n1,2\n2,4.1\n3,5.9\n4,8.2\n5,9.8\n6,12.5\n7,13.9\n");
    // The sizes are the defaults, as no width or height is passed. The distribution fit is the
    // square one, 450 on both sides.
    const struct {
        const char* kind;
        int width, height;
    } cases[] = {{"histogram", 600, 450},   {"boxplot", 600, 450}, {"timeseries", 600, 450},
                 {"correlation", 600, 450}, {"dotplot", 600, 450}, {"distfit", 450, 450},
                 {"controlchart", 600, 450}};
    for (const auto& c : cases) {
        const std::string out = Path((std::string(c.kind) + ".png").c_str());
        // Every kind gets the same arguments, so the kinds that compare nothing must accept
        // --compare too. The lower-case b has to find column B.
        EXPECT_EQ(statrix::cli::RunGraph({"--kind", c.kind, "--column", "b", "--compare", "A",
                                          "--header", csv, "-o", out}),
                  0)
            << c.kind;
        const QImage picture(QString::fromStdString(out));
        // A file that is missing or cannot be decoded loads as a null image of size 0 x 0, so this
        // comparison also proves that a readable picture was written.
        EXPECT_EQ(picture.size(), QSize(c.width, c.height)) << c.kind;
    }
    // --scale draws the same picture finer: 2 and 4 image pixels a picture pixel.
    for (const int scale : {2, 4}) {
        const std::string scaled = Path(("scaled" + std::to_string(scale) + ".png").c_str());
        EXPECT_EQ(statrix::cli::RunGraph({"--kind", "histogram", "--column", "A", "--width", "300",
                                          "--height", "200", "--scale", std::to_string(scale), csv,
                                          "-o", scaled}),
                  0);
        // The scale multiplies both sides: 300 x 200 becomes 600 x 400 at 2 and 1200 x 800 at 4.
        EXPECT_EQ(QImage(QString::fromStdString(scaled)).size(), QSize(300, 200) * scale);
    }
    const std::string sized = Path("sized.png");
    EXPECT_EQ(statrix::cli::RunGraph({"--kind", "distfit", "--column", "A", "--width", "300",
                                      "--height", "900", csv, "-o", sized}),
              0);
    // The distribution fit stays square and takes the smaller side: 300 x 900 gives 300 x 300.
    EXPECT_EQ(QImage(QString::fromStdString(sized)).size(), QSize(300, 300));
}

TEST_F(GraphCommand, SvgAndPdfNamesWriteVectorPicturesOfThePicturesSize) {
    const std::string csv = WriteCsv("d.csv", "1\n2\n4\n4\n5\n7\n");
    // The file name's extension chooses the format, in upper case as well as lower. A point is
    // 1/72 inch, hence 640 * 72 / 96 = 480.
    const struct {
        const char* name;
        const char* start;
        const char* size;
    } cases[] = {
        // 640 x 480 pixels at 96 dpi are 480 x 360 points.
        {"h.pdf", "%PDF-", "/MediaBox [0 0 480.000000 360.000000]"},
        {"H.PDF", "%PDF-", "/MediaBox [0 0 480.000000 360.000000]"},
        {"h.svg", "<?xml", "viewBox=\"0 0 640 480\""},
    };
    for (const auto& c : cases) {
        const std::string out = Path(c.name);
        EXPECT_EQ(statrix::cli::RunGraph({"--kind", "histogram", "--column", "A", "--width", "640",
                                          "--height", "480", csv, "-o", out}),
                  0);
        std::ifstream in(out, std::ios::binary);
        // The empty braces make a default iterator, which marks the end of the stream, so the
        // whole file is read.
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Both expected beginnings are five characters long, matching the length cut out here.
        EXPECT_EQ(bytes.substr(0, 5), c.start) << c.name;
        EXPECT_NE(bytes.find(c.size), std::string::npos) << c.name;
    }
    // No graph, no file.
    const std::string flat = WriteCsv("flat.csv", "3\n3\n3\n");
    // The arguments are valid, so three equal values give 1 and not the usage code 2.
    EXPECT_EQ(statrix::cli::RunGraph(
                  {"--kind", "histogram", "--column", "A", flat, "-o", Path("flat.pdf")}),
              1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("flat.pdf"))));
}

TEST_F(GraphCommand, DoeKindDrawsEveryLevelGroupOfADoeDocument) {
    // The folder macro is joined directly to the relative path, so it has to end in a slash.
    const std::string example =
        std::string(STATRIX_SOURCE_DIR) + "examples/doe-3x2-replicated.statrix";
    const std::string out = Path("doe.png");
    // This kind takes the whole document, so no column is named.
    EXPECT_EQ(statrix::cli::RunGraph({"--kind", "doe", example, "-o", out}), 0);
    EXPECT_EQ(QImage(QString::fromStdString(out)).size(), QSize(600, 450));
    // A CSV file opens in Basic mode: no level groups, no picture.
    const std::string csv = WriteCsv("d.csv", "1\n2\n3\n");
    const std::string none = Path("none.png");
    EXPECT_EQ(statrix::cli::RunGraph({"--kind", "doe", "--column", "A", csv, "-o", none}), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(none)));
}

TEST_F(GraphCommand, NoGraphNoPicture) {
    const std::string csv = WriteCsv("flat.csv", "5\n5\n5\n5\n");
    const std::string out = Path("flat.png");
    // No spread; an empty column; a correlation without a compared column; a missing file.
    EXPECT_EQ(statrix::cli::RunGraph({"--kind", "histogram", "--column", "A", csv, "-o", out}), 1);
    // The CSV file fills column A only, which leaves C empty.
    EXPECT_EQ(statrix::cli::RunGraph({"--kind", "boxplot", "--column", "C", csv, "-o", out}), 1);
    EXPECT_EQ(statrix::cli::RunGraph({"--kind", "correlation", "--column", "A", csv, "-o", out}),
              1);
    EXPECT_EQ(statrix::cli::RunGraph(
                  {"--kind", "histogram", "--column", "A", Path("missing.csv"), "-o", out}),
              1);
    // One check covers the four refusals above, since they all name the same output file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
    // An output path that cannot be written.
    const std::string good = WriteCsv("good.csv", "1\n2\n4\n");
    // The folders in this path do not exist, and the command must fail instead of creating them.
    EXPECT_EQ(statrix::cli::RunGraph({"--kind", "histogram", "--column", "A", good, "-o",
                                      Path("no/such/folder/x.png")}),
              1);
}

} // namespace
