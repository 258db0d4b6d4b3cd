/*
 * Builds the cookbook dialog with a title field, a PDF or EPUB choice and a by-category box, with
 * OK and Cancel mapped to accept and reject. load fills the controls before the dialog is shown,
 * and title, epub and by_category read them back afterwards.
 */
#include "TfrmCookbookDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// The controls are made in the initializer list, so they exist before the body names them. The two
// radio buttons share this dialog as parent, which makes them exclusive.
TfrmCookbookDlg::TfrmCookbookDlg(QWidget* parent)
    : QDialog(parent)
    , ebTitle(new QLineEdit(this))
    , rbPdf(new QRadioButton(QStringLiteral("PDF, to print or read on a screen"), this))
    , rbEpub(new QRadioButton(QStringLiteral("EPUB, for a tablet or an e-reader"), this))
    , cbByCategory(new QCheckBox(QStringLiteral("A &chapter for each category"), this))
{
    setObjectName("frmCookbookDlg");
    setWindowTitle(QStringLiteral("Save View as Cookbook"));
    ebTitle->setObjectName("ebTitle");
    rbPdf->setObjectName("rbPdf");
    rbEpub->setObjectName("rbEpub");
    cbByCategory->setObjectName("cbByCategory");
    cbByCategory->setToolTip(QStringLiteral("Recipes in no category come last; a recipe in several categories "
                                            "comes under the first of them."));
    auto* intro = new QLabel(
        QStringLiteral("The recipes listed become one cookbook, in the order listed or in a chapter for each category."),
        this);
    intro->setWordWrap(true);
    auto* forms = new QVBoxLayout;
    forms->addWidget(rbPdf);
    forms->addWidget(rbEpub);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Title:"), ebTitle);
    fields->addRow(QStringLiteral("Form:"), forms);
    fields->addRow(QStringLiteral("Order:"), cbByCategory);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TfrmCookbookDlg::load(const QString& title, bool epub, bool by_category)
{
    ebTitle->setText(title);
    // The title is selected and focused so that typing replaces it at once.
    ebTitle->selectAll();
    ebTitle->setFocus();
    (epub ? rbEpub : rbPdf)->setChecked(true);
    cbByCategory->setChecked(by_category);
}

QString TfrmCookbookDlg::title() const
{
    return ebTitle->text();
}

bool TfrmCookbookDlg::epub() const
{
    // The result is false whenever PDF is the checked form.
    return rbEpub->isChecked();
}

bool TfrmCookbookDlg::by_category() const
{
    return cbByCategory->isChecked();
}
