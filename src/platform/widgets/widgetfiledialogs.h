// Open and save dialogs through QFileDialog.
#pragma once

#include "documents/services.h"

#include <QString>

class QWidget;

namespace statrix {

class WidgetFileDialogs : public FileDialogService {
public:
    explicit WidgetFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
    std::optional<SavedFileChoice> SaveFileOfKind(const FileDialogOptions& options) override;

private:
    std::optional<SavedFileChoice> Run(const FileDialogOptions& options, bool save,
                                       bool suffixOfFilter);
    QWidget* parent_;
};

// "CSV Files (*.csv)|*.csv|All files|*.*" as a Qt name filter list
// "CSV Files (*.csv);;All files (*.*)".
QString QtNameFilters(const std::string& filter);
// The extension of a Qt name filter's first pattern without a wildcard ("png" of
// "PNG picture (*.png)"); empty when it has none.
QString FilterExtension(const QString& nameFilter);

} // namespace statrix
