// Links from one page of a PDF to another. Qt's PDF writer makes links to web
// addresses only, so they are added afterwards as an incremental update: new
// objects and a new cross-reference section appended to the file, which
// stays as Qt wrote it before them.
#pragma once

#include <QRectF>
#include <QString>

#include <vector>

class QIODevice;

// In PDF space: points from the page's lower left corner; pages count from 0.
struct PdfLink {
    int page;
    QRectF area;
    int target_page;
    qreal target_top;
};

// Appends the links to the PDF in the device, which must be open for reading
// and writing. The PDF is one that Qt's writer made: one cross-reference
// table, a flat page tree, and an annotation array object on every page.
// False, with error set, when the file is not of that shape or could not be
// written; the file is then not to be used.
bool append_pdf_links(QIODevice& pdf, const std::vector<PdfLink>& links, QString& error);
