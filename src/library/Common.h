// The library of books beside the program, the book with its side files, and
// the program's options file.
#pragma once

#include "array.h"
#include "file.h"
#include "name_tagged_record.h"
#include "safe_file.h"
#include "zstring.h"

#include <array>
#include <memory>
#include <string>

// The name of a library entry. The separator tells the kinds apart: a tab for
// a plain node, "_" for a book, "#" for a collection.
constexpr char library_node_separator = '\t';
// Also what splits a book file's name into title and icon number.
constexpr char book_name_separator = '_';
constexpr char collection_name_separator = '#';

class IconicLibraryNode {
public:
    explicit IconicLibraryNode(char separator = library_node_separator, const zstring& name = zstring(), int icon_number = 0);
    virtual ~IconicLibraryNode() = default;
    // True when the other node is of this node's kind.
    virtual bool is_kind(const IconicLibraryNode& other) const { return other.separator == separator; }

    char separator;
    zstring name;
    int icon_number;
};

class IconicBookName : public IconicLibraryNode {
public:
    explicit IconicBookName(const zstring& name = zstring(), int icon_number = 0);
};

class IconicCollectionName : public IconicLibraryNode {
public:
    explicit IconicCollectionName(const zstring& name = zstring(), int icon_number = 0);
};

// The book marks: the favourite mark of a record, "1" or "0".
extern const char* const favorite_mark_key;  // "\tBEST"
// The selection mark set by the random selection.
extern const char* const selection_mark_key;  // "SELX"
// What a save that changed nothing on disk tells the user.
extern const char* const book_kept_message;  // "Unable to save the book; it is left as it was."
// What a save whose new files are not all in place yet tells the user.
extern const char* const book_unfinished_message;
// A message of a save that failed, with why in the user's words when the
// system named it (an errno value; 0 for none): "Unable to save the book; it
// is left as it was. There is no space left on the disk."
zstring with_cause(const char* message, int error_number);
// What the window says when another program changed its open book.
extern const char* const book_changed_message;  // "The book was changed by another program and has been read again."
// What the window says when another program removed its open book.
extern const char* const book_removed_message;  // "The book was removed by another program."

// A library book: the book file with its title, icon number, record marks
// (".best" beside the file) and meta record (".meta").
class BookDatabase : public UserSafeFile {
public:
    using UserSafeFile::Load;
    using UserSafeFile::Save;
    // The book file, then the favourites and meta side files; a missing or
    // damaged side file only leaves its part empty. A book whose files are
    // replaced while they are read is read again, a few times at most.
    bool Load(File& file) override;
    // SaveTogether; true when every file was replaced.
    bool Save(File& file) override;
    // The book file and both side files, replaced together: after a kill at
    // any moment the next Load finds all three old or all three new. kept:
    // nothing changed on disk, and the message is book_kept_message with
    // the cause (or why the book has no file). unfinished: the new files win
    // but are not all in place yet; the next Load of the book completes them.
    AtomicFileGroup::Result SaveTogether(File& file);
    AtomicFileGroup::Result SaveTogether() { return SaveTogether(file_); }
    virtual std::unique_ptr<IconicBookName> NewName() const;
    // The favourites and meta side files of the book saved under that file
    // name; false for a book that has none (no file name, or the placeholder's).
    static bool SideFilePaths(const zstring& book, zstring& favorites, zstring& meta);

    bool ReadFavorites();
    bool WriteFavorites();
    bool ReadMeta();
    bool WriteMeta();

    // Whether the book was read from disk (or saved there) since it was
    // made: only then is it known what is on disk.
    bool read_from_disk() const { return read_from_disk_; }
    // Whether the book file or a side file on disk is no longer the one the
    // book was read from or last written as: another program replaced it.
    // Ends the half-done saves of the folder first, so that a killed save
    // counts as the change it is.
    bool ChangedOnDisk() const;

    const zstring& title() const { return title_; }
    void set_title(const zstring& title) { title_ = title; }
    int icon_number() const { return icon_number_; }
    void set_icon_number(int number) { icon_number_ = number; }
    // One entry per record index; a record past the end has no marks.
    RecordList& record_marks() { return record_marks_; }
    const RecordList& record_marks() const { return record_marks_; }
    // Whether the record's marks hold the name (with that value, unless null).
    bool has_mark(unsigned position, const char* name, const char* value = nullptr) const;
    void SetMark(unsigned position, const char* name, const zstring& value);
    NameTaggedRecord& meta() { return meta_; }
    // Why the last save was kept, as the system said it (an errno value); 0
    // when it was not, or the system named nothing.
    int save_error() const { return save_error_; }

private:
    // The side file beside the book file (its path + extension). False for a
    // book without a file name, for the placeholder name of a book that is not
    // on disk, and for a path that is not a valid file name.
    static bool SideFilePath(const zstring& book, const char* extension, zstring& path);
    bool SideFilePath(const char* extension, zstring& path) const;
    // The favourites file's content: the number of entries, then each.
    std::string FavoritesBytes() const;
    // The identities of a book file and its side files as they are on disk.
    static std::array<FileIdentity, 3> IdentitiesOnDisk(const zstring& book);
    // After a write: what is on disk is what this book holds.
    void Written()
    {
        on_disk_ = IdentitiesOnDisk(file_name());
        read_from_disk_ = true;
    }

    NameTaggedRecord meta_;
    zstring title_;
    int icon_number_ = 0;
    int save_error_ = 0;
    RecordList record_marks_;
    // The files as they were when the book was read or last written.
    std::array<FileIdentity, 3> on_disk_{};
    bool read_from_disk_ = false;
};

// The library directory "_L_" and the collections directory "_Collections"
// beside the program. Holds no cache: every call looks at the disk. A
// program makes one and hands it to whatever works with the library.
class DefaultFolderLibrary {
public:
    // Touches no disk.
    explicit DefaultFolderLibrary(const zstring& program_dir);
    // The library in that folder, without a collections directory.
    static DefaultFolderLibrary InFolder(const zstring& library_dir);

    // Creates both directories when they are missing; a failure is not said:
    // the library then lists no books and takes none.
    void CreateFolders() const;

    // One unloaded entry per book file, side files and names without "_"
    // skipped. False when there is none.
    bool ListBooks(Array<BookDatabase>& books) const;
    // The same listing for any library directory; creates nothing.
    static bool ListBooksIn(const Directory& library, Array<BookDatabase>& books);
    // False when the title is refused ("/", "\", ".", ".." or empty) or the
    // path is not a valid file name; the book is then unchanged.
    bool AssignBookFileName(BookDatabase& book) const;
    // True when the library already holds a file for that title and number.
    bool BookFileExists(const BookDatabase& book) const;
    // Names the book and creates its file empty (an existing file is emptied:
    // callers ask the user first). A new book is better named alone and
    // saved with SaveNewBook once it is complete.
    bool CreateBookFile(BookDatabase& book) const;
    // Copies a book file into the library, under the library's write lock;
    // its title, when asked for, is the one the library lists it under.
    bool ImportBook(const zstring& source, zstring& error, zstring* title = nullptr) const;
    // The first book of that title; of books that share a title (another
    // picture number), the one of that file name when it is given and listed.
    bool FindBook(const zstring& title, BookDatabase& book, const zstring& file_name = zstring()) const;

    const Directory& library_directory() const { return library_; }
    const Directory& collections_directory() const { return collections_; }

private:
    struct AsItIs {};
    DefaultFolderLibrary(AsItIs, const zstring& library_dir);
    // The book's file path in the library; false when the title or the path
    // is refused.
    bool BookFilePath(const BookDatabase& book, zstring& path) const;

    Directory library_;
    Directory collections_;
};

// Saves a book built in memory as a new book under the file name it was
// given (AssignBookFileName), with no marks and an empty meta record: side
// files already there belonged to the book it replaces. Book and side files
// are put in place together, so until this returns the library holds the
// old book, or none, and a kill or a full disk changes nothing. False with
// the message when the new book is not in place: "Unable to save the new
// book." or, when a book of that name was there, "Unable to save the new
// book; the old book is left as it was." The caller holds the write lock of
// the book's folder.
bool SaveNewBook(BookDatabase& book, zstring& message);

// Cleans up after programs killed while saving, in the program folder and
// its library: saves cut short after their journal are completed, and the
// new files of other cut saves are removed, unless a running program is
// still writing them. For the start of the program and of tools that write.
void RemoveSaveLeftovers(const zstring& program_dir);

// The options file "_optiond.dat" beside the program: loaded when built,
// saved when destroyed; unknown keys are kept. A key cut off from its value
// is dropped when loading; a file holding a developer code's hash is
// written readable by its owner only.
class ProgramOptions {
public:
    explicit ProgramOptions(const zstring& program_dir);
    ~ProgramOptions();
    ProgramOptions(const ProgramOptions&) = delete;
    ProgramOptions& operator=(const ProgramOptions&) = delete;

    NameTaggedRecord& options() { return options_; }
    const NameTaggedRecord& options() const { return options_; }
    const zstring& path() const { return path_; }
    // Writes the file now; false when it could not be written.
    bool Save();

private:
    zstring path_;
    NameTaggedRecord options_;
};
