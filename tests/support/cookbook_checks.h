// Reads cookbooks back with the standard checkers: poppler's pdftotext and
// pdfinfo, qpdf and epubcheck.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <QByteArray>

#include <utility>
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
// How many link annotations lead to a web address.
int pdf_web_links(const QString& pdf);

// qpdf --check and pdfinfo find nothing wrong.
void expect_clean_pdf(const QString& pdf);

struct FoundOutlineEntry {
    QString title;
    int page;  // 0 first
    std::vector<FoundOutlineEntry> kids;
};
// The outline (bookmarks), read by qpdf.
std::vector<FoundOutlineEntry> pdf_outline(const QString& pdf);

// epubcheck's report; exit code 0 means no error.
ProgramRun check_epub(const QString& epub);
// The text of the EPUB's entries, by name, in the order stored.
std::vector<std::pair<QString, QByteArray>> epub_entries(const QString& epub);
