/*
 * Keeps a record as its stored form, a decimal item count, a space and then a run of elements, and
 * edits that form in place instead of parsing it into fields. A field is a name element followed
 * by a value element, found by walking the elements with RecordView::Elements. set, append and
 * remove rewrite the bytes and then the count through record_form helpers. SafeNameTaggedRecord
 * writes the same form as one counted block scrambled with a key from record_tag, and reads it
 * back through a MemoryInputStream.
 */
#include "name_tagged_record.h"

#include "crypt.h"
#include "memory_stream.h"

#include <istream>
#include <ostream>

namespace {

// Where a field stands in a stored form: its name element from `begin`
// (the name's length first) up to `value_begin`, its value up to `end`.
struct FieldPlace {
    std::size_t begin = 0;
    std::size_t value_begin = 0;
    std::size_t end = 0;
    bool has_value = false;
};

bool find_field(const std::string& form, std::string_view name, FieldPlace& place)
{
    RecordView::Elements walk{std::string_view(form)};
    std::string_view element;
    // The first field starts right after the count's space; each later one starts where the
    // previous element's bytes end, so its range takes in the name's length prefix.
    std::size_t element_end = form.find(' ') + 1;
    while (walk.next(element)) {
        const std::size_t begin = element_end;
        element_end = static_cast<std::size_t>(element.data() - form.data()) + element.size();
        std::string_view value;
        // A name that is the last element has no value; has_value lets set and remove change the
        // count by one instead of two.
        const bool has_value = walk.next(value);
        const std::size_t value_begin = element_end;
        if (has_value)
            element_end = static_cast<std::size_t>(value.data() - form.data()) + value.size();
        // Elements are taken in pairs, so only name positions are compared; the first match wins.
        if (element == name) {
            place = FieldPlace{begin, value_begin, element_end, has_value};
            return true;
        }
    }
    return false;
}

// Room for `size` bytes in all, in one step and no more.
void make_room(std::string& form, std::size_t size)
{
    // Reserving only when needed means a capacity that is already large enough is never
    // reallocated.
    if (size > form.capacity())
        form.reserve(size);
}

}  // namespace

NameTaggedRecord::NameTaggedRecord(RecordView stored)
    : form_(stored.form())
{
}

std::ostream& NameTaggedRecord::write(std::ostream& os) const
{
    return view().write(os);
}

std::istream& NameTaggedRecord::read(std::istream& is)
{
    // Reset first so a failed read leaves an empty record and not the old one.
    form_.assign(record_form::empty);
    std::uint32_t count = 0;
    if (!stream_ok(is) || !read_count(is, count))
        return is;
    std::string elements;
    std::string element;
    std::uint32_t read = 0;
    for (; read < count; ++read) {
        if (!read_counted_bytes(is, element))
            break;
        record_form::append_element(elements, std::string_view(element.c_str()));
    }
    // The count written is the number of elements actually read, so a short stream leaves a form
    // whose count matches its elements.
    form_ = std::to_string(read);
    form_ += ' ';
    form_ += elements;
    return is;
}

bool NameTaggedRecord::set(const zstring& name, const zstring& value)
{
    // The value goes into the form straight away, room made once: a large
    // value is never held twice besides its own copy.
    const std::string length = std::to_string(value.length()) + ' ';
    constexpr std::size_t count_growth = 2;  // the count may gain a digit or two
    FieldPlace place;
    if (find_field(form_, name.str(), place)) {
        const std::size_t old_value = place.end - place.value_begin;
        make_room(form_, form_.size() - old_value + length.size() + value.length() + count_growth);
        // The old value's whole span, its length prefix included, becomes the new length prefix
        // and the value goes after it: "abc" is stored as "3 abc".
        form_.replace(place.value_begin, old_value, length);
        form_.insert(place.value_begin + length.size(), value.str());
        // A name that had no value gains one element.
        if (!place.has_value)
            record_form::set_count(form_, item_count() + 1);
        return true;
    }
    const unsigned count = item_count();
    make_room(form_, form_.size() + std::to_string(name.length()).size() + 1 + name.length() + length.size() +
                         value.length() + count_growth);
    record_form::append_element(form_, name.str());
    form_ += length;
    form_ += value.str();
    // A new field adds two elements, its name and its value.
    record_form::set_count(form_, count + 2);
    return true;
}

void NameTaggedRecord::append(std::string_view name, std::string_view value)
{
    const unsigned count = item_count();
    record_form::append_element(form_, name);
    record_form::append_element(form_, value);
    record_form::set_count(form_, count + 2);
}

void NameTaggedRecord::remove(const zstring& name)
{
    FieldPlace place;
    if (!find_field(form_, name.str(), place))
        return;
    const unsigned count = item_count();
    form_.erase(place.begin, place.end - place.begin);
    record_form::set_count(form_, count - (place.has_value ? 2 : 1));
}

std::ostream& SafeNameTaggedRecord::write(std::ostream& os) const
{
    std::string bytes(view().form());
    // One scramble over the whole form, because the key restarts on every call and read
    // unscrambles the block in one call. The result is written as a counted block: its size, a
    // space, the bytes.
    UsrCrypt(record_tag().c_str()).scramble(&bytes[0], bytes.size());
    write_decimal(os, static_cast<std::uint32_t>(bytes.size()));
    os.put(' ');
    os.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return os;
}

std::istream& SafeNameTaggedRecord::read(std::istream& is)
{
    if (!stream_ok(is))
        return is;
    // A short block still gives the fields whose bytes are all there.
    std::string bytes;
    // The result is not checked: a failure leaves is failed for the caller, and bytes holds the
    // part of the block that was there.
    read_counted_bytes(is, bytes);
    UsrCrypt(record_tag().c_str()).unscramble(&bytes[0], bytes.size());
    MemoryInputStream plain(bytes.data(), bytes.size());
    // The plain form is parsed from memory, so this inner read never changes the state of is.
    NameTaggedRecord::read(plain);
    return is;
}

const zstring& record_tag()
{
    // Built on the first call and shared by every later one.
    static const zstring tag("\x0B\x60\x4F\x5A\x82\x5E\x99\x90\x18\x98\x10\x30\x28\x30\x2C\x96\x23\x93\x0C\x79\x5E\x77\x93");
    return tag;
}
