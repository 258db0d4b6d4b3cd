// The print driver: prints one print request, a recipe or a cookbook, then
// deletes it.
//
//   VCLP.EXE REQUEST                 asks for a printer with the print dialog
//   VCLP.EXE --pdf OUT.pdf REQUEST   prints to OUT.pdf without asking
//
// Exit status: 0 printed or cancelled, 1 wrong arguments, 2 request file
// missing or unreadable, 3 request file damaged, 4 printing failed.

#include "CookbookLayout.h"
#include "CookbookPrinter.h"
#include "PrintRequest.h"
#include "RecipePrinter.h"

#include <QApplication>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

enum Exit { printed = 0, usage = 1, unreadable = 2, damaged = 3, failed = 4 };

int fail(Exit code, const char* what, const QByteArray& path)
{
    std::fprintf(stderr, "VCLP.EXE: %s: %s\n", what, path.constData());
    return code;
}

}  // namespace

int main(int argc, char* argv[])
{
    QByteArray pdf_path;
    QByteArray request_path;
    if (argc == 2 && std::strcmp(argv[1], "--pdf") != 0) {
        request_path = argv[1];
    } else if (argc == 4 && std::strcmp(argv[1], "--pdf") == 0) {
        pdf_path = argv[2];
        request_path = argv[3];
    } else {
        std::fprintf(stderr, "usage: VCLP.EXE [--pdf OUT.pdf] REQUEST\n");
        return usage;
    }

    DriverRequest request;
    switch (read_request(request_path, request)) {
    case RequestStatus::unreadable:
        return fail(unreadable, "cannot read the print request", request_path);
    case RequestStatus::damaged:
        // Left in place: it may be some other file named by mistake.
        return fail(damaged, "not a print request, or a damaged one", request_path);
    case RequestStatus::ok:
        break;
    }
    // The request is ours now; it goes however printing ends.
    QFile::remove(QFile::decodeName(request_path));

    // Printing to a named file needs no screen, so it runs anywhere.
    std::vector<char*> qt_args{argv[0]};
    char platform_option[] = "-platform";
    char offscreen[] = "offscreen";
    if (!pdf_path.isEmpty()) {
        qt_args.push_back(platform_option);
        qt_args.push_back(offscreen);
    }
    int qt_argc = static_cast<int>(qt_args.size());
    qt_args.push_back(nullptr);
    QApplication app(qt_argc, qt_args.data());

    QPrinter printer(QPrinter::HighResolution);
    const QString title = request.is_cookbook ? request.cookbook.title() : request.recipe.title;
    // The dialog offers "<document name>.pdf" as the file to print to.
    printer.setDocName(QString(title).replace(QLatin1Char('/'), QLatin1Char('-')));
    if (request.is_cookbook)
        printer.setPageLayout(QPageLayout(cookbook_page_size(), QPageLayout::Portrait, cookbook_margins(),
                                          QPageLayout::Millimeter));
    else
        printer.setPageMargins(recipe_page_margins(), QPageLayout::Millimeter);
    if (!pdf_path.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QFile::decodeName(pdf_path));
    } else {
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return printed;
    }
    const QByteArray where = pdf_path.isEmpty() ? QByteArray("printer") : pdf_path;
    if (!request.is_cookbook)
        return print_request(printer, request.recipe) && printer.printerState() != QPrinter::Error
                   ? printed
                   : fail(failed, "printing failed", where);
    // Cancelled means stopped before anything was painted.
    if (print_cookbook(printer, request.cookbook, pdf_path.isEmpty()) == CookbookPrinted::failed)
        return fail(failed, "printing failed", where);
    return printed;
}
