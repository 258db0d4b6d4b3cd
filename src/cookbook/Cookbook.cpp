/*
 * Small helpers shared by the cookbook writers: the paper size by locale, titles with fallback
 * text, the form from the file extension, and write_cookbook, which passes the work to the PDF or
 * EPUB writer.
 */
#include "Cookbook.h"

#include "CookbookSource.h"
#include "EpubCookbook.h"
#include "PdfCookbook.h"
#include "RecordText.h"

#include <algorithm>
#include <iterator>

QPageSize cookbook_page_size(const QLocale& locale)
{
    static const QLocale::Territory letter_territories[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,      QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala,   QLocale::Nicaragua,
        QLocale::Panama,       QLocale::PuertoRico, QLocale::ElSalvador,  QLocale::Venezuela,
        QLocale::Philippines,  QLocale::Belize,     QLocale::DominicanRepublic,
    };
    // Letter only for a territory in the list; every other territory, including unknown ones, gets
    // A4.
    const bool letter = std::find(std::begin(letter_territories), std::end(letter_territories),
                                  locale.territory()) != std::end(letter_territories);
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QString cookbook_title(const CookbookInfo& info)
{
    const QString title = info.title.trimmed();
    return title.isEmpty() ? QStringLiteral("Cookbook") : title;
}

QString recipe_title(const CookbookSource& source, std::size_t index)
{
    zstring bytes;
    source.record(index).get("TITLE", bytes);
    // simplified collapses runs of whitespace and trims, so a title of only spaces or newlines
    // also falls back to "Untitled recipe".
    const QString title = display_text(bytes).simplified();
    return title.isEmpty() ? QStringLiteral("Untitled recipe") : title;
}

QString chapter_title(const CookbookChapter& chapter)
{
    const QString title = display_text(chapter.title).simplified();
    return title.isEmpty() ? QStringLiteral("Other recipes") : title;
}

CookbookForm cookbook_form(const QString& path)
{
    // The match is on the end of the name only: "Book.PDF" is a PDF, while "book.pdf.txt" is none.
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return CookbookForm::pdf;
    if (path.endsWith(QLatin1String(".epub"), Qt::CaseInsensitive))
        return CookbookForm::epub;
    return CookbookForm::none;
}

CookbookResult write_cookbook(const QString& path, const CookbookSource& source, const CookbookInfo& info,
                              const CookbookProgress& progress, QString& error)
{
    switch (cookbook_form(path)) {
    case CookbookForm::pdf:
        return write_pdf_cookbook(path, source, info, progress, error);
    case CookbookForm::epub:
        return write_epub_cookbook(path, source, info, progress, error);
    case CookbookForm::none:
        break;
    }
    // Reached only for CookbookForm::none, which breaks out of the switch.
    error = QStringLiteral("A cookbook is written as a .pdf or an .epub file.");
    return CookbookResult::failed;
}
