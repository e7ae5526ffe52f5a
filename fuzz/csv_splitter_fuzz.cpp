// Fuzz target: CSV files and row lines. Splitting must never fail, and any two cell texts
// written with quoting come back from the splitter unchanged.
#include "documents/csv.h"
#include "documents/fields.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace statrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CsvImport csv = ParseCsv(bytes);
    if (csv.RowCount() > MaxImportLines) __builtin_trap();

    // Round trip: the input cut in two cell texts, quoted as the writers quote them.
    const size_t half = size / 2;
    const std::string a(bytes.substr(0, half));
    const std::string b(bytes.substr(half));
    for (const char sep : {',', ';', '\t'}) {
        const std::string line = QuoteField(a, true, sep) + sep + QuoteField(b, false, sep) + sep;
        const auto fields = SplitFields(line, sep);
        if (fields.size() != 3 || fields[0] != a || fields[1] != b || !fields[2].empty())
            __builtin_trap();
    }
    return 0;
}
