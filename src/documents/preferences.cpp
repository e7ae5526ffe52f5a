#include "documents/preferences.h"

#include "documents/document.h"
#include "pipeline/recalculate.h"
#include "workspace/modes.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>

namespace statrix {

const char* const kPreferencesFileName = "statrix.ini";

namespace {

// Indexed by result selector: selector 0 has the tag Calc9 and selector 11 has Calc20. The writer
// and the reader both walk this table, which keeps them in step.
const char* const kCalcTags[ResultSelectorCount] = {
    "<%Calc9%>",  "<%Calc10%>", "<%Calc11%>", "<%Calc12%>", "<%Calc13%>", "<%Calc14%>",
    "<%Calc15%>", "<%Calc16%>", "<%Calc17%>", "<%Calc18%>", "<%Calc19%>", "<%Calc20%>"};

std::string PreferencesPath(const std::string& folder) {
    return QDir(QString::fromStdString(folder)).filePath(kPreferencesFileName).toStdString();
}

} // namespace

std::string PreferencesText(const WorkspaceSettings& s) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    line("<%Decimals%>");
    line(std::to_string(s.decimals));
    for (int i = 0; i < ResultSelectorCount; ++i) {
        line(kCalcTags[i]);
        line(std::to_string(s.resultSelectors[static_cast<size_t>(i)]));
    }
    line("<%Graph%>");
    line(s.showGraph ? "1" : "0");
    line("<%Result%>");
    line(s.showResult ? "1" : "0");
    line("<%Graphs%>");
    line(std::to_string(s.graphKind));
    line("<%End%>");
    return out;
}

PreferencesResult SavePreferences(const Workspace& ws, const std::string& folder) {
    const QString dir = QString::fromStdString(folder);
    // mkpath also succeeds when the folder is already there, so only a real failure ends the
    // saving here.
    if (!QDir().mkpath(dir)) return {false, "Cannot create the folder \"" + folder + "\"."};
    const WriteResult written =
        WriteFileAtomically(PreferencesPath(folder), PreferencesText(ws.settings));
    return {written.ok, written.message};
}

namespace {

// The file holds 31 short lines; a line or a file far beyond them is no preferences file, and
// only MaxPreferenceLines lines are read at all, so a huge file costs no more than they do.
constexpr ReadCaps kPreferenceCaps{4096, 512 * 1024};

PreferencesResult ReadPreferenceLines(Workspace& ws, const KeptLines& L,
                                      const TextMeasure& resultFont) {
    if (!L.ok) return {false, L.message};
    auto line = [&L](size_t p) -> std::string {
        return p >= 1 ? std::string(L.Line(p - 1)) : std::string();
    };
    // A whole number from lo to hi on line p; otherwise the reading stops with a message.
    PreferencesResult result;
    auto choice = [&](size_t p, const std::string& what, int lo, int hi, int& target) {
        int value = 0;
        const std::string t = line(p);
        if (!ParseWholeNumber(t, value) || value < lo || value > hi) {
            result.ok = false;
            result.message = "Line " + std::to_string(p) + " of \"" + kPreferencesFileName +
                             "\": \"" + t + "\" is not " +
                             (ParseWholeNumber(t, value) ? "a valid choice" : "a whole number") +
                             " (" + what + ").";
            return false;
        }
        target = value;
        return true;
    };
    size_t p = 1;
    if (line(1) == "<%Decimals%>") {
        SetDecimals(ws, line(2), resultFont);
        p = 3;
    }
    for (int i = 0; i < ResultSelectorCount; ++i) {
        if (line(p) != kCalcTags[i]) continue;
        if (!choice(p + 1, "result group " + std::to_string(i + 1), 0, ResultGroupItems - 1,
                    ws.settings.resultSelectors[static_cast<size_t>(i)]))
            return result;
        p += 2;
    }
    if (line(p) == "<%Graph%>") {
        ws.settings.showGraph = line(p + 1) == "1";
        p += 2;
    }
    if (line(p) == "<%Result%>") {
        ws.settings.showResult = line(p + 1) == "1";
        p += 2;
    }
    // Basic mode offers four graph kinds; a fifth ("DOE", saved in another mode) falls back to the
    // last one, as the selector itself does.
    if (line(p) == "<%Graphs%>" && choice(p + 1, "Graphs", 0, 4, ws.settings.graphKind) &&
        ModeOf(ws).foldsStoredDoeGraph)
        ws.settings.graphKind = std::min(ws.settings.graphKind, 3);
    return result;
}

} // namespace

PreferencesResult ReadPreferencesBytes(Workspace& ws, std::string_view bytes,
                                       const TextMeasure& resultFont) {
    return ReadPreferenceLines(ws,
                               KeptLines::FromBytes(bytes, MaxPreferenceLines, false,
                                                    kPreferenceCaps, kPreferencesFileName),
                               resultFont);
}

PreferencesResult LoadPreferences(Workspace& ws, DocumentState& doc, const std::string& folder,
                                  const TextMeasure& resultFont, const RecalcHooks& hooks) {
    ResetWorkspaceAndDocument(ws, doc);
    PreferencesResult result;
    const std::string path = PreferencesPath(folder);
    if (QFileInfo::exists(QString::fromStdString(path)))
        result = ReadPreferenceLines(
            ws, KeptLines::FromFile(path, MaxPreferenceLines, false, kPreferenceCaps), resultFont);
    // The reset emptied the result table, labels included, and the file may have chosen other
    // groups: everything is recalculated with the settings now in force.
    Recalculate(ws, doc, resultFont, hooks);
    return result;
}

} // namespace statrix
