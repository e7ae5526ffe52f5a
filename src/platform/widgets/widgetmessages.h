// Message boxes through QMessageBox.
#pragma once

#include "documents/services.h"

class QWidget;

namespace statrix {

class WidgetMessages : public MessageService {
public:
    // `parent` centres the boxes over a window; it may be null.
    explicit WidgetMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Information(const std::string& title, const std::string& text) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    Answer AskYesNoCancel(const std::string& title, const std::string& text) override;
    // In the status bar of the parent, when it is a main window.
    void Status(const std::string& text) override;
    std::optional<ListChoice> ChooseFromList(const std::string& title, const std::string& listLabel,
                                             const std::vector<std::string>& entries,
                                             const std::string& textLabel) override;

private:
    QWidget* parent_;
};

} // namespace statrix
