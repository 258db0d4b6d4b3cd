// The byte string of the whole program and its stream encodings.
#pragma once

#include <cstdint>
#include <ios>
#include <iosfwd>
#include <string>

// Character search and comparison on C strings. A non-zero case flag folds
// ASCII 'A'..'Z' to 'a'..'z' on both sides; no other byte is folded.
const char* ci_strchr(const char* s, char c, int case_flag);
// Null for an empty needle.
const char* ci_strstr(const char* haystack, const char* needle, int case_flag);
// -1, 0 or +1. Bytes compare as signed values, and the string end sorts after
// every byte, so a longer string with an equal prefix is the smaller one.
int ci_strcmp(const char* a, const char* b, int case_flag);
char* strrev(char* s);

enum strip_type { strip_leading = 0, strip_trailing = 1, strip_both = 2 };

// A byte string that never holds a zero byte: every way in stops at the first
// zero, so the length is always the position of the first zero byte.
class zstring {
public:
    static constexpr unsigned npos = 0xFFFFFFFFu;
    static constexpr unsigned read_limit = 10240;

    zstring() = default;
    zstring(const char* text);  // NOLINT: converts like a C string
    zstring(const char* bytes, std::size_t count);
    explicit zstring(const std::string& bytes);
    // Takes the bytes over without copying them.
    explicit zstring(std::string&& bytes);
    zstring(const zstring&) = default;
    zstring(zstring&&) noexcept = default;
    zstring& operator=(const zstring&) = default;
    zstring& operator=(zstring&&) noexcept = default;
    zstring& operator=(const char* text);
    virtual ~zstring() = default;

    // Plain form: the bytes alone.
    virtual void write(std::ostream& os) const;
    // One whitespace-delimited word of at most read_limit - 1 bytes.
    virtual void read(std::istream& is);
    // Counted form: decimal length, one space, the bytes.
    virtual void write_stream(std::ostream& os) const;
    virtual void read_stream(std::istream& is);
    // Zero-terminated form.
    virtual void write_string(std::ostream& os) const;

    unsigned length() const { return static_cast<unsigned>(text_.size()); }
    bool empty() const { return text_.empty(); }
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    char operator[](unsigned pos) const { return text_[pos]; }
    void set_byte(unsigned pos, char c);

    void append(const char* text);
    void append(const char* bytes, std::size_t count);
    void append(const zstring& text) { text_ += text.text_; }
    void append(char c);
    zstring& operator+=(const zstring& text) { append(text); return *this; }
    zstring& operator+=(const char* text) { append(text); return *this; }
    zstring& operator+=(char c) { append(c); return *this; }
    void truncate(unsigned pos);
    void clear() { text_.clear(); }

    // Position of the pattern at or after start, or npos.
    unsigned find(const zstring& pattern, unsigned start = 0, int case_flag = 0) const;
    unsigned find_last(char c) const;
    unsigned replace(const zstring& from, const zstring& to, int case_flag = 0);
    unsigned remove_pattern(const zstring& pattern, int case_flag = 0);
    zstring substr(unsigned start, unsigned count) const;
    unsigned strip(strip_type type, char c);
    // Control bytes, the space and 0x7F become spaces; bytes from 0x80 up stay.
    bool mkwhite();
    // ASCII letters only.
    unsigned to_upper();

    // Greater than or equal, by ci_strcmp without case folding.
    bool operator>(const zstring& other) const;
    bool operator==(const zstring& other) const { return text_ == other.text_; }
    bool operator!=(const zstring& other) const { return text_ != other.text_; }

protected:
    std::string text_;
};

zstring operator+(const zstring& a, const zstring& b);
// ci_strcmp without case folding, for texts whose lengths are known.
int compare_exact(const zstring& a, const zstring& b);
int compare_exact(const char* a, std::size_t a_length, const char* b, std::size_t b_length);

// A zstring whose plain write and read are the counted form.
class n_stream : public zstring {
public:
    using zstring::zstring;
    n_stream() = default;
    n_stream(const zstring& other) : zstring(other) {}  // NOLINT: a zstring that streams counted
    void write(std::ostream& os) const override;
    void read(std::istream& is) override;
};

// Reads an unsigned decimal after optional whitespace; fails the stream on no
// digits or on a value past 32 bits.
bool read_decimal(std::istream& is, std::uint32_t& value);
void write_decimal(std::ostream& os, std::uint32_t value);
// The C library's atol rule: leading blanks, an optional sign, then digits.
long leading_number(const char* text);
// True unless the fail or bad state is set; the end of input alone is fine.
inline bool stream_ok(const std::ios& s) { return !s.fail(); }
