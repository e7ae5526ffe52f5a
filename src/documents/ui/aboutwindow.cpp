// The window "About Statrix".
#include "documents/ui/aboutwindow.h"

#include "documents/about.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace statrix {

// Builds the whole window, stacking the widgets from top to bottom in the order they are added.
// Each has this window as parent and is deleted with it, so the public pointers must not be
// deleted or used after the window is gone. The platform is held by reference and has to outlive
// the window.
AboutWindow::AboutWindow(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), platform_(platform) {
    setObjectName(QStringLiteral("AboutStatrix"));
    setWindowTitle(QStringLiteral("About Statrix"));
    setModal(false);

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

    Label10 = new QLabel(QString::fromStdString(ProgramVersionText()), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label10);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::RichText);
    // Both %1 places are filled by the one arg call, so the address shown and the link target are
    // the same.
    Label3->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>")
                        .arg(QString::fromUtf8(HomePageAddress)));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setAlignment(Qt::AlignCenter);
    // The link opens through the platform's shell, not by Qt on its own.
    Label3->setOpenExternalLinks(false);
    // QLabel emits linkActivated only while it does not open external links itself, so this
    // connection depends on the setting above. The link text passed by the signal is ignored.
    connect(Label3, &QLabel::linkActivated, this, [this] { Label3Click(); });
    layout->addWidget(Label3);

    Memo1 = new QPlainTextEdit(QString::fromStdString(WarrantyDisclaimer()), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(420, 120);
    layout->addWidget(Memo1);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter presses the default button, so it dismisses the window as a click does.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &AboutWindow::Button1Click);
    layout->addWidget(Button1, 0, Qt::AlignCenter);
}

void AboutWindow::Label3Click() {
    platform_.shell.Open(HomePageAddress);
}

void AboutWindow::Button1Click() {
    // Hides the window without deleting it, so the same object can be shown again with its
    // contents intact.
    hide();
}

} // namespace statrix
