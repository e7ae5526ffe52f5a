// Text widths in a Qt font, for fitting numbers into grid columns.
#include "platform/qttextmeasure.h"

#include <QString>

namespace statrix {

int QtTextMeasure::TextWidth(std::string_view text) const {
    if (const auto kept = widths_.find(text); kept != widths_.end()) return kept->second;
    const int width = metrics_.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (widths_.size() >= kKeptWidths) widths_.clear();
    widths_.emplace(text, width);
    return width;
}

} // namespace statrix
