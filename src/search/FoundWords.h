// The words of a recipe that a library search found, as the page writes
// them, so that they can be marked where they stand.
#pragma once

#include "record_view.h"
#include "zstring.h"

#include <set>
#include <string>
#include <vector>

// Each word of the recipe's title and page, as written there (UTF-8), whose
// stem in the recipe's language is one of the stems: "Tomatoes" and
// "tomato" for the stem of "tomatoes". Each spelling once, longest first,
// the order to mark them in.
std::vector<zstring> FoundWords(RecordView record, const std::set<std::string>& stems);
