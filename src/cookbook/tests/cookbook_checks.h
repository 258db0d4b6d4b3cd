// Reads cookbooks back with the standard checkers: poppler's pdftotext, qpdf
// and epubcheck.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

struct ProgramRun {
    int exit_code = -1;
    QString out;
    QString err;
};

// Runs a program found on the PATH; a missing one fails the test.
ProgramRun run_program(const QString& name, const QStringList& arguments);

// The text of every page, in order.
QStringList pdf_pages(const QString& pdf);
// The text inside an area of a page (PDF points, origin at the lower left).
QString pdf_text_in(const QString& pdf, int page, const QRectF& area);

struct FoundLink {
    int page;
    QRectF area;
    int target_page;
};
// Every link annotation with a destination in the file, read by qpdf.
std::vector<FoundLink> pdf_links(const QString& pdf);

// epubcheck's report; exit code 0 means no error.
ProgramRun check_epub(const QString& epub);
