// The pages of a print job as the print layout sees them: the size of a page's printable area,
// the metrics of the print font (a proportional sans serif, 10 points) and the few things the
// layout draws on a page: coloured text, filled cell backgrounds, rules and graph pictures. The
// printer and the PDF writer paint them; a recording stand-in keeps them for the tests.
#pragma once

#include "canvas/canvas.h"
#include "workspace/cellstyle.h"

#include <functional>
#include <string_view>

namespace statrix {

// The page and its font, measured in device units (printer dots; 1/600 inch in a PDF file).
class PageMeasure {
public:
    virtual ~PageMeasure() = default;
    // The printable area of a page; (0, 0) is its top left corner.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // Width and height of a text in the print font.
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;
};

// Heavy rules (a pen 4 units wide, black) frame the headings; light rules (thin, grey) part the
// rows of a table.
enum class RuleWeight { Heavy, Light };

// A print job in progress. The first page exists when the job starts; the job ends when the
// canvas is finished by its owner.
class PrintCanvas : public PageMeasure {
public:
    // Ends the current page and starts the next one.
    virtual void NewPage() = 0;
    // Text in the print font with its top left corner at (x, y), in `colour`.
    virtual void Text(int x, int y, std::string_view text, bool bold = false,
                      Rgb colour = Rgb{0, 0, 0}) = 0;
    // The box (x, y, width, height) filled with `colour`, without an outline: a cell's
    // background, painted before its text.
    virtual void Fill(int x, int y, int width, int height, Rgb colour) = 0;
    virtual void Rule(int x1, int y1, int x2, int y2, RuleWeight weight) = 0;
    // A graph picture of pictureWidth x pictureHeight pixels, drawn by `draw` as on the screen,
    // shown scaled into the box (x, y, width, height) of the page.
    virtual void Picture(int x, int y, int width, int height, int pictureWidth, int pictureHeight,
                         const std::function<void(graphs::Canvas&)>& draw) = 0;
};

} // namespace statrix
