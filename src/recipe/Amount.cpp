#include "Amount.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Longer runs of digits are no amount anyone cooks with.
constexpr std::size_t longest_digits = 9;

// Reads digits at `at`; false when there are none or too many.
bool read_digits(std::string_view text, std::size_t& at, std::uint32_t& value)
{
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && is_digit(text[at])) {
        if (at - start == longest_digits)
            return false;
        value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
        ++at;
    }
    return at > start;
}

struct VulgarFraction {
    std::string_view bytes;
    double value;
};

// The fraction characters in UTF-8, then the three of Windows-1252 (a lone
// byte 0xBC to 0xBE is never UTF-8).
constexpr VulgarFraction vulgar_fractions[] = {
    {"\xC2\xBD", 1.0 / 2}, {"\xC2\xBC", 1.0 / 4}, {"\xC2\xBE", 3.0 / 4},     {"\xE2\x85\x93", 1.0 / 3},
    {"\xE2\x85\x94", 2.0 / 3}, {"\xE2\x85\x95", 1.0 / 5}, {"\xE2\x85\x96", 2.0 / 5}, {"\xE2\x85\x97", 3.0 / 5},
    {"\xE2\x85\x98", 4.0 / 5}, {"\xE2\x85\x99", 1.0 / 6}, {"\xE2\x85\x9A", 5.0 / 6}, {"\xE2\x85\x9B", 1.0 / 8},
    {"\xE2\x85\x9C", 3.0 / 8}, {"\xE2\x85\x9D", 5.0 / 8}, {"\xE2\x85\x9E", 7.0 / 8}, {"\xBD", 1.0 / 2},
    {"\xBC", 1.0 / 4},         {"\xBE", 3.0 / 4},
};

bool read_vulgar_fraction(std::string_view text, std::size_t& at, double& value)
{
    for (const VulgarFraction& fraction : vulgar_fractions) {
        if (text.substr(at, fraction.bytes.size()) == fraction.bytes) {
            at += fraction.bytes.size();
            value = fraction.value;
            return true;
        }
    }
    return false;
}

// "3/4" or "3⁄4" (the fraction slash) at `at`.
bool read_fraction(std::string_view text, std::size_t& at, double& value)
{
    std::size_t i = at;
    std::uint32_t numerator = 0, denominator = 0;
    if (!read_digits(text, i, numerator))
        return false;
    if (text.substr(i, 1) == "/")
        i += 1;
    else if (text.substr(i, 3) == "\xE2\x81\x84")
        i += 3;
    else
        return false;
    if (!read_digits(text, i, denominator) || denominator == 0)
        return false;
    at = i;
    value = static_cast<double>(numerator) / denominator;
    return true;
}

// One number: a decimal, a fraction, a whole number with or without a
// fraction after it, or a fraction character.
bool read_number(std::string_view text, std::size_t& at, double& value, bool& decimal)
{
    if (read_vulgar_fraction(text, at, value))
        return true;
    if (read_fraction(text, at, value))
        return true;
    std::size_t i = at;
    std::uint32_t whole = 0;
    if (!read_digits(text, i, whole))
        return false;
    value = whole;
    // A decimal part: "0.25", "1,5" (never "1," before a space).
    if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && is_digit(text[i + 1])) {
        std::size_t j = i + 1;
        double scale = 0.1;
        while (j < text.size() && is_digit(text[j])) {
            if (j - i > longest_digits)
                return false;
            value += (text[j] - '0') * scale;
            scale /= 10;
            ++j;
        }
        at = j;
        decimal = true;
        return true;
    }
    // A fraction after the whole number: "1½", "1 ½", "1 1/2", "1-1/2".
    double part = 0;
    std::size_t j = i;
    if (read_vulgar_fraction(text, j, part)) {
        at = j;
        value += part;
        return true;
    }
    if (j < text.size() && (text[j] == ' ' || text[j] == '-')) {
        std::size_t k = j + 1;
        if ((text[j] == ' ' && read_vulgar_fraction(text, k, part)) || read_fraction(text, k, part)) {
            at = k;
            value += part;
            return true;
        }
    }
    at = i;
    return true;
}

// A range's dash with the spaces around it: "-", " - ", "–" (en dash), " to ".
bool read_range_mark(std::string_view text, std::size_t& at)
{
    std::size_t i = at;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (text.substr(i, 1) == "-")
        i += 1;
    else if (text.substr(i, 3) == "\xE2\x80\x93")
        i += 3;
    else if (i > at && text.substr(i, 3) == "to ")
        i += 2;
    else
        return false;
    while (i < text.size() && text[i] == ' ')
        ++i;
    at = i;
    return true;
}

// Where an amount may end: the end, a space, or a letter ("250g").
bool ends_amount(std::string_view text, std::size_t at)
{
    return at == text.size() || text[at] == ' ' || text[at] == '\t' || is_ascii_letter(text[at]);
}

}  // namespace

std::size_t read_amount(std::string_view text, Quantity& quantity)
{
    std::size_t at = 0;
    Quantity read;
    if (!read_number(text, at, read.low, read.decimal))
        return 0;
    read.high = read.low;
    std::size_t past_range = at;
    double high = 0;
    bool high_decimal = false;
    if (read_range_mark(text, past_range) && read_number(text, past_range, high, high_decimal) &&
        ends_amount(text, past_range) && high >= read.low) {
        at = past_range;
        read.high = high;
        read.decimal = read.decimal || high_decimal;
    } else if (!ends_amount(text, at)) {
        return 0;
    }
    quantity = read;
    return at;
}

namespace {

std::string write_decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string written(text);
    while (written.back() == '0')
        written.pop_back();
    if (written.back() == '.')
        written.pop_back();
    return written;
}

std::string write_number(double value, bool decimal)
{
    if (decimal || value >= 1e6)
        return write_decimal(value);
    // Nobody weighs half a gram: from 20 up a whole number is near enough.
    if (value >= 20)
        return std::to_string(std::llround(value));
    const double whole = std::floor(value + 1e-9);
    const double part = value - whole;
    if (part < 1e-6)
        return std::to_string(static_cast<long long>(whole));
    // The plainest fraction that is (almost) exact, else the plainest within
    // 5% of the value: no cook measures closer ("1 1/4 c", not "1 3/16 c",
    // for 1.2 c).
    for (const double tolerance : {0.01, 0.05}) {
        for (int denominator : {2, 3, 4, 8, 16}) {
            const long numerator = std::lround(part * denominator);
            if (numerator <= 0 || numerator >= denominator)
                continue;
            if (std::fabs(whole + double(numerator) / denominator - value) > tolerance * value)
                continue;
            long n = numerator, d = denominator;
            while (n % 2 == 0 && d % 2 == 0) {
                n /= 2;
                d /= 2;
            }
            const std::string fraction = std::to_string(n) + "/" + std::to_string(d);
            return whole > 0 ? std::to_string(static_cast<long long>(whole)) + " " + fraction : fraction;
        }
    }
    return write_decimal(value);
}

}  // namespace

std::string write_quantity(const Quantity& quantity)
{
    std::string written = write_number(quantity.low, quantity.decimal);
    if (quantity.high != quantity.low)
        written += "-" + write_number(quantity.high, quantity.decimal);
    return written;
}

std::string scaled_amount(std::string_view amount, double factor)
{
    Quantity quantity;
    const std::size_t length = read_amount(amount, quantity);
    if (factor == 1 || !(factor > 0) || length == 0 || length != amount.size())
        return std::string(amount);
    quantity.low *= factor;
    quantity.high *= factor;
    return write_quantity(quantity);
}
