// One recipe as the window shows it: its title as a heading, then its page.
#pragma once

#include <QTextDocument>

class QFont;

// A document that never loads what a page refers to (pictures, style sheets):
// recipe pages are old web pages whose references lead nowhere useful, and a
// page must not make the program read files it names.
class RecipeDocument : public QTextDocument {
public:
    RecipeDocument();
    // Replaces the document with the recipe. The title is plain text.
    void set_recipe(const QString& title, const QString& content_html);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The font cookbook text is set in, at a point size.
QFont cookbook_font(qreal point_size);
