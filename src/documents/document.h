// Workspace documents (".statrix", older ".stx"): a line file of tagged sections that keeps the
// input table, the result setting rows, the decimals, the factorial table, the mode, the
// interaction list, the DOE ANOVA table, the display selections, the GRR settings, the options
// and the Weibull suspension marks. The computed results are not stored: reading ends with a
// recalculation that computes them again.
#pragma once

#include "documents/documentstate.h"
#include "documents/textfile.h"
#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "workspace/workspace.h"

#include <string>
#include <string_view>

namespace statrix {

// The most lines a document reader takes from a file.
constexpr size_t MaxDocumentLines = 30049;
// Row lines of the two interaction sections for a list of up to 99 rows: the Interactions
// window's grid rows 1 to 99 and the row after them. A longer list writes all its rows and one
// more; the reader takes any number of rows.
constexpr int InteractionDocumentRows = 100;

struct DocumentResult {
    bool ok = true;
    // Why the file could not be read or written when !ok. When ok, a read may still say what part
    // of the document did not fit and was left out; the document is open all the same.
    std::string message;
    // After a read: the message naming the columns whose "Max Tol." is below "Min Tol." (they
    // show no capability figures), empty when there are none. The recalculation reports such
    // columns when a tolerance is edited so; a document opened with them says it once here.
    std::string swappedTolerances;
};

// The document text of the workspace: sections 1 to 18, UTF-8, every line ended by CR LF. The
// extents are those of the last recalculation.
std::string DocumentText(const Workspace& ws, const DocumentState& doc);

// Writes the document to `doc.DocumentName` atomically; an empty name is refused (the caller
// asks for a name first).
DocumentResult WriteDocument(const Workspace& ws, const DocumentState& doc);
// The same to another path ("Save as"); the document keeps its name until this succeeds.
DocumentResult WriteDocumentTo(const Workspace& ws, const DocumentState& doc,
                               const std::string& path);

// Reads `doc.DocumentName` into the workspace. When the file cannot be read the workspace is
// left untouched; otherwise it is reset, filled section by section and recalculated. A bad
// line stops the reading where it stands (not ok): what was read stays and the message names the
// line; so does a file longer than the line limit. Cells beyond a table are left out with a
// message, and the reading goes on (ok).
DocumentResult ReadDocument(Workspace& ws, DocumentState& doc, const TextMeasure& resultFont,
                            const RecalcHooks& hooks = {});

// The same on the file's bytes; `fileName` is the name the messages use.
DocumentResult ReadDocumentBytes(Workspace& ws, DocumentState& doc, std::string_view bytes,
                                 const std::string& fileName, const TextMeasure& resultFont,
                                 const RecalcHooks& hooks = {});

// The same on lines kept from a file (KeptLines::FromFile with MaxDocumentLines).
DocumentResult ReadDocumentLines(Workspace& ws, DocumentState& doc, KeptLines lines,
                                 const std::string& fileName, const TextMeasure& resultFont,
                                 const RecalcHooks& hooks = {});

// Mode digits of the "<%DOE%>" section: Basic "0", DOE "1", GRR "2", Weibull "3".
char ModeDigit(StatMode mode);

// Whole number text (surrounding blanks and a sign allowed) as an int; false when the text is
// not one or is out of range.
bool ParseWholeNumber(std::string_view text, int& value);

} // namespace statrix
