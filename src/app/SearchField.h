// The search field above the search words: what is typed is searched for at
// once, Return adds it to the words, Escape empties the field and goes back.
#pragma once

#include "PlainLineEdit.h"
#include "zstring.h"

class SearchField : public PlainLineEdit {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

    // The text as UTF-8 bytes.
    zstring typed_text() const;
    // Empties the field without a searchChanged.
    void ClearQuietly() { clear(); }

signals:
    // The user changed the text, or emptied the field.
    void searchChanged(const zstring& text);
    // Return with text in the field.
    void wordEntered(const zstring& word);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
