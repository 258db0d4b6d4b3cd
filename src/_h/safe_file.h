// The book database file: a header record and a list of recipe records,
// scrambled, in one file.
#pragma once

#include "array.h"
#include "file.h"
#include "name_tagged_record.h"
#include "record_list.h"
#include "zstring.h"

#include <iosfwd>
#include <string>

// A counted byte block: four length bytes, little-endian, then the bytes.
class ByteBuffer {
public:
    enum class ReadResult { missing, partial, whole };

    ByteBuffer() = default;
    virtual ~ByteBuffer() = default;

    void set(const char* bytes, std::size_t count) { data_.assign(bytes, count); }
    void write(std::ostream& os) const;
    // missing: not even the length could be read. partial: the stream ended
    // inside the bytes, which keeps those that were there.
    ReadResult read(std::istream& is);

    unsigned length() const { return static_cast<unsigned>(data_.size()); }
    char* data() { return &data_[0]; }
    std::string& bytes() { return data_; }

private:
    std::string data_;
};

void write_le32(std::string& out, std::uint32_t value);
std::uint32_t read_le32(const char* bytes);

// The in-memory book and its one-block file.
class SafeFile {
public:
    SafeFile();
    SafeFile(const SafeFile&) = default;
    SafeFile& operator=(const SafeFile&) = default;
    // Moved, a book hands over its records without copying them.
    SafeFile(SafeFile&&) = default;
    SafeFile& operator=(SafeFile&&) = default;
    virtual ~SafeFile() = default;

    // A missing or empty file loads as an empty book.
    virtual bool Load(File& file);
    // False at the gate (no name, or the placeholder name of a file that does
    // not exist) and when the file could not be written; the old file then
    // stays as it was.
    virtual bool Save(File& file);
    bool Load() { return Load(file_); }
    bool Save() { return Save(file_); }
    // The loading steps after the file is open, over any byte stream. Damage
    // is absorbed: what could be read is kept. Always true here.
    virtual bool read_book(std::istream& in);

    unsigned record_count() const { return records_.count(); }
    // A record is addressed by its position, which is its record index.
    RecordView record(unsigned n) const { return records_[n]; }
    void insert(const NameTaggedRecord& record, unsigned position) { records_.insert(position, record.view()); }
    void remove(unsigned position) { records_.remove(position); }
    RecordList& records() { return records_; }
    const RecordList& records() const { return records_; }
    // Whether the last load found less than the file claimed: a content block
    // shorter than its length, or a record list cut short.
    bool damaged() const { return damaged_; }

    NameTaggedRecord& header() { return header_; }
    const zstring& key() const { return key_; }
    void set_key(const zstring& key) { key_ = key; }
    File& file() { return file_; }
    const zstring& file_name() const { return file_.name(); }
    bool set_file_name(const zstring& name) { return file_.set_name(name); }
    // Why the last Load or Save failed; empty after a load that worked.
    const zstring& message() const { return message_; }

protected:
    bool passes_save_gate(const File& file);
    // Reads the header and the records from the next length bytes of the
    // source, unscrambled with the book's key, as far as they are whole. The
    // field ".hm." (search marks, which live only in memory) is dropped.
    void read_content(std::istream& source, std::uint32_t length);
    // Opens the file, reads it, and takes its name when the read worked.
    bool load_file(File& file, bool missing_is_empty);
    // The content block (the header and the record list, scrambled, without
    // search marks), then with_key_block the book's key. False, with the
    // message set, when the new file did not take them all.
    bool write_book_to(AtomicFile& out, bool with_key_block);
    // write_book_to a new file renamed over the old one; takes its name.
    bool write_book(File& file, bool with_key_block);
    // Makes the file the book's own, unless it is already.
    void take_file(File& file);

    File file_;
    zstring key_;
    zstring message_;
    NameTaggedRecord header_;
    RecordList records_;
    bool damaged_ = false;
};

// What the user is told about a damaged book: "The book is damaged; N recipes
// could be read."
zstring damaged_book_message(unsigned records_read);

// The library's book file: the content block, then the book's own key.
class UserSafeFile : public SafeFile {
public:
    using SafeFile::Load;
    using SafeFile::Save;
    // False, with the book unchanged, when the file cannot be opened or does
    // not even hold the first length field.
    bool Load(File& file) override;
    bool Save(File& file) override;
    // False, with the book unchanged, when not even the first length field
    // is there, or when the stream cannot seek (the key block, read first,
    // follows the content). A short content block loads with the default key.
    bool read_book(std::istream& in) override;
};
