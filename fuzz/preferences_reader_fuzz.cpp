// Fuzz target: any bytes read as the preferences file. Every setting must stay in its range.
#include "documents/preferences.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace statrix;

// Reads each input into one workspace, built on the first call and reused, then traps if the
// result or the checked settings break their rules.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FixedWidthMeasure font;
    static const std::unique_ptr<Workspace> ws = [] {
        auto w = std::make_unique<Workspace>();
        InitialiseWorkspace(*w);
        return w;
    }();
    // The workspace outlives the call, so without this reset values from an earlier input could
    // cause a trap this input alone would not reproduce.
    ws->settings = WorkspaceSettings{};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PreferencesResult result = ReadPreferencesBytes(*ws, bytes, font);
    // Traps on success with a message as well as on failure without one.
    if (result.ok != result.message.empty()) __builtin_trap();
    const WorkspaceSettings& s = ws->settings;
    // The highest selector accepted is ResultGroupItems - 1.
    for (const int item : s.resultSelectors)
        if (item < 0 || item >= ResultGroupItems) __builtin_trap();
    if (s.graphKind < 0 || s.graphKind > 3) __builtin_trap();
    return 0;
}
