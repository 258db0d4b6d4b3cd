/*
 * A search field that reports the user's edits as searchChanged, Return with text as wordEntered,
 * and Escape on a non-empty field as an emptied search. All text goes out as UTF-8 bytes.
 */
#include "SearchField.h"

#include <QKeyEvent>

SearchField::SearchField(QWidget* parent)
    : PlainLineEdit(parent)
{
    setObjectName("ebSearch");
    setHint("Type to search");
    setToolTip("Narrows what is listed to the recipes that hold every word you type (Ctrl+F). Return adds it "
               "to the search words; Escape goes back to what was listed.");
    setClearButtonEnabled(true);
    // Only the user's edits search; the window empties the field quietly.
    connect(this, &QLineEdit::textEdited, this, [this] { emit searchChanged(typed_text()); });
    // Return in an empty field emits nothing.
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (!text().isEmpty())
            emit wordEntered(typed_text());
    });
}

zstring SearchField::typed_text() const
{
    return zstring(text().toUtf8().toStdString());
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    // Escape on an empty field goes on to PlainLineEdit's handling. On a non-empty field it is
    // consumed here.
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        // clear() does not emit textEdited, so the emptied search is signalled here.
        emit searchChanged(zstring());
        return;
    }
    PlainLineEdit::keyPressEvent(event);
}
