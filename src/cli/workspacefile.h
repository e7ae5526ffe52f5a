// Opening a document or CSV file for the commands that work on a whole workspace.
#pragma once

#include "cli/arguments.h"
#include "documents/documentstate.h"
#include "numeric/numbertext.h"
#include "workspace/workspace.h"

#include <memory>
#include <string>

namespace statrix::cli {

struct OpenedWorkspace {
    std::unique_ptr<Workspace> ws; // null when the file could not be read
    DocumentState doc;
    std::string error; // why the file could not be read
};

// The sheet of a workbook to read ("--sheet NAME|NUMBER", default the first) and its cells
// ("--range B3:F200", for print "--sheet-range"; default the used range).
inline const OptionSpec kSheetOption{"--sheet", true};
inline const OptionSpec kRangeOption{"--range", true};
inline const OptionSpec kSheetRangeOption{"--sheet-range", true};
struct SheetOptions {
    std::string sheet;
    std::string range;
};
SheetOptions ReadSheetOptions(const CommandLine& cl, const OptionSpec& rangeOption = kRangeOption);

// Reads a document (.statrix, .stx), a CSV file (.csv, .txt, .tsv) or a sheet of a workbook
// (.xlsx, .xlsm, .ods, .xls; `header` when the first line or row holds the names) into a fresh
// workspace recalculated as the window does, then applies `decimals` when given. Import warnings
// go to stderr as "statrix-cli COMMAND: ...".
OpenedWorkspace OpenWorkspaceFile(const char* command, const std::string& file, bool header,
                                  const std::string& decimals, const TextMeasure& font,
                                  const SheetOptions& sheet = {});

} // namespace statrix::cli
