// A page as Qt's text engine read it, written out as strict XHTML.
#pragma once

#include <QString>

class QTextDocument;

// The document's paragraphs, lists, tables and text styles as an XHTML body
// fragment: well formed and within what EPUB checkers accept, whatever tag
// soup the document was read from, since it is built from the document's
// structure rather than from the source text. Pictures are left out, and only
// links to web and mail addresses are kept. Content headings are written from
// <h3> down, below the recipe title's <h2>.
QString document_xhtml(const QTextDocument& document);

// Text escaped for XHTML, with characters XML cannot hold left out.
QString xhtml_text(const QString& text);
