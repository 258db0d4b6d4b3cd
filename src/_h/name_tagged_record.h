// The program's universal record: an ordered list of named text fields.
#pragma once

#include "record_view.h"
#include "zstring.h"

#include <iosfwd>
#include <string>
#include <string_view>

// The fields are kept as their stream form, one string per record, so a
// record costs its bytes and little more however many fields it holds.
class NameTaggedRecord {
public:
    NameTaggedRecord() = default;
    // A copy of a stored record.
    explicit NameTaggedRecord(RecordView stored);
    NameTaggedRecord(const NameTaggedRecord&) = default;
    NameTaggedRecord(NameTaggedRecord&&) noexcept = default;
    NameTaggedRecord& operator=(const NameTaggedRecord&) = default;
    NameTaggedRecord& operator=(NameTaggedRecord&&) noexcept = default;
    virtual ~NameTaggedRecord() = default;

    // Stream form: the element count, a space, then every name and value in
    // the counted form.
    virtual std::ostream& write(std::ostream& os) const;
    // Replaces all fields; a short or damaged stream keeps the elements read
    // before the failure and leaves the stream failed. An element ends at its
    // first zero byte, as every text does.
    virtual std::istream& read(std::istream& is);

    bool set(const zstring& name, const zstring& value);
    // Adds the field at the end without looking for one of that name, for a
    // record built field by field that is known not to hold it yet. Neither
    // holds a zero byte.
    void append(std::string_view name, std::string_view value);
    // No fields; the room stays for the next record built in it.
    void clear() { form_.assign(record_form::empty); }
    // The element index of the name, or -1 (value then unchanged).
    int get(const zstring& name, zstring& value) const { return view().get(name, value); }
    bool has(const zstring& name) const { return view().has(name.str()); }
    // The field's value in place; false when the field is missing.
    bool value(std::string_view name, std::string_view& value) const { return view().value(name, value); }
    void remove(const zstring& name);
    // Case-sensitive search of every value from the start position on.
    bool contains(const zstring& pattern, unsigned start) const { return view().contains(pattern, start); }

    unsigned item_count() const { return view().item_count(); }
    std::string_view item(unsigned index) const { return view().item(index); }
    RecordView view() const { return RecordView(form_); }
    unsigned record_index() const { return record_index_; }
    void set_record_index(unsigned index) { record_index_ = index; }

private:
    std::string form_ = std::string(record_form::empty);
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
