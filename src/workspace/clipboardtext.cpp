// Clipboard text of tables: writing tab-separated lines ended by CR LF, and reading them back
// as a block of fields.
#include "workspace/clipboardtext.h"

namespace statrix {

void ClipboardTextWriter::Cell(std::string_view text) {
    if (lineStarted_) text_ += '\t';
    text_ += text;
    lineStarted_ = true;
}

void ClipboardTextWriter::EndLine() {
    text_ += "\r\n";
    lineStarted_ = false;
}

ClipboardBlock::ClipboardBlock(std::string_view text) : text_(text) {
    const size_t size = text.size();
    size_t begin = 0;
    int fields = 1;
    auto endLine = [&](size_t end) {
        lines_.push_back({begin, end});
        columns_ = std::max(columns_, fields);
        fields = 1;
    };
    for (size_t i = 0; i < size; ++i) {
        const char ch = text[i];
        if (ch == '\t') {
            ++fields;
        } else if (ch == '\r') {
            endLine(i);
            if (i + 1 < size && text[i + 1] == '\n') ++i; // CR LF is one line break
            begin = i + 1;
        } else if (ch == '\n') {
            endLine(i); // a lone LF (text from Unix programs) ends a line as well
            begin = i + 1;
        }
    }
    // A last line without a line break keeps its fields.
    if (begin < size) endLine(size);
}

} // namespace statrix
