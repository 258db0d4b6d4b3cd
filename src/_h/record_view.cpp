/*
 * Reads records in stored form directly from their bytes, and checks or builds such forms. The
 * view's methods all walk the elements in order through Elements, which skips the leading count
 * and then yields each element by its length prefix; find pairs those elements as name and value.
 * The record_form functions serve loading: read_count accepts the looser stream form, and scan
 * decides whether a record's bytes can be kept as they are or must be rewritten with
 * append_element into the stored form.
 */
#include "record_view.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A number in a stored form: plain decimal digits and one space, nothing
// else. Past the end of the bytes it reads as 0.
std::uint32_t stored_number(const char*& at, const char* end)
{
    // Trusts the bytes to be digits, as stored forms are checked when stored: "12 abc" gives 12
    // and leaves at on the a. With no space before the end it consumes everything.
    std::uint32_t value = 0;
    while (at < end && *at != ' ')
        value = value * 10 + static_cast<std::uint32_t>(*at++ - '0');
    if (at < end)
        ++at;
    return value;
}

// Whether the count just read from [from, to) was written in stored form:
// no white space before it, no leading zero, a space after it.
bool stored_count(const char* from, const char* to)
{
    // Example: "0 " and "17 " pass; " 7 " (space first), "07 " (leading zero) and "7\t" (other
    // separator) fail.
    const char* separator = to - 1;
    return *separator == ' ' && from < separator && *from >= '0' && *from <= '9' &&
           (*from != '0' || separator - from == 1);
}

}  // namespace

RecordView::Elements::Elements(std::string_view form)
    : at_(form.data())
    , end_(form.data() + form.size())
{
    // Only the count is skipped; next relies on the length prefixes alone, so the walk runs to the
    // end of the bytes whatever the count says.
    stored_number(at_, end_);
}

bool RecordView::Elements::next(std::string_view& element)
{
    if (at_ >= end_)
        return false;
    const std::uint32_t size = stored_number(at_, end_);
    // The length is clamped to the bytes left, so an element never reaches past the form.
    const std::size_t length = std::min<std::size_t>(size, static_cast<std::size_t>(end_ - at_));
    element = std::string_view(at_, length);
    at_ += length;
    return true;
}

unsigned RecordView::item_count() const
{
    const char* at = form_.data();
    return stored_number(at, form_.data() + form_.size());
}

std::string_view RecordView::item(unsigned index) const
{
    Elements walk = elements();
    std::string_view element;
    // Each call walks from the first element, so the cost grows with the index.
    for (unsigned i = 0; walk.next(element); ++i)
        if (i == index)
            return element;
    return std::string_view();
}

int RecordView::find(std::string_view name, std::string_view& value) const
{
    Elements walk = elements();
    std::string_view element;
    // Names sit at even element indices and the element after each name is its value; the index
    // returned is the name's, so the value is at i + 1.
    for (int i = 0; walk.next(element); i += 2) {
        std::string_view field_value;
        const bool has_value = walk.next(field_value);
        if (element == name) {
            // A name that is the last element has no value: its index is still returned, with
            // value unchanged.
            if (has_value)
                value = field_value;
            return i;
        }
        if (!has_value)
            break;
    }
    return -1;
}

bool RecordView::value(std::string_view name, std::string_view& value) const
{
    std::string_view found;
    const int at = find(name, found);
    // A name found as the last element fails here. Example: with elements a, 1, b, find("b") gives
    // 2 and 2 + 1 >= 3, so false.
    if (at < 0 || static_cast<unsigned>(at) + 1 >= item_count())
        return false;
    value = found;
    return true;
}

int RecordView::get(const zstring& name, zstring& value) const
{
    std::string_view found;
    const int at = find(name.str(), found);
    // Same check as value, but the name's index is returned even when it has no value, and value
    // then keeps what it held.
    if (at >= 0 && static_cast<unsigned>(at) + 1 < item_count())
        value = zstring(found.data(), found.size());
    return at;
}

bool RecordView::has(std::string_view name) const
{
    std::string_view unused;
    // True also for a trailing name that has no value.
    return find(name, unused) >= 0;
}

bool RecordView::contains(const zstring& pattern, unsigned start) const
{
    // An empty pattern never matches.
    if (pattern.empty())
        return false;
    Elements walk = elements();
    std::string_view name;
    std::string_view value;
    // A trailing name without a value is not searched. Values no longer than start are skipped, so
    // start 3 searches only values of at least four bytes, from their fourth byte on.
    while (walk.next(name) && walk.next(value))
        if (value.size() > start && value.find(pattern.str(), start) != std::string_view::npos)
            return true;
    return false;
}

std::ostream& RecordView::write(std::ostream& os) const
{
    return os.write(form_.data(), static_cast<std::streamsize>(form_.size()));
}

namespace record_form {

bool read_count(const char*& at, const char* end, std::uint32_t& count)
{
    const char* p = at;
    // Example: "  12x" gives 12 and leaves at just past the x.
    while (p < end && is_space(*p))
        ++p;
    std::uint64_t number = 0;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9') {
        number = number * 10 + static_cast<unsigned>(*p - '0');
        // Checked after each digit, so a count past 32 bits fails long before the 64-bit sum could
        // overflow.
        if (number > 0xFFFFFFFFull)
            return false;
        ++p;
    }
    // Digits that run to the end fail too, since the separator byte must follow them.
    if (p == digits || p == end)
        return false;
    count = static_cast<std::uint32_t>(number);
    at = p + 1;
    return true;
}

Scan scan(const char*& at, const char* end, std::string_view dropped, std::string& rebuilt)
{
    const char* const start = at;
    const char* p = at;
    std::uint32_t count = 0;
    if (!read_count(p, end, count))
        return Scan::broken;
    // Whether the count was in stored form; pass 0 then adds each element's check to it.
    bool stored = stored_count(start, p);
    // The elements are checked first and rebuilt only when they must be, so
    // a record already in stored form is read once and never copied.
    const char* const first_element = p;
    // Pass 0 only checks. Pass 1 runs only when something must change: it clears rebuilt and reads
    // the same elements again from the first, which cannot break since pass 0 already read them.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            if (stored)
                break;
            rebuilt.clear();
            p = first_element;
        }
        std::uint32_t kept = 0;
        bool drop_value = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const char* const element_start = p;
            std::uint32_t size = 0;
            // An element whose length runs past the end breaks the whole record.
            if (!read_count(p, end, size) || static_cast<std::size_t>(end - p) < size)
                return Scan::broken;
            std::string_view element(p, size);
            p += size;
            // Text never holds a zero byte: an element ends at its first one.
            const void* zero = std::memchr(element.data(), 0, element.size());
            // The bytes after a zero are still skipped with the element, since p already moved by
            // the full length; the zero itself forces a rebuild.
            if (zero)
                element = element.substr(0, static_cast<const char*>(zero) - element.data());
            const bool is_name = i % 2 == 0;
            // A dropped name drops the value after it: drop_value carries the drop from a name to
            // the next element and resets on that value. Example with dropped ".hm.": elements a,
            // x, .hm., y keep a and x, and the rebuilt form is "2 1 a1 x".
            const bool drop = drop_value || (is_name && !dropped.empty() && element == dropped);
            drop_value = is_name && drop;
            if (pass == 0) {
                // stored_count on the length checks that it too is plain decimal with one space
                // after it; a length written "03" forces a rebuild.
                stored = stored && !zero && !drop && stored_count(element_start, element.data());
            } else if (!drop) {
                append_element(rebuilt, element);
                ++kept;
            }
        }
        if (pass == 1) {
            // The count goes in front once kept is known; an odd kept count leaves a trailing
            // name, as in the source.
            std::string counted = std::to_string(kept);
            counted += ' ';
            rebuilt.insert(0, counted);
        }
    }
    // at moves only on success; a broken record returns earlier and leaves it at the record's
    // start.
    at = p;
    return stored ? Scan::stored : Scan::rebuilt;
}

void append_element(std::string& form, std::string_view element)
{
    form += std::to_string(element.size());
    form += ' ';
    form.append(element.data(), element.size());
}

void set_count(std::string& form, std::uint32_t count)
{
    // Example: "2 1 a1 x" with count 3 becomes "3 1 a1 x"; a form with no space, such as "7",
    // becomes "3 ".
    const std::size_t old_end = form.find(' ');
    form.replace(0, old_end == std::string::npos ? form.size() : old_end, std::to_string(count));
    if (old_end == std::string::npos)
        form += ' ';
}

}  // namespace record_form
