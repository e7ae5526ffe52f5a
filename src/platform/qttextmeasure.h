// Text widths in a Qt font, for fitting numbers into grid columns.
#pragma once

#include "numeric/numbertext.h"

#include <QFont>
#include <QFontMetrics>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace statrix {

// Measuring a text shapes it (about a microsecond a number); the result table measures the same
// few thousand texts at every recalculation, so each width is kept once measured. For use on one
// thread.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QFont& font) : metrics_(font) {}
    void SetFont(const QFont& font) {
        metrics_ = QFontMetrics(font);
        widths_.clear();
    }
    int TextWidth(std::string_view text) const override;

private:
    // Looked up by string_view, without making a string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // Enough for every text of a full result table and the input cells in view; beyond it the
    // widths start again from nothing.
    static constexpr std::size_t kKeptWidths = 1 << 16;

    QFontMetrics metrics_;
    mutable std::unordered_map<std::string, int, Hash, std::equal_to<>> widths_;
};

} // namespace statrix
