#include "name_tagged_record.h"

#include "crypt.h"
#include "memory_stream.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

// Every element takes at least two bytes ("0 "), so a count beyond that is
// damage; reserving for it would allocate for bytes that are not there.
constexpr unsigned reserve_bound = 4096;

}  // namespace

NameTaggedRecord::NameTaggedRecord()
{
    items_.reserve(5);
}

std::ostream& NameTaggedRecord::write(std::ostream& os) const
{
    write_decimal(os, items_.count());
    os.put(' ');
    for (const n_stream& item : items_)
        item.write(os);
    return os;
}

std::istream& NameTaggedRecord::read(std::istream& is)
{
    items_.clear();
    std::uint32_t count = 0;
    if (!read_count(is, count))
        return is;
    if (count != 0)
        items_.reserve(std::min(count, reserve_bound) + 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        n_stream element;
        element.read_stream(is);
        if (!stream_ok(is))
            break;
        items_.append(std::move(element));
    }
    return is;
}

int NameTaggedRecord::find_name(const zstring& name) const
{
    for (unsigned i = 0; i < items_.count(); i += 2)
        if (ci_strcmp(items_[i].c_str(), name.c_str(), 0) == 0)
            return static_cast<int>(i);
    return -1;
}

bool NameTaggedRecord::set(const zstring& name, const zstring& value)
{
    const int at = find_name(name);
    if (at >= 0) {
        items_[static_cast<unsigned>(at) + 1] = value;
    } else {
        // Copied first: either may be one of this record's own items.
        n_stream new_name(name);
        n_stream new_value(value);
        items_.append(std::move(new_name));
        items_.append(std::move(new_value));
    }
    return true;
}

int NameTaggedRecord::get(const zstring& name, zstring& value) const
{
    const int at = find_name(name);
    if (at >= 0 && static_cast<unsigned>(at) + 1 < items_.count())
        value = items_[static_cast<unsigned>(at) + 1];
    return at;
}

const n_stream* NameTaggedRecord::value_of(const zstring& name) const
{
    const int at = find_name(name);
    return at >= 0 && static_cast<unsigned>(at) + 1 < items_.count() ? &items_[static_cast<unsigned>(at) + 1] : nullptr;
}

bool NameTaggedRecord::has(const zstring& name) const
{
    return find_name(name) != -1;
}

void NameTaggedRecord::remove(const zstring& name)
{
    const int at = find_name(name);
    if (at < 0)
        return;
    items_.remove(static_cast<unsigned>(at) + 1);
    items_.remove(static_cast<unsigned>(at));
}

bool NameTaggedRecord::contains(const zstring& pattern, unsigned start) const
{
    for (unsigned i = 1; i < items_.count(); i += 2)
        if (items_[i].find(pattern, start, 0) != zstring::npos)
            return true;
    return false;
}

std::ostream& SafeNameTaggedRecord::write(std::ostream& os) const
{
    std::string bytes;
    {
        StringOutputStream plain(bytes);
        NameTaggedRecord::write(plain);
    }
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
    read_counted_bytes(is, bytes);
    UsrCrypt(record_tag().c_str()).unscramble(&bytes[0], bytes.size());
    MemoryInputStream plain(bytes.data(), bytes.size());
    NameTaggedRecord::read(plain);
    return is;
}

const zstring& record_tag()
{
    static const zstring tag("\x0B\x60\x4F\x5A\x82\x5E\x99\x90\x18\x98\x10\x30\x28\x30\x2C\x96\x23\x93\x0C\x79\x5E\x77\x93");
    return tag;
}
