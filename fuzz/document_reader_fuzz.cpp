// Fuzz target: any bytes read as a workspace document. The reader must stop at the last line,
// keep the workspace in a state the recalculation accepts, and report every problem.
#include "documents/document.h"
#include "workspace/fixedwidthmeasure.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace statrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FixedWidthMeasure font;
    static const std::unique_ptr<Workspace> ws = [] {
        auto w = std::make_unique<Workspace>();
        InitialiseWorkspace(*w);
        return w;
    }();
    static DocumentState doc;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DocumentResult result = ReadDocumentBytes(*ws, doc, bytes, "fuzz.statrix", font);
    // A refused file always says why; an opened one may carry a note on what was left out.
    if (!result.ok && result.message.empty()) __builtin_trap();
    // Whatever was read can be written again.
    (void)DocumentText(*ws, doc);
    return 0;
}
