// The program's universal record: an ordered list of named text fields.
#pragma once

#include "array.h"
#include "zstring.h"

#include <iosfwd>

class NameTaggedRecord {
public:
    NameTaggedRecord();
    NameTaggedRecord(const NameTaggedRecord&) = default;
    NameTaggedRecord(NameTaggedRecord&&) noexcept = default;
    NameTaggedRecord& operator=(const NameTaggedRecord&) = default;
    NameTaggedRecord& operator=(NameTaggedRecord&&) noexcept = default;
    virtual ~NameTaggedRecord() = default;

    // Stream form: the element count, a space, then every name and value in
    // the counted form.
    virtual std::ostream& write(std::ostream& os) const;
    // Replaces all fields; a short or damaged stream keeps the elements read
    // before the failure and leaves the stream failed.
    virtual std::istream& read(std::istream& is);

    bool set(const zstring& name, const zstring& value);
    // The element index of the name, or -1 (value then unchanged).
    int get(const zstring& name, zstring& value) const;
    bool has(const zstring& name) const;
    // The field's value in place, or null when the field is missing.
    const n_stream* value_of(const zstring& name) const;
    void remove(const zstring& name);
    // Case-sensitive search of every value from the start position on.
    bool contains(const zstring& pattern, unsigned start) const;

    unsigned item_count() const { return items_.count(); }
    const n_stream& item(unsigned index) const { return items_[index]; }
    Array<n_stream>& items() { return items_; }
    unsigned record_index() const { return record_index_; }
    void set_record_index(unsigned index) { record_index_ = index; }

private:
    int find_name(const zstring& name) const;

    Array<n_stream> items_;
    unsigned record_index_ = 0;
};

// A record whose stream form is scrambled with the record tag.
class SafeNameTaggedRecord : public NameTaggedRecord {
public:
    using NameTaggedRecord::NameTaggedRecord;
    SafeNameTaggedRecord() = default;
    std::ostream& write(std::ostream& os) const override;
    std::istream& read(std::istream& is) override;
};

// The key of SafeNameTaggedRecord, the same for every thread and run.
const zstring& record_tag();
