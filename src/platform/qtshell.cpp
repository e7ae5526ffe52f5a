// Opening files and web addresses with the system's default handler (QDesktopServices).
#include "platform/qtshell.h"

#include <QDesktopServices>
#include <QUrl>

namespace statrix {

bool QtShell::Open(const std::string& target) {
    if (target.empty()) return false;
    const QString text = QString::fromStdString(target);
    // An address with a scheme of two letters or more ("http:", "mailto:") is opened as it
    // stands; anything else, Windows drive paths included, is a local file.
    const QUrl url(text, QUrl::StrictMode);
    const bool isAddress = url.isValid() && url.scheme().size() > 1;
    return QDesktopServices::openUrl(isAddress ? url : QUrl::fromLocalFile(text));
}

} // namespace statrix
