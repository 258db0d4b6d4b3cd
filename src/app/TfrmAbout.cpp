/*
 * Builds a fixed-size About dialog centred on the primary screen, holding the prompts and options
 * references for the developer-mode path. A key pressed on OK sets armed_ through eventFilter,
 * true only when Ctrl and Alt are both held. ProgramIconClick acts only while armed: it disarms,
 * asks for the code, and ends the dialog with developer_dialog_result when CheckDeveloperCode
 * accepts the code.
 */
#include "TfrmAbout.h"

#include "AppFonts.h"
#include "ClickableLabel.h"
#include "DeveloperCode.h"
#include "WidgetLook.h"
#include "Prompts.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(Prompts& prompts, const NameTaggedRecord& options, QWidget* parent)
    : QDialog(parent)
    , prompts_(prompts)
    , options_(options)
{
    setObjectName("frmAbout");
    setWindowTitle("About");
    setFont(sans_font(11, false));
    setFixedSize(414, 228);
    // The dialog's centre is moved onto the screen's available centre. With no primary screen, it
    // stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* AboutPanel = new QFrame(this);
    AboutPanel->setObjectName("AboutPanel");
    AboutPanel->setFrameShape(QFrame::Panel);
    AboutPanel->setFrameShadow(QFrame::Sunken);

    ProgramIcon = new ClickableLabel(AboutPanel);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(look::picture(":/pictures/about.png"));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setFixedSize(96, 96);
    // The translucent background lets the panel show through the transparent parts of the picture.
    ProgramIcon->setAttribute(Qt::WA_TranslucentBackground);
    connect(ProgramIcon, &ClickableLabel::clicked, this, &TfrmAbout::ProgramIconClick);

    ProductName = new QLabel("Kitchenry   [TM]", AboutPanel);
    ProductName->setObjectName("ProductName");
    ProductName->setTextFormat(Qt::PlainText);
    ProductName->setFont(sans_font(18, true));
    auto* version = new QLabel("Version 1.3", AboutPanel);
    auto* purpose = new QLabel("A reader for recipe collections.", AboutPanel);
    auto* copyright = new QLabel("Copyright the Kitchenry makers.\nAll rights reserved.", AboutPanel);

    auto* panel_layout = new QGridLayout(AboutPanel);
    // The picture spans the four text rows in column 0, and column 1 takes any extra width.
    panel_layout->addWidget(ProgramIcon, 0, 0, 4, 1, Qt::AlignTop);
    panel_layout->addWidget(ProductName, 0, 1);
    panel_layout->addWidget(version, 1, 1);
    panel_layout->addWidget(purpose, 2, 1);
    panel_layout->addWidget(copyright, 3, 1);
    panel_layout->setColumnStretch(1, 1);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AboutPanel, 1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == OKButton && event->type() == QEvent::KeyPress) {
        const Qt::KeyboardModifiers held = static_cast<QKeyEvent*>(event)->modifiers();
        // Every key press on OK sets armed_ anew, so a later press without both modifiers disarms
        // it.
        armed_ = held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::AltModifier);
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::ProgramIconClick()
{
    if (!armed_)
        return;
    // Disarming before the prompt allows one code try per arming.
    armed_ = false;
    zstring code("Unknown");
    prompts_.input_text("Developer Mode", "Please enter in your developer code:", code);
    if (!CheckDeveloperCode(options_, code))
        return;
    prompts_.message_box("Welcome to developer mode. Share and enjoy.");
    // done with developer_dialog_result, not accept, lets the caller tell a granted code from a
    // plain OK.
    done(developer_dialog_result);
}
