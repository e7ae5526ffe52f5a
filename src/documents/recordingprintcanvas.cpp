// RecordingPrintCanvas: keeps the pages of a print job for the tests.
#include "documents/recordingprintcanvas.h"

#include "canvas/recordingcanvas.h"

namespace statrix {

// Width follows the number of characters, not bytes: "é" takes two bytes in UTF-8 but counts once,
// giving 50 units.
int RecordingPrintCanvas::TextWidth(std::string_view text) const {
    int chars = 0;
    for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80; // UTF-8 lead bytes
    return chars * CharWidth;
}

// The drawing runs at once, on a temporary canvas of the picture's own size; only its count of
// primitives outlives the call.
void RecordingPrintCanvas::Picture(int x, int y, int width, int height, int pictureWidth,
                                   int pictureHeight,
                                   const std::function<void(graphs::Canvas&)>& draw) {
    graphs::RecordingCanvas picture(pictureWidth, pictureHeight);
    draw(picture);
    pages_.back().pictures.push_back({x, y, width, height, pictureWidth, pictureHeight,
                                      static_cast<int>(picture.Primitives().size())});
}

// The pointer leads into the page's `texts`, so text added to that page later may invalidate it.
const RecordingPrintCanvas::PlacedText*
RecordingPrintCanvas::Page::Find(const std::string& text) const {
    for (const PlacedText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

} // namespace statrix
