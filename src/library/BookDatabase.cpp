/*
 * Reads and saves a library book with its two side files, ".best" for record marks and ".meta" for
 * the meta record. Load and the writers record the identities of all three files on disk in
 * on_disk_, and ChangedOnDisk compares them with what is there now. SaveTogether writes all three
 * through one AtomicFileGroup and reports kept, replaced or unfinished. The messages declared in
 * Common.h are defined here, and with_cause adds the system's reason to one of them.
 */
#include "Common.h"

#include "memory_stream.h"
#include "record_file.h"
#include "write_failure.h"

const char* const favorite_mark_key = "\tBEST";
const char* const selection_mark_key = "SELX";
const char* const book_kept_message = "Unable to save the book; it is left as it was.";
const char* const book_unfinished_message =
    "The book is saved but not yet whole on disk; it is made whole when the book is next opened.";
const char* const book_changed_message = "The book was changed by another program and has been read again.";
const char* const book_removed_message = "The book was removed by another program.";

// An error number of 0 gives the message alone. Otherwise the reason is added after a space.
zstring with_cause(const char* message, int error_number)
{
    if (error_number == 0)
        return zstring(message);
    return zstring(std::string(message) + " " + write_failure(error_number));
}

namespace {

const char* const favorites_extension = ".best";
const char* const meta_extension = ".meta";

}  // namespace

// An empty name gives no side files. Neither does the name "default.file" while no such file
// exists.
bool BookDatabase::SideFilePath(const zstring& book, const char* extension, zstring& path)
{
    if (book.empty())
        return false;
    // Never side files for the placeholder of a book that was never given
    // a file; a named book not yet on disk gets them.
    if (!file_exists(book) && bare_name(book) == "default.file")
        return false;
    path = book + extension;
    return valid_file_name(path, true);
}

bool BookDatabase::SideFilePaths(const zstring& book, zstring& favorites, zstring& meta)
{
    // Short-circuits: when no favourites path exists, meta is left untouched.
    return SideFilePath(book, favorites_extension, favorites) && SideFilePath(book, meta_extension, meta);
}

bool BookDatabase::SideFilePath(const char* extension, zstring& path) const
{
    return SideFilePath(file_name(), extension, path);
}

bool BookDatabase::Load(File& file)
{
    // A save of book and side files cut short is ended first, so they are
    // read as the pair they were saved as.
    finish_interrupted_saves(folder_name(file.name()));
    // What is remembered as read is taken before reading: a file replaced
    // meanwhile then shows as changed, never the other way round.
    constexpr int attempts = 3;
    // Up to 3 reads. If the files on disk change during reads 1 and 2, read 3 is returned as it
    // is.
    for (int attempt = 1;; ++attempt) {
        const std::array<FileIdentity, 3> before = IdentitiesOnDisk(file.name());
        const bool loaded = UserSafeFile::Load(file);
        if (loaded) {
            ReadFavorites();
            ReadMeta();
        }
        // A book that could not be read is still known for what is on disk.
        if (file.name() == file_name()) {
            on_disk_ = before;
            read_from_disk_ = true;
        }
        // Stops on a failed read, on the last attempt, or when no file changed while it was being
        // read.
        if (!loaded || attempt == attempts || IdentitiesOnDisk(file.name()) == before)
            return loaded;
    }
}

std::array<FileIdentity, 3> BookDatabase::IdentitiesOnDisk(const zstring& book)
{
    return {file_identity(book), file_identity(book + favorites_extension), file_identity(book + meta_extension)};
}

bool BookDatabase::ChangedOnDisk() const
{
    // Half-done saves are finished before the identities are compared.
    finish_interrupted_saves(folder_name(file_name()));
    return IdentitiesOnDisk(file_name()) != on_disk_;
}

bool BookDatabase::Save(File& file)
{
    return SaveTogether(file) == AtomicFileGroup::Result::replaced;
}

AtomicFileGroup::Result BookDatabase::SaveTogether(File& file)
{
    // Cleared first, so a successful save does not keep the message or error of an earlier one.
    message_.clear();
    save_error_ = 0;
    zstring favorites;
    zstring meta;
    if (!passes_save_gate(file) || !SideFilePaths(file.name(), favorites, meta)) {
        message_ = "The book has no file name.";
        return AtomicFileGroup::Result::kept;
    }
    file.close();
    AtomicFileGroup group;
    // The chain stops at the first failed write, and the result is then kept without any commit.
    const bool written = write_book_to(group.add(file.name()), true) &&
                         group.add(favorites).write(FavoritesBytes()) &&
                         group.add(meta).write(record_file_bytes(meta_));
    const AtomicFileGroup::Result result = written ? group.commit() : AtomicFileGroup::Result::kept;
    // replaced and unfinished both adopt the new file. Only replaced calls Written, so after
    // unfinished on_disk_ keeps the identities from before the save.
    switch (result) {
    case AtomicFileGroup::Result::replaced:
        take_file(file);
        Written();
        break;
    case AtomicFileGroup::Result::kept:
        save_error_ = group.error();
        message_ = with_cause(book_kept_message, save_error_);
        break;
    case AtomicFileGroup::Result::unfinished:
        take_file(file);
        message_ = book_unfinished_message;
        break;
    }
    return result;
}

std::unique_ptr<IconicBookName> BookDatabase::NewName() const
{
    return std::make_unique<IconicBookName>(title_, icon_number_);
}

bool BookDatabase::ReadFavorites()
{
    zstring path;
    if (!SideFilePath(favorites_extension, path))
        return false;
    // The old marks are cleared before reading. A missing or unreadable file leaves bytes empty,
    // read_count then fails, the marks stay empty, and the call still returns true.
    record_marks_.clear();
    std::string bytes;
    read_file_bytes(path, bytes);
    MemoryInputStream in(bytes.data(), bytes.size());
    std::uint32_t count = 0;
    if (read_count(in, count)) {
        const auto from = static_cast<std::size_t>(in.tellg());
        // The bytes are moved into the marks, and entries are read from where the count ended.
        record_marks_.read(std::move(bytes), from, count, std::string_view());
    }
    return true;
}

std::string BookDatabase::FavoritesBytes() const
{
    std::string bytes;
    StringOutputStream out(bytes);
    // Layout: the count in decimal, a space, then the entries; three entries begin "3 ".
    write_decimal(out, record_marks_.count());
    out.put(' ');
    record_marks_.write(out);
    return bytes;
}

bool BookDatabase::WriteFavorites()
{
    zstring path;
    if (!SideFilePath(favorites_extension, path) || !write_file_atomically(path, FavoritesBytes()))
        return false;
    // Recording its own write here keeps ChangedOnDisk from reporting it as another program's
    // change.
    Written();
    return true;
}

bool BookDatabase::has_mark(unsigned position, const char* name, const char* value) const
{
    std::string_view found;
    // A null value matches any value the name holds.
    return record_marks_[position].value(name, found) && (value == nullptr || found == value);
}

void BookDatabase::SetMark(unsigned position, const char* name, const zstring& value)
{
    // Copies the whole entry and sets one name, so the record's other marks are kept when it is
    // stored back.
    NameTaggedRecord marks(record_marks_[position]);
    marks.set(name, value);
    record_marks_.set(position, marks);
}

bool BookDatabase::ReadMeta()
{
    zstring path;
    if (!SideFilePath(meta_extension, path))
        return false;
    // The result of read_record_file is not checked: true means only that a path exists.
    read_record_file(path, meta_);
    return true;
}

bool BookDatabase::WriteMeta()
{
    zstring path;
    if (!SideFilePath(meta_extension, path) || !write_record_file(path, meta_))
        return false;
    Written();
    return true;
}
