// The library panel on the left: the books of the library, each with its
// picture. A click on a book asks for it to be opened. The library's folder
// (and the program folder it lies in) is watched, so a book another program
// adds, removes or renames is announced while the window is open.
#pragma once

#include "zstring.h"

#include <QFrame>

#include <string>
#include <vector>

class DefaultFolderLibrary;
class QFileSystemWatcher;
class QListWidget;
class QTimer;

class LibraryPanel : public QFrame {
    Q_OBJECT
public:
    explicit LibraryPanel(const DefaultFolderLibrary& library, QWidget* parent = nullptr);

    // Lists the library's books afresh; false when it holds none.
    bool Fill();
    // The title of the selected book; false when none is selected.
    bool selected_title(zstring& title) const;
    // Selects the book with that title (of books that share it, the one of
    // that file name), when it is listed.
    void Select(const zstring& title, const zstring& file_name = zstring());
    // The caption strip above the list, which the colour schemes paint.
    QWidget* caption() const { return caption_; }

signals:
    // Books may share a title (with other pictures): the file tells them apart.
    void bookChosen(const zstring& title, const zstring& file_name);
    // The library's folder holds other books than those listed.
    void booksChanged();

private:
    void Watch();
    void CheckFolder();

    const DefaultFolderLibrary& library_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    std::vector<std::string> listed_;
    QFrame* caption_;
    QListWidget* lvLibrary;
};
