// Opening a document or CSV file for the commands that work on a whole workspace.
#pragma once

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

// Reads a document (.statrix, .stx) or a CSV file (.csv, .txt, .tsv; `header` when its first
// line holds the names) into a fresh workspace recalculated as the window does, then applies
// `decimals` when given. Import warnings go to stderr as "statrix-cli COMMAND: ...".
OpenedWorkspace OpenWorkspaceFile(const char* command, const std::string& file, bool header,
                                  const std::string& decimals, const TextMeasure& font);

} // namespace statrix::cli
