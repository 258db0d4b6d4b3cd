// The recipes of one saved recipe web page: those its JSON-LD scripts
// describe, or, when they describe none, those of its microdata and hRecipe
// markup. A recipe given twice (in two scripts, say) is read once; a recipe
// that is an item of an ItemList is read only when it is the page's one
// recipe.
#pragma once

#include "PageInputStream.h"
#include "Recipe.h"
#include "RecipeSource.h"

#include <QJsonObject>

#include <set>
#include <string>
#include <vector>

class SchemaPageReader : public RecipeSource {
public:
    bool open(const File& input, zstring& message) override;
    // The page is read whole at the first call, not when it is opened; each
    // recipe is made when it is asked for.
    bool next(NameTaggedRecord& record) override;
    std::int64_t bytes_read() override { return page_read_ ? size_ : 0; }
    std::int64_t total_bytes() const override { return size_; }

private:
    void read_page();
    // The next recipe not given before; false when none is left.
    bool next_recipe(Recipe& recipe);

    PageInputStream in_;
    std::int64_t size_ = 0;
    bool page_read_ = false;
    std::vector<QJsonObject> objects_;
    std::size_t next_ = 0;
    // What tells the recipes given so far apart: title and ingredients.
    std::set<std::string> given_;
};
