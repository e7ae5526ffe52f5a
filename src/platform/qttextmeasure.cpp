// Text widths in a Qt font, for fitting numbers into grid columns.
#include "platform/qttextmeasure.h"

#include <QString>

namespace statrix {

int QtTextMeasure::TextWidth(std::string_view text) const {
    return metrics_.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace statrix
