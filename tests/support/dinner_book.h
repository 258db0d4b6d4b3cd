// Three dinners for cookbooks by category: Pea soup in Soups, Apple pie in
// Baking, and Toast in no category, in that order.
#pragma once

#include "safe_file.h"

#include <utility>

inline void add_dinners(SafeFile& book)
{
    for (const auto& [title, category] : {std::pair{"Pea soup", "Soups"}, {"Apple pie", "Baking"}, {"Toast", ""}}) {
        NameTaggedRecord record;
        record.set("TITLE", title);
        record.set("CONTENT", "<p>Cook it.</p>");
        if (*category)
            record.set("CATEGORIES", category);
        book.records().append(record);
    }
}
