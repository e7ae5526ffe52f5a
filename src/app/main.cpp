// statrix: the desktop program. Loads the statistical tables from the program's folder (the same
// start-up as statrix-cli's), creates
// the main window with the real desktop services and the user's preferences, and hands it the
// document named on the command line.
#include "app/mainwindow.h"
#include "app/responsetimer.h"
#include "platform/folders.h"
#include "platform/widgets/desktopplatform.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QStringList>

#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Statrix"));

    statrix::DesktopPlatform desktop;

    // The statistical tables live beside the executable; a missing or damaged file leaves
    // the built-in values in place and says so.
    for (const std::string& message : statrix::LoadProgramStatisticalTables())
        desktop.messages.Information("Statrix", message);

    statrix::MainWindow form(desktop.platform, statrix::AppDataFolder());
    desktop.SetParentWindow(&form);
    // Unsaved work is kept in a recovery file of the application-data folder.
    form.SetRecoveryFolder(statrix::RecoveryFolder());

    // The only command-line argument is an optional document, opened when the window is first
    // activated.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) form.SetCommandLineDocument(arguments.at(1).toStdString());

    // STATRIX_TIMING: each action's time until the result table shows its outcome.
    if (auto* results = form.findChild<QAbstractScrollArea*>(QStringLiteral("resultGrid")))
        statrix::ResponseTimer::FromEnvironment(&form, results->viewport());

    form.show();
    return QApplication::exec();
}
