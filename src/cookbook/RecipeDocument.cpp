/*
 * Holds one recipe for display: undo is off, the cookbook font is the default, the title heading
 * is HTML-escaped, and no referenced resource is ever loaded.
 */
#include "RecipeDocument.h"

#include <QFont>
#include <QVariant>

RecipeDocument::RecipeDocument()
{
    setUndoRedoEnabled(false);
    setDefaultFont(cookbook_font(11));
}

void RecipeDocument::set_recipe(const QString& title, const QString& content_html)
{
    setHtml(QLatin1String("<h2>") + title.toHtmlEscaped() + QLatin1String("</h2>") + content_html);
}

QVariant RecipeDocument::loadResource(int, const QUrl&)
{
    return QVariant();
}

QFont cookbook_font(qreal point_size)
{
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(point_size);
    return font;
}
