// A recipe laid out on paper as the print driver prints it: the same layout
// for the printer and for the window's print preview.
#pragma once

#include <QMarginsF>
#include <QString>
#include <QStringList>

class NameTaggedRecord;
class QPagedPaintDevice;

// What is printed of a recipe: its title, and its text line by line.
struct PrintRequest {
    QString title;
    QStringList lines;
};

// The request of a record whose CONTENT is print text already (see
// PrepareRecordForPrint): its TITLE and the lines of its CONTENT, shown in
// their encoding, a line's closing carriage return dropped.
PrintRequest RecipePrintRequest(const NameTaggedRecord& record);

// The margins of a recipe's pages, in millimetres.
QMarginsF recipe_page_margins();

// The title in bold on the first page, then the lines in a fixed-width font,
// as many pages as they need, each numbered at its foot. Lines too wide for
// the paper, the title included, are broken into pieces that fit: at a space
// where there is one, else inside the word. False when the device could not
// be painted on.
bool print_request(QPagedPaintDevice& device, const PrintRequest& request);
