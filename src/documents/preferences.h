// The preferences file "statrix.ini": the decimals, the twelve result group selectors, the
// "Graph" and "Result" boxes and the graph kind, as 31 tagged lines (the tags of the workspace
// document). Written by "Save Preferences", read once at start-up.
#pragma once

#include "documents/documentstate.h"
#include "documents/textfile.h"
#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "workspace/workspace.h"

#include <string>
#include <string_view>

namespace statrix {

extern const char* const kPreferencesFileName; // "statrix.ini"
constexpr size_t MaxPreferenceLines = 99;

struct PreferencesResult {
    bool ok = true;
    std::string message; // what the window shows when !ok
};

// The 31 lines of the file, CR LF.
std::string PreferencesText(const WorkspaceSettings& settings);

// Writes `folder`/statrix.ini, creating the folder when it does not exist. `folder` is the
// program's own folder inside the user's application-data folder.
PreferencesResult SavePreferences(const Workspace& ws, const std::string& folder);

// Resets the workspace and the document's DOE state, then reads `folder`/statrix.ini into
// ws.settings when the file exists; no file leaves the defaults without a message. A value that
// is not a whole number stops the reading; the settings read before it stay. Ends with a
// recalculation, so that the result table (emptied by the reset) shows the groups of the
// settings now in force.
PreferencesResult LoadPreferences(Workspace& ws, DocumentState& doc, const std::string& folder,
                                  const TextMeasure& resultFont, const RecalcHooks& hooks = {});

// The reading step on the file's bytes (without the reset).
PreferencesResult ReadPreferencesBytes(Workspace& ws, std::string_view bytes,
                                       const TextMeasure& resultFont);

} // namespace statrix
