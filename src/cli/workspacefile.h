// Opening a document or CSV file for the commands that work on a whole workspace.
#pragma once

#include "documents/documentstate.h"
#include "numeric/numbertext.h"
#include "workspace/workspace.h"

#include <QGuiApplication>

#include <memory>
#include <optional>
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

// The GUI application that fonts and pictures need, on the offscreen platform when no display
// was asked for; an application already running is used as it is. Lives as long as the object.
class OffscreenGui {
public:
    OffscreenGui();

private:
    std::optional<QGuiApplication> app_;
};

} // namespace statrix::cli
