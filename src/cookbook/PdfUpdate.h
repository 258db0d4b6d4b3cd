// What a cookbook adds to the PDF Qt's writer made: the pages put in the
// order a reader sees them, links from the contents to the recipes, and the
// outline (bookmarks). Qt's writer makes links to web addresses only and no
// outline, so they are added afterwards as an incremental update: new
// objects and a new cross-reference section appended to the file, which
// stays as Qt wrote it before them.
#pragma once

#include <QRectF>
#include <QString>

#include <vector>

class QIODevice;

// In PDF space: points from the page's lower left corner; pages as they
// were painted, 0 first.
struct PdfLink {
    int page;
    QRectF area;
    int target_page;
    qreal target_top;
};

struct PdfOutlineItem {
    QString title;
    int page = 0;
    qreal top = 0;
    // Shown folded.
    std::vector<PdfOutlineItem> children;
};

struct PdfChanges {
    // Every page painted, in the order the reader sees them.
    std::vector<int> page_order;
    std::vector<PdfLink> links;
    std::vector<PdfOutlineItem> outline;
};

// Appends the changes to the PDF in the device, which must be open for
// reading and writing and hold a PDF as Qt's writer makes it (see
// PdfReader). False when the file is not of that shape or could not be
// written; the file is then not to be used.
bool append_pdf_update(QIODevice& pdf, const PdfChanges& changes);
