// The plain text of HTML found inside recipe data: values of recipe web
// pages may hold tags and character entities, which are read as text.
#pragma once

#include <QString>

// Character entities decoded: named ones (the HTML 4 set and the common
// fractions) and numeric ones ("&#233;", "&#xE9;"). An "&" that starts no
// known entity stays as it is.
QString decode_entities(const QString& text);

// Tags removed, those that break lines ("<br>", "<p>", "<li>", "<div>", ...)
// turned into line feeds, comments dropped, entities decoded; then white
// space collapsed and every line trimmed, empty lines dropped. Lines are
// separated by "\n". A "<" that starts no tag stays as text.
QString html_to_plain_text(const QString& html);
