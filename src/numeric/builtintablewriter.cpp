// The build step that turns the built-in statistical tables into constants: runs
// BuiltInStatisticalTables() and writes a C++ source defining CompiledStatisticalTables() with
// every value as a hexadecimal floating literal, which the compiler reads back exactly, bit for
// bit. Starting a program then costs no table computation (its 411 F quantiles took about a
// tenth of a small command's run).
//
//   statrix-builtin-table-writer OUT.cpp
#include "numeric/tables.h"

#include <cstdio>

namespace {

template <typename Rows> void WriteRows(std::FILE* out, const char* name, const Rows& rows) {
    std::fprintf(out, "    // %s\n    {{\n", name);
    for (const auto& row : rows) {
        std::fputs("        {{", out);
        for (std::size_t i = 0; i < row.size(); ++i)
            std::fprintf(out, "%s%a", i == 0 ? "" : (i % 4 == 0 ? ",\n          " : ", "), row[i]);
        std::fputs("}},\n", out);
    }
    std::fputs("    }},\n", out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: statrix-builtin-table-writer OUT.cpp\n", stderr);
        return 2;
    }
    const statrix::StatisticalTableSet t = statrix::BuiltInStatisticalTables();
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("// Written by statrix-builtin-table-writer from BuiltInStatisticalTables().\n"
               "#include \"numeric/tables.h\"\n\n"
               "namespace statrix {\n\n"
               "namespace {\n"
               "constexpr StatisticalTableSet kCompiled{\n",
               out);
    WriteRows(out, "normal tail", t.normalTail);
    WriteRows(out, "Anderson-Darling", t.andersonDarling);
    WriteRows(out, "variance ratios", t.varianceRatio);
    std::fputs("};\n"
               "} // namespace\n\n"
               "const StatisticalTableSet& CompiledStatisticalTables() {\n"
               "    return kCompiled;\n"
               "}\n\n"
               "} // namespace statrix\n",
               out);
    return std::fclose(out) == 0 ? 0 : 1;
}
