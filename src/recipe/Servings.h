// Scaling a recipe for the number of servings wanted.
#pragma once

#include <string>
#include <string_view>

// The number a yield gives: its first amount ("4 servings", "Serves: 4",
// "Makes 1 1/2 loaves"), the smaller end of a range ("6-8"); 0 when it
// gives none.
double yield_number(std::string_view yield);

// The line that says a page is scaled, in ASCII so that it reads alike in
// every encoding of a page: "scaled for 6, from 4" for a yield of 4, or
// "scaled by 1/2" when the yield is unknown (0).
std::string scale_note(double factor, double yield);

// A number of servings or a factor as cooks write it: "6", "1 1/2", "0.3".
std::string servings_text(double value);
