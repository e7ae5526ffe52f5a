// statrix: the desktop program. Creates the main window with the real desktop services and
// loads the statistical tables from the program's folder.
#include "numeric/tables.h"
#include "platform/folders.h"
#include "platform/widgets/desktopplatform.h"
#include "workspace/ui/tform1.h"

#include <QApplication>
#include <QStringList>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Statrix"));

    statrix::DesktopPlatform desktop;
    statrix::TForm1 form(desktop.platform);
    desktop.SetParentWindow(&form);

    // The statistical tables live beside the executable; a missing or damaged file leaves
    // the built-in values in place and says so.
    for (const std::string& message :
         statrix::LoadStatisticalTables(std::filesystem::path(statrix::ProgramFolder())))
        desktop.messages.Information("Statrix", message);

    // An optional document named on the command line. Documents are not read yet; the
    // argument is accepted and left alone so that starting "statrix file.statrix" works.
    const QStringList arguments = QApplication::arguments();
    (void)arguments;

    form.show();
    return QApplication::exec();
}
