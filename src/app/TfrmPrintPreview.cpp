/*
 * Shows one PrintRequest in a print preview dialog. A high-resolution QPrinter carries the title
 * and margins, and a QPrintPreviewWidget renders the pages by calling print_request on that
 * printer each time it updates. A tool bar sets the zoom, a label follows the page count after
 * each render, and the button box closes the dialog as Accepted for Print or Rejected for Close;
 * the dialog itself prints nothing.
 */
#include "TfrmPrintPreview.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sets the shortcut and names it in the tool-tip after the tip, in parentheses, in the platform's
// own notation, so the key shown and the key set cannot differ.
QToolButton* tool_button(const QString& text, const QString& tip, const QKeySequence& key, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
    button->setShortcut(key);
    return button;
}

}  // namespace

TfrmPrintPreview::TfrmPrintPreview(const PrintRequest& request, QWidget* parent)
    : QDialog(parent)
    , request_(request)
    , printer_(new QPrinter(QPrinter::HighResolution))
{
    setObjectName("frmPrintPreview");
    setWindowTitle(QStringLiteral("Print Preview \u2014 %1").arg(request.title));
    printer_->setDocName(request.title);
    printer_->setPageMargins(recipe_page_margins(), QPageLayout::Millimeter);
    preview_ = new QPrintPreviewWidget(printer_, this);
    preview_->setObjectName("PrintPreview");
    preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The preview asks for its pages through this signal on each update, so it must be connected
    // before the updatePreview call below; request_ is the dialog's own copy, so the caller's
    // request need not outlive the dialog.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { print_request(*printer, request_); });
    // The label is filled only after a render, so it cannot show a count the preview does not have
    // yet.
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &TfrmPrintPreview::ShowPageCount);

    auto* bar = new QHBoxLayout;
    QToolButton* smaller = tool_button(QStringLiteral("\u2212"), QStringLiteral("Smaller"), QKeySequence::ZoomOut, this);
    QToolButton* larger = tool_button(QStringLiteral("+"), QStringLiteral("Larger"), QKeySequence::ZoomIn, this);
    QToolButton* width = tool_button(QStringLiteral("&Width"), QStringLiteral("The page as wide as the window"),
                                     QKeySequence(Qt::ALT | Qt::Key_W), this);
    QToolButton* whole = tool_button(QStringLiteral("Whole &page"), QStringLiteral("The whole page in view"),
                                     QKeySequence(Qt::ALT | Qt::Key_P), this);
    // The lambdas call zoomOut and zoomIn with their default factor; a direct connection would
    // pass clicked's bool to the factor parameter.
    connect(smaller, &QToolButton::clicked, preview_, [this] { preview_->zoomOut(); });
    connect(larger, &QToolButton::clicked, preview_, [this] { preview_->zoomIn(); });
    connect(width, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(whole, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
    pages_ = new QLabel(this);
    pages_->setObjectName("lbPages");
    for (QWidget* widget : {static_cast<QWidget*>(smaller), static_cast<QWidget*>(larger),
                            static_cast<QWidget*>(width), static_cast<QWidget*>(whole)})
        bar->addWidget(widget);
    bar->addStretch();
    bar->addWidget(pages_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole);
    print->setObjectName("btnPrint");
    print->setDefault(true);
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);
    // Most of the screen's height, and a page as wide as that lets it be:
    // the text as large as the printer will print it, or nearly.
    const QRect room = screen()->availableGeometry();
    const int height = room.height() * 4 / 5;
    // Example: an available height of 1040 gives a dialog 832 high and min(screen width, 665)
    // wide, a page-like shape taller than it is wide.
    resize(std::min(room.width(), height * 4 / 5), height);
    preview_->updatePreview();
    print->setFocus();
}

TfrmPrintPreview::~TfrmPrintPreview()
{
    // The preview is deleted here, before the printer it was built on, rather than later among the
    // dialog's children, so it never outlives printer_.
    delete preview_;
    delete printer_;
}

int TfrmPrintPreview::page_count() const
{
    return preview_->pageCount();
}

void TfrmPrintPreview::ShowPageCount()
{
    // The count comes from the preview's last render: 1 gives "1 page", and any other count, 0
    // included, gives "N pages".
    pages_->setText(page_count() == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(page_count()));
}
