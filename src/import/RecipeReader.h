// A recipe source that finds each recipe as a Recipe first: its record is
// the recipe page with the structure fields beside it.
#pragma once

#include "Recipe.h"
#include "RecipePage.h"
#include "RecipeSource.h"

class RecipeReader : public RecipeSource {
public:
    bool next(NameTaggedRecord& record) final
    {
        Recipe recipe;
        if (!next_recipe(recipe))
            return false;
        set_recipe_record(recipe, record);
        return true;
    }
    // The next recipe as read, before it becomes a record; false when there
    // is none, and for every call after that.
    virtual bool next_recipe(Recipe& recipe) = 0;
};
