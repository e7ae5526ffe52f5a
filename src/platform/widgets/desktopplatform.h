// The real desktop services for the running program, bundled as a Platform.
#pragma once

#include "platform/qtclipboard.h"
#include "platform/qtshell.h"
#include "platform/widgets/widgetfiledialogs.h"
#include "platform/widgets/widgetmessages.h"
#include "platform/widgets/widgetprinters.h"

namespace statrix {

struct DesktopPlatform {
    WidgetMessages messages;
    WidgetFileDialogs files;
    QtClipboard clipboard;
    QtShell shell;
    WidgetPrinters printer;
    Platform platform{messages, files, clipboard, shell, printer};

    DesktopPlatform() = default;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Centres the message boxes and dialogs over `window`.
    void SetParentWindow(QWidget* window) {
        messages.SetParent(window);
        files.SetParent(window);
        printer.SetParent(window);
    }
};

} // namespace statrix
