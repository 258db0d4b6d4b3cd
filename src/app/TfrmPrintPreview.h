// The print preview: the shown recipe's pages as the print driver prints
// them, on the paper the printer offers first. Print closes it with the
// result Accepted, and the window then prints through the driver.
#pragma once

#include "RecipePrinter.h"

#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

class TfrmPrintPreview : public QDialog {
    Q_OBJECT
public:
    TfrmPrintPreview(const PrintRequest& request, QWidget* parent = nullptr);
    ~TfrmPrintPreview() override;

    int page_count() const;

private:
    void ShowPageCount();

    PrintRequest request_;
    QPrinter* printer_;
    QPrintPreviewWidget* preview_;
    QLabel* pages_;
};
