/*
 * Picks Qt's offscreen platform where none was chosen, then starts a GUI application unless one
 * exists already.
 */
#include "cli/offscreengui.h"

namespace statrix::cli {

OffscreenGui::OffscreenGui() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication refers to argc and argv for its whole life, so they must outlast this
    // constructor.
    static int argc = 1;
    static char arg0[] = "statrix-cli";
    static char* argv[] = {arg0, nullptr};
    if (QGuiApplication::instance() == nullptr) app_.emplace(argc, argv);
}

} // namespace statrix::cli
