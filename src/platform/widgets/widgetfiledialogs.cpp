// Open and save dialogs through QFileDialog.
#include "platform/widgets/widgetfiledialogs.h"

#include <QFileDialog>
#include <QStringList>
#include <QTimer>

namespace statrix {

namespace {
// Long enough for a document of the largest size to be read, analysed and drawn.
constexpr int kDialogDeleteDelayMs = 3000;
} // namespace

QString QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Patterns are separated by ";" in the description|pattern form, by blanks in Qt's.
        const QString patterns = parts[i + 1]
                                     .split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                     .join(QLatin1Char(' '))
                                     .trimmed();
        // Qt reads the patterns from the last parentheses; a description that already names
        // them in parentheses loses them so they are not shown twice.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> WidgetFileDialogs::OpenFile(const FileDialogOptions& options) {
    return Run(options, false);
}

std::optional<std::string> WidgetFileDialogs::SaveFile(const FileDialogOptions& options) {
    return Run(options, true);
}

std::optional<std::string> WidgetFileDialogs::Run(const FileDialogOptions& options, bool save) {
    // Qt writes the dialog's own settings (its last folder and history, QtProject.conf) when the
    // dialog is destroyed, with a sync to disk that takes a tenth of a second on a slow disk. The
    // dialog is therefore destroyed a moment after the command that asked for the file is done,
    // so that the document asked for is read and shown first.
    auto* dialog = new QFileDialog(parent_, QString::fromStdString(options.title),
                                   QString::fromStdString(options.initialPath));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!options.filter.empty())
        dialog->setNameFilters(QtNameFilters(options.filter).split(QStringLiteral(";;")));
    if (!options.defaultExtension.empty())
        dialog->setDefaultSuffix(QString::fromStdString(options.defaultExtension));
    if (save && !options.overwritePrompt)
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    std::optional<std::string> chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst().toStdString();
    dialog->hide();
    QTimer::singleShot(kDialogDeleteDelayMs, dialog, &QObject::deleteLater);
    return chosen;
}

} // namespace statrix
