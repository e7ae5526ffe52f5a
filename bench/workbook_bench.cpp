// Speed of importing a workbook sheet: 250 named columns of 10000 numbers at full precision
// (shortest round-trip texts of 16 to 17 digits, about 100 MB of sheet XML, deflated), written
// once per run into the temporary folder.
//
//   ReadXlsxSheet        the sheet read from the archive into the import's grid alone
//   ImportXlsxWithNames  the sheet read from the archive and imported with a name row, with the
//                        recalculation that ends every import
//
// Medians over repetitions: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "documents/sheetimport.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>

namespace statrix {
namespace {

// Writes a workbook as hand-built XML parts zipped with libzip, then times reading it back.
// WorkbookFile packs the text from SheetXml and keeps the path in a function static, so the first
// benchmark to run pays for the generation before its timed loop and both read the same file.
// ReadXlsxSheet stops at the grid, while ImportXlsxWithNames hands the grid to ImportSheet on one
// workspace shared by its iterations.
const FixedWidthMeasure kFont;
constexpr int kColumns = 250;
constexpr int kRows = MaxDataRows;

// Row 1 carries the names C1, C2 and so on as inline strings, which spares the archive a
// shared-strings part; the kRows number rows follow as rows 2 to kRows + 1.
std::string SheetXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<sheetData>";
    char number[32];
    for (int r = 1; r <= kRows + 1; ++r) {
        xml += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 1; c <= kColumns; ++c) {
            const std::string ref = ColumnLetters(c) + std::to_string(r);
            if (r == 1) {
                xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>C" + std::to_string(c) +
                       "</t></is></c>";
                continue;
            }
            // The remainder lies in 0 to 99999, so values run from 10 to about 18.1, and the
            // division gives them long fractions. For r = 2, c = 1: 15838 + 104729 = 120567,
            // remainder 20567, value about 11.666.
            const double v =
                10.0 + static_cast<double>((r * 7919 + c * 104729) % 100000) / 12345.678;
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double. It adds no terminating zero, so the string must be built from the returned
            // end.
            const auto [end, ec] = std::to_chars(number, number + sizeof number, v);
            xml += "<c r=\"" + ref + "\"><v>" + std::string(number, end) + "</v></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

const std::string& WorkbookFile() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "statrix-bench-250x10000.xlsx").string();
        std::filesystem::remove(p);
        int error = 0;
        zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        // Static because zip_source_buffer, called with 0 as its last argument, neither copies nor
        // frees the bytes: they must stay alive until zip_close. The rId1 in the workbook part has
        // to match the Id in its rels part, whose target is relative to xl/.
        static const std::string parts[][2] = {
            {"_rels/.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
             "relationships\"><Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/"
             "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>"},
            {"xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
             "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
             "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "</Relationships>"},
            {"xl/worksheets/sheet1.xml", SheetXml()},
        };
        for (const auto& part : parts) {
            zip_source_t* source = zip_source_buffer(z, part[1].data(), part[1].size(), 0);
            zip_file_add(z, part[0].c_str(), source, ZIP_FL_OVERWRITE);
        }
        // The parts are read, deflated and written to disk only here; zip_file_add merely queues
        // them.
        zip_close(z);
        return p;
    }();
    return path;
}

void ReadXlsxSheet(benchmark::State& state) {
    const std::string& path = WorkbookFile();
    for (auto _ : state) {
        const SheetGrid grid = ReadSheetForImport(path, 0, nullptr);
        // The expected count includes the name row: 250 x 10001 = 2500250 cells.
        if (!grid.ok || grid.cells.size() != size_t{kColumns} * (kRows + 1))
            state.SkipWithError("the sheet was not read");
        benchmark::DoNotOptimize(grid.cells.data());
    }
}
BENCHMARK(ReadXlsxSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportXlsxWithNames(benchmark::State& state) {
    const std::string& path = WorkbookFile();
    // Set up outside the loop, so the first recalculation of the empty workspace is not timed.
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    Recalculate(*ws, kFont);
    DocumentState doc;
    for (auto _ : state) {
        const SheetGrid grid = ReadSheetForImport(path, 0, nullptr);
        const std::string message = ImportSheet(*ws, doc, grid, true, kFont);
        // An empty message from ImportSheet counts as success.
        if (!grid.ok || !message.empty()) state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(ws->data.CellValuesBackup(kColumns, kRows + 1));
    }
}
BENCHMARK(ImportXlsxWithNames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace statrix
