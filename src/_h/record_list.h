// A list of records kept compactly: every record is its stored form in a
// few large blocks of bytes, so a book costs about its own size in memory
// however small its records are.
#pragma once

#include "name_tagged_record.h"
#include "record_view.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList& other);
    RecordList& operator=(const RecordList& other);
    RecordList(RecordList&&) noexcept = default;
    RecordList& operator=(RecordList&&) noexcept = default;

    unsigned count() const { return static_cast<unsigned>(spans_.size()); }
    // The record at position n; a view of a record without fields past the
    // end. A view stays valid until the list is changed.
    RecordView operator[](unsigned n) const;
    // A copy of the record at position n, with n as its record index.
    NameTaggedRecord record(unsigned n) const;

    void append(RecordView record);
    void append(const NameTaggedRecord& record) { append(record.view()); }
    // Replaces the record at position n; past the end the list first grows
    // with records without fields.
    void set(unsigned n, RecordView record);
    void set(unsigned n, const NameTaggedRecord& record) { set(n, record.view()); }
    // Before position n; at or past the end it appends.
    void insert(unsigned n, RecordView record);
    void remove(unsigned n);
    // Keeps the records at these positions, in this order; a position past
    // the end gives a record without fields.
    void keep(const std::vector<unsigned>& positions);
    void clear();
    // Makes room for n more records of about `bytes` bytes in all.
    void reserve(unsigned n, std::size_t bytes);

    // Reads up to `count` records in stream form from [at, end) and appends
    // them, keeping the bytes in place where they are already in stored
    // form. Fields named `dropped` (empty: none) are left out. Stops before
    // the first record that is cut short; false then, or when fewer than
    // `count` records were there. Never reserves for more records than the
    // bytes can hold.
    bool read(std::string&& bytes, std::size_t from, std::uint32_t count, std::string_view dropped);

    class const_iterator {
    public:
        const_iterator(const RecordList& list, unsigned n) : list_(&list), n_(n) {}
        RecordView operator*() const { return (*list_)[n_]; }
        const_iterator& operator++() { ++n_; return *this; }
        bool operator!=(const const_iterator& other) const { return n_ != other.n_; }

    private:
        const RecordList* list_;
        unsigned n_;
    };
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, count()); }

    // The stream forms, one after another; fields named `dropped` (empty:
    // none) are left out.
    void write(std::ostream& os, std::string_view dropped = std::string_view()) const;
    // Bytes of the stored forms in use.
    std::uint64_t bytes_in_use() const;

private:
    struct Span {
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t size;
    };
    // A block's bytes never move once written (a string does not reallocate
    // within its capacity), so a view into one stays valid while records are
    // added, even a view of this list's own record.
    using Block = std::unique_ptr<std::string>;

    // Copies the bytes into the blocks; where they now stand.
    Span store(std::string_view bytes);
    void make_room(std::size_t bytes);

    std::vector<Block> blocks_;
    std::vector<Span> spans_;
};
