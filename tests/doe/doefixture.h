// A workspace in DOE mode with helpers to fill the factorial table and the responses.
#pragma once

#include "factorial/doestate.h"
#include "workspace/workspace.h"
#include "workspace/workspaceactions.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace statrix::testing {

inline std::unique_ptr<Workspace> DoeWorkspace() {
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    ws->settings.mode = ModeDoe;
    ApplyModeShape(*ws);
    return ws;
}

// Run i (from 1) of `runs` into row i + 1, factor n (from 1) into column n.
inline void SetRuns(Workspace& ws, const std::vector<std::vector<std::string>>& runs) {
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (std::size_t n = 0; n < runs[i].size(); ++n)
            ws.tables.FactorialTable.SetCell(static_cast<int>(n) + 1, static_cast<int>(i) + 2,
                                             runs[i][n]);
}

// A response as the reading step leaves it: parsed value and "holds a number".
inline void SetResponse(Workspace& ws, int column, int row, double value) {
    ws.data.CellValuesBackup(column, row) = value;
    ws.data.CellTextCache.SetHasNumber(column, row, true);
}

inline InteractionRow Interaction(const std::string& a, int columnA, const std::string& b,
                                  int columnB) {
    InteractionRow row;
    row.name1 = a;
    row.name2 = b;
    row.column1 = columnA;
    row.column2 = columnB;
    return row;
}

// A scratch folder removed with the object.
class TempFolder {
public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("statrix_doe_" + std::to_string(::getpid()) + "_" + std::to_string(++count_))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ / name, std::ios::binary) << content;
        return path_ / name;
    }

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

} // namespace statrix::testing
