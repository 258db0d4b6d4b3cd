// A record's stream form read in place, without copying its fields.
#pragma once

#include "zstring.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The stream form of a record that was checked when it was stored: the
// element count, a space, then each element as its length, a space and its
// bytes, every number in plain decimal and no element holding a zero byte.
// Only RecordList and NameTaggedRecord make views, and only over such bytes.
class RecordView {
public:
    // Walks the elements in order.
    class Elements {
    public:
        explicit Elements(std::string_view form);
        // False after the last element.
        bool next(std::string_view& element);

    private:
        const char* at_;
        const char* end_;
    };

    RecordView() = default;
    explicit RecordView(std::string_view form) : form_(form) {}

    std::string_view form() const { return form_; }
    Elements elements() const { return Elements(form_); }
    unsigned item_count() const;
    // Element `index`, found by walking the ones before it; empty past the end.
    std::string_view item(unsigned index) const;

    // The value of the first field with that exact name; false when missing.
    bool value(std::string_view name, std::string_view& value) const;
    // As NameTaggedRecord::get: the element index of the name, or -1 with the
    // value left unchanged.
    int get(const zstring& name, zstring& value) const;
    bool has(std::string_view name) const;
    // Whether the pattern occurs, with exact letter case, in any value at or
    // after the start position of that value.
    bool contains(const zstring& pattern, unsigned start) const;

    std::ostream& write(std::ostream& os) const;

private:
    // The element index of the name and its value; -1 when missing.
    int find(std::string_view name, std::string_view& value) const;

    std::string_view form_ = std::string_view("0 ", 2);
};

// Checking and building stored forms.
namespace record_form {

// The stored form of a record without fields.
inline constexpr std::string_view empty = std::string_view("0 ", 2);

// Reads a count as every stored form starts one: optional white space, an
// unsigned decimal of at most 32 bits, then one separator byte whatever its
// value. False when any of it is missing; `at` then stays where it was.
bool read_count(const char*& at, const char* end, std::uint32_t& count);

// What one record of a list read from bytes turned out to be.
enum class Scan {
    stored,   // complete and already in stored form: the bytes can be kept
    rebuilt,  // complete, but written differently: `rebuilt` holds its stored form
    broken,   // cut short: the list ends before it
};
// Reads the record that starts at `at` and moves `at` past it. Fields named
// in `dropped` (a name, or empty for none) are left out of a rebuilt form,
// which they force.
Scan scan(const char*& at, const char* end, std::string_view dropped, std::string& rebuilt);

// Appends an element in stored form.
void append_element(std::string& form, std::string_view element);
// Rewrites the element count at the start of a stored form.
void set_count(std::string& form, std::uint32_t count);

}  // namespace record_form
