// A list of recipes made into one book to read away from the desk: a PDF to
// print or an EPUB for a tablet or an e-reader.
#pragma once

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <cstddef>
#include <functional>

// Letter where it is the usual paper (North and Central America, the
// Philippines and a few more), A4 elsewhere.
QPageSize cookbook_page_size(const QLocale& locale = QLocale::system());

struct CookbookInfo {
    QString title;
    // The book's picture on the title page, about 1.5 inches across; may be
    // null. book_print_image() is sharp at that size.
    QImage picture;
    QDate date;
    QPageSize page_size = cookbook_page_size();  // of the PDF
};

// Told how far the work is (done of total steps); false asks it to stop.
// Called on the thread that writes.
using CookbookProgress = std::function<bool(std::size_t done, std::size_t total)>;

enum class CookbookResult { written, cancelled, failed };

// The titles a cookbook shows: a blank one reads "Cookbook", a recipe's
// "Untitled recipe", a chapter's "Other recipes".
QString cookbook_title(const CookbookInfo& info);
QString recipe_title(const class CookbookSource& source, std::size_t index);
QString chapter_title(const struct CookbookChapter& chapter);

// The cookbook's form, told by the file name's extension (any letter case):
// ".pdf" or ".epub"; none for any other name.
enum class CookbookForm { none, pdf, epub };
CookbookForm cookbook_form(const QString& path);

// Writes the cookbook to path in the form its extension names. The file
// appears only when complete, replacing any file there; a cancelled or failed
// cookbook leaves nothing behind, not even a temporary file. On failure error
// says why, naming the system's cause when it is one (no space left, no
// permission, the folder gone). Safe to call on a worker thread (no widgets
// are used).
CookbookResult write_cookbook(const QString& path, const class CookbookSource& source, const CookbookInfo& info,
                              const CookbookProgress& progress, QString& error);
