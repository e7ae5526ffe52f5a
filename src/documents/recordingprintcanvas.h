// RecordingPrintCanvas: a print job that paints nothing and keeps every page's texts, rules and
// pictures with their positions, so the print layout can be checked without a printer or fonts.
// Its font is fixed-pitch: every character is CharWidth units wide and LineHeight high.
#pragma once

#include "documents/printcanvas.h"

#include <string>
#include <vector>

namespace statrix {

class RecordingPrintCanvas : public PrintCanvas {
public:
    // A page of A4 at 600 dots per inch less margins, a character of a 10 point font.
    static constexpr int CharWidth = 50;
    static constexpr int LineHeight = 94;

    struct PlacedText {
        int x = 0, y = 0;
        std::string text;
        bool bold = false;
        Rgb colour;
    };
    struct PlacedFill {
        int x = 0, y = 0, width = 0, height = 0;
        Rgb colour;
    };
    struct PlacedRule {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        RuleWeight weight = RuleWeight::Heavy;
    };
    struct PlacedPicture {
        int x = 0, y = 0, width = 0, height = 0;
        int pictureWidth = 0, pictureHeight = 0;
        int primitives = 0; // what the drawing put on the picture
    };
    struct Page {
        std::vector<PlacedText> texts;
        std::vector<PlacedFill> fills;
        std::vector<PlacedRule> rules;
        std::vector<PlacedPicture> pictures;
        // The first text equal to `text`, or nullptr.
        const PlacedText* Find(const std::string& text) const;
    };

    explicit RecordingPrintCanvas(int pageWidth = 4560, int pageHeight = 6660)
        : width_(pageWidth), height_(pageHeight), pages_(1) {}

    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view) const override { return LineHeight; }

    void NewPage() override { pages_.emplace_back(); }
    void Text(int x, int y, std::string_view text, bool bold, Rgb colour) override {
        pages_.back().texts.push_back({x, y, std::string(text), bold, colour});
    }
    void Fill(int x, int y, int width, int height, Rgb colour) override {
        pages_.back().fills.push_back({x, y, width, height, colour});
    }
    void Rule(int x1, int y1, int x2, int y2, RuleWeight weight) override {
        pages_.back().rules.push_back({x1, y1, x2, y2, weight});
    }
    void Picture(int x, int y, int width, int height, int pictureWidth, int pictureHeight,
                 const std::function<void(graphs::Canvas&)>& draw) override;

    const std::vector<Page>& Pages() const { return pages_; }

private:
    int width_;
    int height_;
    std::vector<Page> pages_;
};

} // namespace statrix
