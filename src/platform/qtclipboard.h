// The system clipboard through QClipboard.
#pragma once

#include "documents/services.h"

namespace statrix {

// Forwards text, images and graph pictures to the application's system clipboard and keeps no
// state of its own.
class QtClipboard : public ClipboardService {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetImage(const QImage& image) override;
    void SetPicture(const QImage& bitmap, const std::string& svg) override;
};

} // namespace statrix
