// Reads a My Cookbook archive (".mcb"): a ZIP archive holding an XML file
// whose root is "cookbook", of "recipe" elements with "title", "preptime",
// "cooktime", "totaltime", "quantity", "description", "lang", "category"
// (as many as there are), "url", "source", the "ingredient" lines, the
// "recipetext" steps and the "comments", each list as "li" items; and the
// recipes' pictures, which are passed over. The XML is read as it unpacks,
// never extracted.
#pragma once

#include "ArchiveRecipeReader.h"
#include "XmlRecipeStream.h"

#include <vector>

class MyCookbookReader : public ArchiveRecipeReader {
public:
    MyCookbookReader();

    bool open(const File& input, zstring& message) override;
    bool next_recipe(Recipe& recipe) override;
    zstring problem() const override;

    // Whether one of the first entries of an archive is a "cookbook"
    // document.
    static bool sniff(const std::vector<QByteArray>& entry_heads);

private:
    void finish_entry();

    XmlRecipeStream stream_;
    bool in_entry_ = false;
    zstring damage_;
};
