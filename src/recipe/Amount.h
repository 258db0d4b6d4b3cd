// The amount at the start of an ingredient line, as cooks write it: whole
// numbers, decimals (0.25, 1,5), fractions (3/4), mixed numbers (1 1/2,
// 1-1/2, 1½), unicode fractions (½, and the Windows-1252 bytes for ¼ ½ ¾),
// and ranges of them (2-3, 1 to 2, ½–1).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Quantity {
    double low = 0;
    double high = 0;       // equals low when the amount is no range
    bool decimal = false;  // written with a decimal point or comma
};

// The length of the amount at the start of the text, 0 when it starts with
// none; the quantity it gives. An amount ends at the end of the text, at a
// space, or right before a letter ("250g": whether the letters make a unit
// is the caller's to say); "1/0" and "3.5.1" are no amounts.
std::size_t read_amount(std::string_view text, Quantity& quantity);

// The quantity written as cooks write it: decimals as decimals ("0.5",
// "1.25", at most two places), anything else as a whole number, a fraction
// of halves, thirds, quarters, eighths or sixteenths, or a mixed number
// ("1 1/2"), falling back to decimals when no such fraction is near; from
// 20 up rounded to a whole number ("263", not "262 1/2"); a range as
// "low-high".
std::string write_quantity(const Quantity& quantity);

// The amount text scaled by the factor, in the manner it was written; the
// text unchanged when the factor is 1 or it is no amount.
std::string scaled_amount(std::string_view amount, double factor);
