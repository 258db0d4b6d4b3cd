/*
 * Prints a cookbook request through paint_cookbook. It fills a CookbookInfo with the request's
 * title, the picture for its icon number, and its date, or today's date when that date is invalid.
 * When asked, a progress dialog follows the work through the progress callback, which reports on a
 * scale of 0 to 1000. Once more than half the work is done, the callback removes the Cancel button
 * and relabels the dialog for printing. The paint result and the printer's error state together
 * decide the CookbookPrinted outcome.
 */
#include "CookbookPrinter.h"

#include "BookImages.h"
#include "CookbookLayout.h"

#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>

#include <memory>

CookbookPrinted print_cookbook(QPrinter& printer, const CookbookRequest& request, bool show_progress)
{
    CookbookInfo info;
    info.title = request.title();
    info.picture = book_print_image(request.icon_number());
    info.date = request.date().isValid() ? request.date() : QDate::currentDate();

    std::unique_ptr<QProgressDialog> dialog;
    if (show_progress) {
        dialog = std::make_unique<QProgressDialog>(QStringLiteral("Laying out \"%1\"...").arg(info.title),
                                                   QStringLiteral("Cancel"), 0, 1000);
        dialog->setWindowTitle(QStringLiteral("Printing"));
        dialog->setMinimumDuration(500);
    }
    // For example, with total 10 and done 6: 12 > 10, so painting has begun, the bar shows 600,
    // and the callback returns true even after a cancel.
    const CookbookProgress progress = [&](std::size_t done, std::size_t total) {
        if (!dialog)
            return true;
        // The second half of the work paints the pages, which cannot be
        // taken back.
        const bool painting = 2 * done > total;
        // Checking the label makes the switch to printing happen only once, on the first callback
        // past the halfway point.
        if (painting && dialog->labelText().startsWith(QLatin1String("Laying out"))) {
            dialog->setCancelButton(nullptr);
            dialog->setLabelText(QStringLiteral("Printing \"%1\"...").arg(info.title));
        }
        dialog->setValue(static_cast<int>(1000 * done / total));
        QApplication::processEvents();
        return painting || !dialog->wasCanceled();
    };

    QString error;
    switch (paint_cookbook(printer, request, info, progress, nullptr, error)) {
    case CookbookResult::written:
        // The layout may finish while the printer still reports an error; that counts as a failed
        // print.
        return printer.printerState() == QPrinter::Error ? CookbookPrinted::failed : CookbookPrinted::printed;
    case CookbookResult::cancelled:
        return CookbookPrinted::cancelled;
    case CookbookResult::failed:
        break;
    }
    return CookbookPrinted::failed;
}
