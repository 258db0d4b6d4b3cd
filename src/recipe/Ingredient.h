// One ingredient line taken apart into what a cook scales and what stays.
#pragma once

#include "zstring.h"

#include <cstddef>
#include <string_view>

struct Ingredient {
    zstring amount;  // as written: "1 1/2", "2-3", "½", "0.25"; empty when none
    zstring unit;    // as written: "c", "tbsp", "g"; empty when none
    zstring text;    // everything else: "flour, sifted"

    Ingredient() = default;
    Ingredient(zstring amount, zstring unit, zstring text);
    // A line as people write it ("1 1/2 c flour", "250g butter", "salt"),
    // split at its leading amount and the unit right after it.
    Ingredient(const zstring& line);  // NOLINT: a line converts like its parts
    Ingredient(const char* line);     // NOLINT: as above

    // Amount, unit and text joined by single spaces, leaving out empty parts.
    zstring line() const;
    bool operator==(const Ingredient& other) const
    {
        return amount == other.amount && unit == other.unit && text == other.text;
    }
};

// A unit of measure as recipes write it ("c", "tbsp.", "Teaspoons", "g",
// "EL"), letter case aside.
bool is_unit(std::string_view word);
