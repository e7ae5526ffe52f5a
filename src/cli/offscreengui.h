// The GUI application of the commands that draw (graph, print): fonts and pictures need one.
#pragma once

#include <QGuiApplication>

#include <optional>

namespace statrix::cli {

// The GUI application that fonts and pictures need, on the offscreen platform when no display
// was asked for; an application already running is used as it is. Lives as long as the object.
class OffscreenGui {
public:
    OffscreenGui();

private:
    std::optional<QGuiApplication> app_;
};

} // namespace statrix::cli
