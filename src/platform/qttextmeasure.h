// Text widths in a Qt font, for fitting numbers into grid columns.
#pragma once

#include "numeric/numbertext.h"

#include <QFont>
#include <QFontMetrics>

namespace statrix {

class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font) : metrics_(font) {}
    void SetFont(const QFont& font) { metrics_ = QFontMetrics(font); }
    int TextWidth(std::string_view text) const override;

private:
    QFontMetrics metrics_;
};

} // namespace statrix
