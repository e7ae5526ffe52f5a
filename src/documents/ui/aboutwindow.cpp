// The window "About Statrix".
#include "documents/ui/aboutwindow.h"

#include "documents/about.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace statrix {

// Builds a modeless dialog, kept above other windows, that stacks a logo, the version text, a home
// page link, the warranty text and an OK button in one column. The constructor creates the widgets
// once and connects the link and the button to the two handlers below it. The link goes out
// through the platform's shell, and OK only hides the window.
AboutWindow::AboutWindow(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), platform_(platform) {
    setObjectName(QStringLiteral("AboutStatrix"));
    setWindowTitle(QStringLiteral("About Statrix"));
    setModal(false);

    // Given the dialog as parent, the layout installs itself on it. The widgets are children of
    // the dialog too, so Qt deletes them with it.
    auto* layout = new QVBoxLayout(this);
    // The product name: its first letter blue, the others capitals in black.
    logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setTextFormat(Qt::RichText);
    logo->setText(QStringLiteral("<span style=\"color:#0000ff\">S</span>"
                                 "<span style=\"color:#000000\">TATRIX</span>"));
    QFont logoFont(QStringLiteral("Arial"));
    logoFont.setPointSize(64);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);

    versionLabel = new QLabel(QString::fromStdString(ProgramVersionText()), this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(versionLabel);

    homePageLabel = new QLabel(this);
    homePageLabel->setObjectName(QStringLiteral("homePageLabel"));
    homePageLabel->setTextFormat(Qt::RichText);
    // arg() replaces both %1 markers with the address, so the link's target and its visible text
    // stay the same.
    homePageLabel->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>")
                               .arg(QString::fromUtf8(HomePageAddress)));
    homePageLabel->setCursor(Qt::PointingHandCursor);
    homePageLabel->setAlignment(Qt::AlignCenter);
    // The link opens through the platform's shell, not by Qt on its own.
    homePageLabel->setOpenExternalLinks(false);
    connect(homePageLabel, &QLabel::linkActivated, this, [this] { onHomePageClicked(); });
    layout->addWidget(homePageLabel);

    disclaimerMemo = new QPlainTextEdit(QString::fromStdString(WarrantyDisclaimer()), this);
    disclaimerMemo->setObjectName(QStringLiteral("disclaimerMemo"));
    // Read-only text can still be selected and copied.
    disclaimerMemo->setReadOnly(true);
    disclaimerMemo->setMinimumSize(420, 120);
    layout->addWidget(disclaimerMemo);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::onOkClicked);
    layout->addWidget(okButton, 0, Qt::AlignCenter);
}

void AboutWindow::onHomePageClicked() {
    // Opens the constant the label was built from, so the link text passed by linkActivated is not
    // needed.
    platform_.shell.Open(HomePageAddress);
}

void AboutWindow::onOkClicked() {
    // Unlike accept(), hide() sets no result and emits no finished(); the dialog and its widgets
    // stay alive and can be shown again.
    hide();
}

} // namespace statrix
