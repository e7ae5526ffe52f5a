// Open and save dialogs through QFileDialog.
#include "platform/widgets/widgetfiledialogs.h"

#include <algorithm>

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

QString FilterExtension(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) return {};
    const QString first = nameFilter.mid(open + 1, close - open - 1)
                              .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                              .value(0);
    if (!first.startsWith(QStringLiteral("*."))) return {};
    const QString extension = first.mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) ||
        extension.contains(QLatin1Char('?')))
        return {};
    return extension;
}

std::optional<std::string> WidgetFileDialogs::OpenFile(const FileDialogOptions& options) {
    const auto chosen = Run(options, false, false);
    if (!chosen) return std::nullopt;
    return chosen->path;
}

std::optional<std::string> WidgetFileDialogs::SaveFile(const FileDialogOptions& options) {
    const auto chosen = Run(options, true, false);
    if (!chosen) return std::nullopt;
    return chosen->path;
}

std::optional<SavedFileChoice> WidgetFileDialogs::SaveFileOfKind(const FileDialogOptions& options) {
    return Run(options, true, true);
}

std::optional<SavedFileChoice> WidgetFileDialogs::Run(const FileDialogOptions& options, bool save,
                                                      bool suffixOfFilter) {
    // Qt writes the dialog's own settings (its last folder and history, QtProject.conf) when the
    // dialog is destroyed, with a sync to disk that takes a tenth of a second on a slow disk. The
    // dialog is therefore destroyed a moment after the command that asked for the file is done,
    // so that the document asked for is read and shown first.
    auto* dialog = new QFileDialog(parent_, QString::fromStdString(options.title),
                                   QString::fromStdString(options.initialPath));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = options.filter.empty()
                                    ? QStringList()
                                    : QtNameFilters(options.filter).split(QStringLiteral(";;"));
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    const QString defaultSuffix = QString::fromStdString(options.defaultExtension);
    const auto suffixFor = [defaultSuffix](const QString& filter) {
        const QString extension = FilterExtension(filter);
        return extension.isEmpty() ? defaultSuffix : extension;
    };
    if (suffixOfFilter && !filters.isEmpty()) {
        // The name typed without an extension gets the one of the kind chosen.
        dialog->setDefaultSuffix(suffixFor(filters.constFirst()));
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                         [dialog, suffixFor](const QString& filter) {
                             dialog->setDefaultSuffix(suffixFor(filter));
                         });
    } else if (!defaultSuffix.isEmpty()) {
        dialog->setDefaultSuffix(defaultSuffix);
    }
    if (save && !options.overwritePrompt)
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    std::optional<SavedFileChoice> chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        chosen = SavedFileChoice{dialog->selectedFiles().constFirst().toStdString(), 0};
        chosen->filter =
            static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog->selectedNameFilter())));
    }
    dialog->hide();
    QTimer::singleShot(kDialogDeleteDelayMs, dialog, &QObject::deleteLater);
    return chosen;
}

} // namespace statrix
