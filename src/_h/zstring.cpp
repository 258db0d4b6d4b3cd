/*
 * Implements zstring, a std::string kept free of zero bytes, and the C-string search and
 * comparison helpers around it. Each constructor, assignment and append cuts its input at the
 * first zero byte, and set_byte truncates instead of storing one, so length() stays equal to
 * strlen(c_str()). Substring searches go through find_text, which folds ASCII letters only; the
 * counted stream form pairs write_decimal on output with read_counted_bytes on input. ci_strcmp
 * and compare_exact keep one order: signed bytes, a string sorting before any proper prefix of it,
 * and an empty string last.
 */
#include "zstring.h"

#include "memory_stream.h"
#include "text_search.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

inline unsigned char fold(unsigned char c, int case_flag)
{
    return (case_flag && c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The six C-locale whitespace bytes, tested directly so the stream's locale plays no part.
inline bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

const char* ci_strchr(const char* s, char c, int case_flag)
{
    // A zero byte could only match the terminator, so it is reported as not found.
    if (!s || c == '\0')
        return nullptr;
    const unsigned char want = fold(static_cast<unsigned char>(c), case_flag);
    for (; *s; ++s)
        if (fold(static_cast<unsigned char>(*s), case_flag) == want)
            return s;
    return nullptr;
}

const char* ci_strstr(const char* haystack, const char* needle, int case_flag)
{
    if (!haystack || !needle)
        return nullptr;
    // find_text returns npos for an empty needle, which becomes a null result here.
    const std::size_t at =
        find_text(haystack, std::strlen(haystack), needle, std::strlen(needle), case_flag != 0);
    return at == std::string::npos ? nullptr : haystack + at;
}

int ci_strcmp(const char* a, const char* b, int case_flag)
{
    // A null pointer counts as empty, and empty sorts after everything else.
    const bool a_empty = !a || !*a;
    const bool b_empty = !b || !*b;
    if (a_empty && b_empty)
        return 0;
    if (a_empty)
        return 1;
    if (b_empty)
        return -1;
    for (; *a && *b; ++a, ++b) {
        const auto x = static_cast<signed char>(fold(static_cast<unsigned char>(*a), case_flag));
        const auto y = static_cast<signed char>(fold(static_cast<unsigned char>(*b), case_flag));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // a still has bytes, so b is a prefix of it; the longer a sorts first.
    if (*a)
        return -1;
    if (*b)
        return 1;
    return 0;
}

char* strrev(char* s)
{
    if (s && *s)
        std::reverse(s, s + std::strlen(s));
    return s;
}

zstring::zstring(const char* text)
    : text_(text ? text : "")
{
}

zstring::zstring(const char* bytes, std::size_t count)
{
    append(bytes, count);
}

// Copying through c_str() stops at the first zero byte.
zstring::zstring(const std::string& bytes)
    : text_(bytes.c_str())
{
}

zstring::zstring(std::string&& bytes)
    : text_(std::move(bytes))
{
    const std::size_t zero = text_.find('\0');
    if (zero != std::string::npos)
        text_.resize(zero);
}

zstring& zstring::operator=(const char* text)
{
    text_ = text ? text : "";
    return *this;
}

// Positions past the end are ignored; a zero byte shortens the text to pos.
void zstring::set_byte(unsigned pos, char c)
{
    if (pos >= length())
        return;
    if (c == '\0')
        truncate(pos);
    else
        text_[pos] = c;
}

void zstring::append(const char* text)
{
    if (text)
        text_ += text;
}

void zstring::append(const char* bytes, std::size_t count)
{
    if (!bytes)
        return;
    const void* zero = std::memchr(bytes, 0, count);
    if (zero)
        count = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
    text_.append(bytes, count);
}

void zstring::append(char c)
{
    if (c != '\0')
        text_ += c;
}

void zstring::truncate(unsigned pos)
{
    if (pos < length())
        text_.resize(pos);
}

void zstring::write(std::ostream& os) const
{
    os.write(text_.data(), static_cast<std::streamsize>(text_.size()));
}

void zstring::read(std::istream& is)
{
    text_.clear();
    if (!stream_ok(is))
        return;
    std::streambuf* buf = is.rdbuf();
    // sgetc peeks without consuming and snextc consumes and peeks at the next byte, so the blank
    // that ends a word stays in the stream for the next read.
    int c = buf->sgetc();
    while (c != std::char_traits<char>::eof() && is_space(c))
        c = buf->snextc();
    // A word longer than read_limit - 1 bytes is cut there; its remaining bytes are left in the
    // stream.
    while (c != std::char_traits<char>::eof() && !is_space(c) && text_.size() < read_limit - 1) {
        if (c != 0)
            text_ += static_cast<char>(c);
        c = buf->snextc();
    }
    // Reaching the end after some bytes sets only eof, so the word stands; with nothing read fail
    // is set too.
    if (c == std::char_traits<char>::eof()) {
        if (text_.empty())
            is.setstate(std::ios::failbit | std::ios::eofbit);
        else
            is.setstate(std::ios::eofbit);
    }
    if (!stream_ok(is))
        text_.clear();
}

void zstring::write_stream(std::ostream& os) const
{
    write_decimal(os, length());
    os.put(' ');
    zstring::write(os);
}

void zstring::read_stream(std::istream& is)
{
    // A failed read leaves the text empty; a successful one is cut at the first zero, so "3 x\0y"
    // gives "x".
    if (!read_counted_bytes(is, text_)) {
        text_.clear();
        return;
    }
    const std::size_t zero = text_.find('\0');
    if (zero != std::string::npos)
        text_.resize(zero);
}

void zstring::write_string(std::ostream& os) const
{
    zstring::write(os);
    os.put('\0');
}

unsigned zstring::find(const zstring& pattern, unsigned start, int case_flag) const
{
    // Returns npos for a start past the end or an empty pattern; a hit counts from the text's
    // start, not from start.
    const std::size_t pos = find_text(text_, pattern.text_, start, case_flag != 0);
    return pos == std::string::npos ? npos : static_cast<unsigned>(pos);
}

unsigned zstring::find_last(char c) const
{
    if (c == '\0')
        return npos;
    const std::size_t pos = text_.rfind(c);
    return pos == std::string::npos ? npos : static_cast<unsigned>(pos);
}

unsigned zstring::replace(const zstring& from, const zstring& to, int case_flag)
{
    // Empty text or pattern changes nothing and returns 0.
    if (text_.empty() || from.empty())
        return 0;
    // Each search resumes after the inserted text, which is the same as
    // scanning the original text left to right without overlaps.
    unsigned count = 0;
    std::string result;
    unsigned pos = 0;
    unsigned hit = find(from, 0, case_flag);
    while (hit != npos) {
        if (count == 0)
            result.reserve(text_.size());
        result.append(text_, pos, hit - pos);
        result += to.text_;
        // For "aaa", "a" to "aa": hits at 0, 1 and 2 give "aaaaaa" and a count of 3.
        pos = hit + from.length();
        ++count;
        hit = find(from, pos, case_flag);
    }
    if (count == 0)
        return 0;
    result.append(text_, pos, std::string::npos);
    text_.swap(result);
    return count;
}

unsigned zstring::remove_pattern(const zstring& pattern, int case_flag)
{
    return replace(pattern, zstring(), case_flag);
}

zstring zstring::substr(unsigned start, unsigned count) const
{
    // The sum is formed in 64 bits so start plus count cannot wrap; for "hello", start 1 and count
    // 2 give end 3 and "el".
    const std::uint64_t end = std::min<std::uint64_t>(
        count == npos ? length() : static_cast<std::uint64_t>(start) + count, length());
    zstring result;
    // A start past the length or a zero count yields an empty string.
    if (start > length() || end <= start)
        return result;
    result.text_.assign(text_, start, static_cast<std::size_t>(end - start));
    return result;
}

unsigned zstring::strip(strip_type type, char c)
{
    const std::size_t before = text_.size();
    // Trailing bytes go first: "   " with strip_both is emptied here, the leading pass removes
    // nothing, and 3 is returned.
    if (type == strip_trailing || type == strip_both) {
        const std::size_t last = text_.find_last_not_of(c);
        text_.resize(last == std::string::npos ? 0 : last + 1);
    }
    if (type == strip_leading || type == strip_both) {
        const std::size_t first = text_.find_first_not_of(c);
        text_.erase(0, first == std::string::npos ? text_.size() : first);
    }
    return static_cast<unsigned>(before - text_.size());
}

bool zstring::mkwhite()
{
    bool changed = false;
    for (char& c : text_) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 || b == 0x7F)) {
            c = ' ';
            changed = true;
        }
    }
    return changed;
}

unsigned zstring::to_upper()
{
    for (char& c : text_)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    // Returns the whole length, not how many letters changed.
    return length();
}

bool zstring::operator>(const zstring& other) const
{
    return compare_exact(*this, other) >= 0;
}

int compare_exact(const zstring& a, const zstring& b)
{
    return compare_exact(a.c_str(), a.length(), b.c_str(), b.length());
}

int compare_exact(const char* a, std::size_t a_length, const char* b, std::size_t b_length)
{
    // An empty side sorts last; two empties are equal.
    if (a_length == 0 || b_length == 0)
        return a_length == 0 ? (b_length == 0 ? 0 : 1) : -1;
    const std::size_t n = std::min(a_length, b_length);
    std::size_t i = 0;
    // Sorting compares titles all the time: skip equal bytes a word at a time.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<signed char>(a[i]) < static_cast<signed char>(b[i]) ? -1 : 1;
    if (a_length == b_length)
        return 0;
    // Equal up to the shorter length: the longer one sorts first, "Apple Pie" before "Apple".
    return a_length > b_length ? -1 : 1;
}

zstring operator+(const zstring& a, const zstring& b)
{
    zstring result(a);
    result.append(b);
    return result;
}

void n_stream::write(std::ostream& os) const
{
    write_stream(os);
}

void n_stream::read(std::istream& is)
{
    read_stream(is);
}

bool read_decimal(std::istream& is, std::uint32_t& value)
{
    value = 0;
    if (!stream_ok(is))
        return false;
    std::streambuf* buf = is.rdbuf();
    int c = buf->sgetc();
    while (c != std::char_traits<char>::eof() && is_space(c))
        c = buf->snextc();
    std::uint64_t number = 0;
    bool any = false;
    while (c >= '0' && c <= '9') {
        // The value is built in 64 bits and checked after each digit, so 4294967296 fails before
        // it could wrap.
        number = number * 10 + static_cast<unsigned>(c - '0');
        if (number > 0xFFFFFFFFull) {
            is.setstate(std::ios::failbit);
            return false;
        }
        any = true;
        c = buf->snextc();
    }
    if (!any) {
        is.setstate(c == std::char_traits<char>::eof() ? (std::ios::failbit | std::ios::eofbit) : std::ios::failbit);
        return false;
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

void write_decimal(std::ostream& os, std::uint32_t value)
{
    // A 32-bit value has ten digits at most, so sixteen bytes suffice.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    os.write(digits, end - digits);
}

long leading_number(const char* text)
{
    return text ? std::strtol(text, nullptr, 10) : 0;
}
